#pragma once

#include <string>

#include "FixtureRecorder.h"
#include "Qel/Status.h"
#include "Qel/Tessik/IfcObjectFactory.h"

namespace Qel::Tessik::Testing {

inline constexpr const char* kGetImplObjectFactory =
    "Qel::Tessik::ObjectFactory::ObjectFactoryPriv::GetImplObjectFactory";
inline constexpr const char* kMissingMethod = "could not find required method in dynamic library";

inline int Count(const std::string& library, const char* event) {
    return Qel::Testing::FixtureEventCount(library + event);
}

// A pointer value that no factory can have, to see that a failure leaves the argument alone.
inline IfcObjectFactory* Untouched() {
    return reinterpret_cast<IfcObjectFactory*>(0x1234);
}

}  // namespace Qel::Tessik::Testing
