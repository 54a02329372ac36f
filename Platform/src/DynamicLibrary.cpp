#include "DynamicLibrary.h"

#include <dlfcn.h>

#include <cerrno>

namespace Qel::Platform {
namespace {

// dlerror() clears itself when read, so the failure is captured once, right after dlopen.
thread_local OpenError lastOpenError;

}  // namespace

LibraryHandle OpenLibrary(const char* fileName) {
    errno = 0;
    LibraryHandle library = dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        lastOpenError.code = static_cast<unsigned long>(errno);
        const char* text = dlerror();
        lastOpenError.text = text != nullptr ? text : "";
    }
    return library;
}

void* FindSymbol(LibraryHandle library, const char* name) {
    if (library == nullptr || name == nullptr) {
        return nullptr;
    }
    return dlsym(library, name);
}

void CloseLibrary(LibraryHandle library) {
    if (library != nullptr) {
        dlclose(library);
    }
}

OpenError LastOpenError() {
    return lastOpenError;
}

}  // namespace Qel::Platform
