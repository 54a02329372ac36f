#include <gtest/gtest.h>

#include <string>

#include "LoadedLibraries.h"
#include "PluginTestSupport.h"
#include "Qel/Tessik/ObjectFactory.h"
#include "StatusAssertions.h"

namespace Qel::Tessik::ObjectFactory {
namespace {

using Qel::Testing::IsLoaded;
using Qel::Testing::StatusIs;
using namespace Tessik::Testing;

// A library missing one of its required exports is refused and unloaded before anything is
// created or deleted.
TEST(UnversionedPluginTest, MissingExportsAreRefused) {
    const struct {
        const char* scheme;
        const char* library;
    } cases[] = {
        {"pack", "Brantle"},       // no GetTessikReleaseVersion
        {"Sallowin", "Dovemark"},  // no CreateObjectFactory, though DeleteObjectFactory is there
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scheme);
        IfcObjectFactory* factory = Untouched();
        EXPECT_TRUE(StatusIs(GetImplObjectFactory(c.scheme, factory), -1, kMissingMethod,
                             kGetImplObjectFactory));
        EXPECT_EQ(factory, Untouched());
        EXPECT_EQ(Count(c.library, ":create"), 0);
        EXPECT_EQ(Count(c.library, ":delete"), 0);
        EXPECT_EQ(Count(c.library, ":unload"), 1);
        EXPECT_FALSE(IsLoaded(std::string(c.library) + ".dll"));
    }
}

// A null version text cannot equal the release text: it is a wrong version, not a crash.
TEST(UnversionedPluginTest, NullVersionTextIsAWrongVersion) {
    IfcObjectFactory* factory = Untouched();
    EXPECT_TRUE(StatusIs(GetImplObjectFactory("jyq", factory), -1,
                         "Version is wrong in dynamic library", kGetImplObjectFactory));
    EXPECT_EQ(factory, Untouched());
    EXPECT_EQ(Count("Kestrin", ":create"), 0);
    EXPECT_FALSE(IsLoaded("Kestrin.dll"));
}

}  // namespace
}  // namespace Qel::Tessik::ObjectFactory
