#include <gtest/gtest.h>

#include "PluginTestSupport.h"
#include "Qel/Tessik/ObjectFactory.h"
#include "StatusAssertions.h"

namespace Qel::Tessik::ObjectFactory {
namespace {

using Qel::Testing::StatusIs;
using namespace Tessik::Testing;

TEST(UnversionedPluginTest, MissingVersionExportIsRefused) {
    IfcObjectFactory* factory = Untouched();
    EXPECT_TRUE(
        StatusIs(GetImplObjectFactory("pack", factory), -1, kMissingMethod, kGetImplObjectFactory));
    EXPECT_EQ(factory, Untouched());
    EXPECT_EQ(Count("Brantle", ":create"), 0);
    EXPECT_FALSE(IsLoaded("Brantle.dll"));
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
