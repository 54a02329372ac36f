#include <gtest/gtest.h>

#include "LoadedLibraries.h"
#include "PluginTestSupport.h"
#include "Qel/Tessik/ObjectFactory.h"
#include "StatusAssertions.h"

namespace Qel::Tessik::ObjectFactory {
namespace {

using Qel::Testing::IsLoaded;
using Qel::Testing::StatusIs;
using namespace Tessik::Testing;

// Each broken library is refused with its message, unloaded again, and leaves the argument as
// it was; a later request loads it afresh.
TEST(BrokenPluginTest, RefusedLibrariesAreUnloaded) {
    const struct {
        const char* scheme;
        const char* library;
        const char* message;
        int creations;
    } cases[] = {
        {"vx4k", "Dovemark", "Version is wrong in dynamic library", 0},
        {"kvor", "Brantle", kMissingMethod, 0},  // no DeleteObjectFactory: nothing is created
        {"qvf", "Kestrin", "Could not create objects from library Kestrin.dll", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scheme);
        for (int attempt = 1; attempt <= 2; ++attempt) {
            IfcObjectFactory* factory = Untouched();
            EXPECT_TRUE(StatusIs(GetImplObjectFactory(c.scheme, factory), -1, c.message,
                                 kGetImplObjectFactory));
            EXPECT_EQ(factory, Untouched());
            EXPECT_EQ(Count(c.library, ":load"), attempt);
            EXPECT_EQ(Count(c.library, ":unload"), attempt);
            EXPECT_EQ(Count(c.library, ":create"), attempt * c.creations);
            EXPECT_FALSE(IsLoaded(std::string(c.library) + ".dll"));
        }
    }
}

}  // namespace
}  // namespace Qel::Tessik::ObjectFactory
