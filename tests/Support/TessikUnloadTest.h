#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>

namespace Qel::Testing {

// Opens libTessik.so (TESSIK_LIBRARY_PATH, set by tessik_add_unload_test) in a host that does not
// link it, so that a test can close it again and see what its unloading does. Only Unload closes
// the handle; a test that stops before it leaves the library to the process exit.
class TessikUnloadTest : public ::testing::Test {
protected:
    void SetUp() override {
        tessik_ = dlopen(TESSIK_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(tessik_, nullptr) << dlerror();
    }

    // The export of this mangled name; null, with dlerror() telling why, when there is none.
    template <typename Function>
    Function Export(const char* symbol) const {
        return reinterpret_cast<Function>(dlsym(tessik_, symbol));
    }

    // dlclose's result: 0 once the handle is given back.
    int Unload() { return dlclose(tessik_); }

private:
    void* tessik_ = nullptr;
};

}  // namespace Qel::Testing
