#include <gtest/gtest.h>

#include <cstdint>

#include "Qel/PropertyContainer.h"
#include "StatusAssertions.h"

// Containers handed one of their own parts as the source of a copy or a store.
namespace Qel {
namespace {

const TypeInfo kI32 = TypeInfo::Make<std::int32_t>(1, 1);

void SetI32(PropertyContainer& container, const char* path, std::int32_t value) {
    ASSERT_TRUE(container.Set(path, kI32, &value).IsOk()) << path;
}

PropertyContainer* Nested(PropertyContainer& root, const char* path) {
    PropertyContainer* nested = nullptr;
    EXPECT_TRUE(root.Get(path, nested).IsOk()) << path;
    return nested;
}

// An entry that holds neither a value nor a container, anywhere in the tree.
bool HoldsAnEmptyEntry(const PropertyContainer& container) {
    for (auto it = container.Begin(); it != container.End(); ++it) {
        const PropertyContainer* nested = nullptr;
        std::uint64_t size = 0;
        if (it.Get(nested).IsOk() ? HoldsAnEmptyEntry(*nested) : it.GetDataPtr(size) == nullptr) {
            return true;
        }
    }
    return false;
}

// root holds a/n = {v: 1, w: 2}, a/m = {x: 3} and the value y.
PropertyContainer Tree() {
    PropertyContainer root;
    SetI32(root, "a/n/v", 1);
    SetI32(root, "a/n/w", 2);
    SetI32(root, "a/m/x", 3);
    SetI32(root, "y", 4);
    return root;
}

// Every way of storing a container, each handed the container it would replace: nothing may
// change, so that what callers hold inside it stays valid.
struct OwnContainerCase {
    const char* name;
    Status (*store)(PropertyContainer& root, PropertyContainer& held);
};

TEST(PropertyContainerSelfCopyTest, StoringTheContainerAlreadyThereChangesNothing) {
    const OwnContainerCase cases[] = {
        {"SetPropertyContainer at its path",
         [](PropertyContainer& root, PropertyContainer& held) {
             return root.SetPropertyContainer("a/n", held);
         }},
        {"SetPropertyContainer in its parent",
         [](PropertyContainer& root, PropertyContainer& held) {
             return Nested(root, "a")->SetPropertyContainer("n", held);
         }},
        {"GetPropertyContainer into itself",
         [](PropertyContainer& root, PropertyContainer& held) {
             return root.GetPropertyContainer("a/n", held);
         }},
        {"CopyFrom of its own entry",
         [](PropertyContainer& root, PropertyContainer&) { return root.CopyFrom("a/n", root); }},
        {"CopyAllFrom of its own parent",
         [](PropertyContainer& root, PropertyContainer&) {
             PropertyContainer* parent = Nested(root, "a");
             return parent->CopyAllFrom(*parent);
         }},
    };
    for (const auto& ownCase : cases) {
        SCOPED_TRACE(ownCase.name);
        PropertyContainer root = Tree();
        const PropertyContainer before = root;
        PropertyContainer& held = *Nested(root, "a/n");
        const PropertyContainer::Iterator first = held.Begin();
        std::uint64_t size = 0;
        const void* value = held.Find("w").GetDataPtr(size);

        EXPECT_TRUE(ownCase.store(root, held).IsOk());
        EXPECT_STREQ(first.GetName(), "v");
        EXPECT_EQ(held.Find("w").GetDataPtr(size), value);
        EXPECT_TRUE(root == before);
    }
}

// A copy whose target lies inside its source is made from the source as it was.
struct IntoItsSourceCase {
    const char* name;
    const char* target;
    Status (*copy)(PropertyContainer& root, PropertyContainer& target);
    const char* copiedTo;
    const char* copiedFrom;
};

TEST(PropertyContainerSelfCopyTest, CopiesIntoTheirOwnSourceCopyItAsItWas) {
    const IntoItsSourceCase cases[] = {
        {"CopyFrom of the entry holding the target", "a/n",
         [](PropertyContainer& root, PropertyContainer& n) { return n.CopyFrom("a", root); },
         "a/n/a", "a"},
        {"CopyFrom of the target's own entry", "a",
         [](PropertyContainer& root, PropertyContainer& a) { return a.CopyFrom("a", root); }, "a/a",
         "a"},
        {"CopyAllFrom of the target's parent", "a",
         [](PropertyContainer& root, PropertyContainer& a) { return a.CopyAllFrom(root); }, "a/a",
         "a"},
        {"CopyAllFrom of a container above the parent", "a/m",
         [](PropertyContainer& root, PropertyContainer& m) { return m.CopyAllFrom(root); }, "a/m/a",
         "a"},
    };
    for (const auto& copyCase : cases) {
        SCOPED_TRACE(copyCase.name);
        PropertyContainer root = Tree();
        const PropertyContainer before = root;
        ASSERT_TRUE(copyCase.copy(root, *Nested(root, copyCase.target)).IsOk());
        EXPECT_FALSE(HoldsAnEmptyEntry(root));
        PropertyContainer copied;
        PropertyContainer expected;
        ASSERT_TRUE(root.GetPropertyContainer(copyCase.copiedTo, copied).IsOk());
        ASSERT_TRUE(before.GetPropertyContainer(copyCase.copiedFrom, expected).IsOk());
        EXPECT_TRUE(copied == expected);
    }
}

}  // namespace
}  // namespace Qel
