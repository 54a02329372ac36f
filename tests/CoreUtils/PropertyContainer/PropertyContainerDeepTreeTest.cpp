#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "ByteFormTestSupport.h"
#include "Qel/PropertyContainer.h"

// Trees may nest to any depth; one Set of a long path builds one.
namespace Qel {
namespace {

using Testing::ArrayOf;
using Testing::FormOf;

const TypeInfo kI32 = TypeInfo::Make<std::int32_t>(1, 1);

// Far deeper than a recursive walk could go: about 3,000 levels exhaust the stack in an
// optimised build, about a thousand under the address sanitizer.
constexpr unsigned kDepth = 10000;

// n/n/.../n, of depth segments.
std::string Containers(unsigned depth) {
    std::string path = "n";
    for (unsigned i = 1; i < depth; ++i) {
        path += "/n";
    }
    return path;
}

const std::string kBottom = Containers(kDepth - 1) + "/v";

void SetBottom(PropertyContainer& container, std::int32_t value) {
    EXPECT_TRUE(container.Set(kBottom.c_str(), kI32, &value).IsOk());
}

const PropertyContainer* Innermost(const PropertyContainer& container) {
    const PropertyContainer* innermost = nullptr;
    EXPECT_TRUE(container.Get(Containers(kDepth - 1).c_str(), innermost).IsOk());
    return innermost;
}

// Each walks the whole deep tree and tells whether it gave what it should; every container it
// makes is destroyed on the way out.
struct WalkCase {
    const char* name;
    bool (*walk)(const PropertyContainer& deep);
};

const WalkCase kWalks[] = {
    {"copy and compare",
     [](const PropertyContainer& deep) {
         const PropertyContainer copy = deep;
         return copy == deep;
     }},
    {"assign",
     [](const PropertyContainer& deep) {
         PropertyContainer assigned;
         SetBottom(assigned, 2);
         assigned = deep;
         return assigned == deep;
     }},
    {"compare down to the bottom",
     [](const PropertyContainer& deep) {
         PropertyContainer other = deep;
         SetBottom(other, 2);
         return !(other == deep);
     }},
    {"search",
     [](const PropertyContainer& deep) {
         const PropertyContainer copy = deep;
         return deep.ContainsPropertyContainer(Innermost(deep)) &&
                !copy.ContainsPropertyContainer(Innermost(deep));
     }},
    {"byte form",
     [](const PropertyContainer& deep) {
         PropertyContainer restored;
         return restored.Deserialize(ArrayOf(FormOf(deep))).IsOk() && restored == deep;
     }},
    {"store and copy out",
     [](const PropertyContainer& deep) {
         PropertyContainer holder;
         PropertyContainer copiedOut;
         return holder.SetPropertyContainer("x", deep).IsOk() &&
                holder.GetPropertyContainer("x", copiedOut).IsOk() && copiedOut == deep;
     }},
    {"copy entries",
     [](const PropertyContainer& deep) {
         PropertyContainer target;
         return target.CopyFrom("n", deep).IsOk() && target == deep &&
                target.CopyAllFrom(deep).IsOk() && target == deep;
     }},
};

TEST(PropertyContainerDeepTreeTest, EveryWalkCopesWithAnyDepth) {
    PropertyContainer deep;
    SetBottom(deep, 1);
    for (const auto& walkCase : kWalks) {
        SCOPED_TRACE(walkCase.name);
        EXPECT_TRUE(walkCase.walk(deep));
    }
    deep.Remove(Containers(kDepth / 2).c_str());
    EXPECT_FALSE(deep.HasEntry(kBottom.c_str()));
}

}  // namespace
}  // namespace Qel
