#include "CodecFixtureSupport.h"

#include <dlfcn.h>

namespace CodecFixtures {

bool IsLoaded(const std::string& fileName) {
    void* library = dlopen(fileName.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (library == nullptr) {
        return false;
    }
    dlclose(library);  // RTLD_NOLOAD still counts a reference
    return true;
}

}  // namespace CodecFixtures
