/*
 * Unloads the library under test in mid-process and reads the events recorded by its plug-in to
 * see what the unload did. The entry point is fetched by its mangled name instead of being called
 * directly.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "LoadedLibraries.h"
#include "PluginTestSupport.h"
#include "TessikUnloadTest.h"

namespace Qel::Tessik::ObjectFactory {
namespace {

using Qel::Testing::IsLoaded;
using namespace Tessik::Testing;

using UnloadTest = Qel::Testing::TessikUnloadTest;
using GetImplObjectFactoryFunction = Status (*)(const char*, IfcObjectFactory*&);

// The exported name of Qel::Tessik::ObjectFactory::GetImplObjectFactory.
constexpr const char* kGetImplObjectFactorySymbol =
    "_ZN3Qel6Tessik13ObjectFactory20GetImplObjectFactoryEPKcRPNS0_16IfcObjectFactoryE";

// Unloading the library deletes every factory through its own library, once, and then frees
// that library.
TEST_F(UnloadTest, UnloadingDeletesFactoriesAndFreesTheirLibraries) {
    const auto getFactory = Export<GetImplObjectFactoryFunction>(kGetImplObjectFactorySymbol);
    ASSERT_NE(getFactory, nullptr) << dlerror();

    IfcObjectFactory* factory = nullptr;
    ASSERT_TRUE(getFactory("kvor", factory).IsOk());
    // The second scheme belongs to the same library, so the two calls leave one factory and one
    // ":delete" to expect.
    ASSERT_TRUE(getFactory("pack", factory).IsOk());
    ASSERT_TRUE(IsLoaded("Brantle.dll"));
    // Zero here shows that the deletion counted below comes from the unload.
    EXPECT_EQ(Count("Brantle", ":delete"), 0);

    ASSERT_EQ(Unload(), 0);
    EXPECT_EQ(Count("Brantle", ":delete"), 1);
    EXPECT_EQ(Count("Brantle", ":unload"), 1);
    EXPECT_FALSE(IsLoaded("Brantle.dll"));
}

}  // namespace
}  // namespace Qel::Tessik::ObjectFactory
