#pragma once

#include <string>

// Run-time loading of shared libraries by file name. A name without a directory is looked up
// by the system's own search order (LD_LIBRARY_PATH, the run path of the library that asks,
// the system directories), which is how plug-ins are found.
namespace Qel::Platform {

using LibraryHandle = void*;

struct OpenError {
    unsigned long code = 0;  // errno at the time of the failure, 0 when the loader set none
    std::string text;        // the loader's own description, empty when it gave none
};

// Returns null on failure; LastOpenError() then describes it.
LibraryHandle OpenLibrary(const char* fileName);

// Returns null when the library does not export the name.
void* FindSymbol(LibraryHandle library, const char* name);

template <typename Function>
Function FindFunction(LibraryHandle library, const char* name) {
    return reinterpret_cast<Function>(FindSymbol(library, name));
}

void CloseLibrary(LibraryHandle library);

// The error of the last failed OpenLibrary on this thread.
OpenError LastOpenError();

}  // namespace Qel::Platform
