#pragma once

#include <dlfcn.h>

#include <string>

namespace Qel::Testing {

// Whether the process holds the library of this file name now; loads nothing.
inline bool IsLoaded(const std::string& fileName) {
    void* library = dlopen(fileName.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (library == nullptr) {
        return false;
    }
    dlclose(library);  // RTLD_NOLOAD still counts a reference
    return true;
}

}  // namespace Qel::Testing
