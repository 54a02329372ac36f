#pragma once

#include <dlfcn.h>

#include <string>

#include "FixtureRecorder.h"
#include "Qel/Status.h"
#include "Qel/Tessik/IfcObjectFactory.h"

namespace Qel::Tessik::Testing {

inline constexpr const char* kGetImplObjectFactory =
    "Qel::Tessik::ObjectFactory::ObjectFactoryPriv::GetImplObjectFactory";
inline constexpr const char* kMissingMethod = "could not find required method in dynamic library";

inline int Count(const std::string& library, const char* event) {
    return TessikFixtureCount((library + event).c_str());
}

// Whether the library file is loaded in this process right now.
inline bool IsLoaded(const char* fileName) {
    void* library = dlopen(fileName, RTLD_NOW | RTLD_NOLOAD);
    if (library != nullptr) {
        dlclose(library);
    }
    return library != nullptr;
}

// A pointer value that no factory can have, to see that a failure leaves the argument alone.
inline IfcObjectFactory* Untouched() {
    return reinterpret_cast<IfcObjectFactory*>(0x1234);
}

}  // namespace Qel::Tessik::Testing
