#include <gtest/gtest.h>

#include <cstdint>

#include "Qel/PropertyContainer.h"
#include "StatusAssertions.h"

// Containers handed one of their own parts as the source of a copy or a store.
namespace Qel {
namespace {

using Testing::StatusIs;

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
// change, so that what callers hold inside it stays valid. Each answers as it does for any
// other source.
struct OwnContainerCase {
    const char* name;
    Status (*store)(PropertyContainer& root, PropertyContainer& held);
    const char* function;
};

TEST(PropertyContainerSelfCopyTest, StoringTheContainerAlreadyThereChangesNothing) {
    const OwnContainerCase cases[] = {
        {"SetPropertyContainer at its path",
         [](PropertyContainer& root, PropertyContainer& held) {
             return root.SetPropertyContainer("a/n", held);
         },
         "Qel::DataEntry::Set"},
        {"SetPropertyContainer in its parent",
         [](PropertyContainer& root, PropertyContainer& held) {
             return Nested(root, "a")->SetPropertyContainer("n", held);
         },
         "Qel::DataEntry::Set"},
        {"GetPropertyContainer into itself",
         [](PropertyContainer& root, PropertyContainer& held) {
             return root.GetPropertyContainer("a/n", held);
         },
         "Qel::DataEntry::Get"},
        {"CopyFrom of its own entry",
         [](PropertyContainer& root, PropertyContainer&) { return root.CopyFrom("a/n", root); },
         "Qel::PropertyContainer::CopyFrom"},
        {"CopyAllFrom of its own parent",
         [](PropertyContainer& root, PropertyContainer&) {
             PropertyContainer* parent = Nested(root, "a");
             return parent->CopyAllFrom(*parent);
         },
         "Qel::PropertyContainer::CopyAllFrom"},
    };
    for (const auto& ownCase : cases) {
        SCOPED_TRACE(ownCase.name);
        PropertyContainer root = Tree();
        const PropertyContainer before = root;
        PropertyContainer& held = *Nested(root, "a/n");
        const PropertyContainer::Iterator first = held.Begin();
        std::uint64_t size = 0;
        const void* value = held.Find("w").GetDataPtr(size);

        EXPECT_TRUE(StatusIs(ownCase.store(root, held), 0, nullptr, ownCase.function));
        EXPECT_STREQ(first.GetName(), "v");
        EXPECT_EQ(held.Find("w").GetDataPtr(size), value);
        EXPECT_TRUE(root == before);
    }
}

// A copy between a container and one nested in it, either way round, is made from the source
// as it was. Some cases add an entry to the tree first.
struct NestedCopyCase {
    const char* name;
    const char* addedEntry;
    const char* nested;  // the nested container handed to the copy
    Status (*copy)(PropertyContainer& root, PropertyContainer& nested);
    const char* copiedTo;
    const char* copiedFrom;
};

TEST(PropertyContainerSelfCopyTest, CopiesBetweenNestedContainersCopyTheSourceAsItWas) {
    const NestedCopyCase cases[] = {
        {"CopyFrom of the entry holding the target", nullptr, "a/n",
         [](PropertyContainer& root, PropertyContainer& n) { return n.CopyFrom("a", root); },
         "a/n/a", "a"},
        {"CopyFrom of the target's own entry", nullptr, "a",
         [](PropertyContainer& root, PropertyContainer& a) { return a.CopyFrom("a", root); }, "a/a",
         "a"},
        // The target a is outside the copied entry a/a, but its path a/a/a is created inside it.
        {"CopyFrom of an entry the target's path runs into", "a/a/z", "a",
         [](PropertyContainer& root, PropertyContainer& a) { return a.CopyFrom("a/a", root); },
         "a/a/a", "a/a"},
        {"CopyFrom onto the entry holding the source", "a/a/z", "a",
         [](PropertyContainer& root, PropertyContainer& a) { return root.CopyFrom("a", a); }, "a",
         "a/a"},
        {"CopyAllFrom of the target's parent", nullptr, "a",
         [](PropertyContainer& root, PropertyContainer& a) { return a.CopyAllFrom(root); }, "a/a",
         "a"},
        {"CopyAllFrom of a container above the parent", nullptr, "a/m",
         [](PropertyContainer& root, PropertyContainer& m) { return m.CopyAllFrom(root); }, "a/m/a",
         "a"},
        {"CopyAllFrom onto an entry holding the source two levels down", "a/m/a/z", "a/m",
         [](PropertyContainer& root, PropertyContainer& m) { return root.CopyAllFrom(m); }, "a",
         "a/m/a"},
    };
    for (const auto& copyCase : cases) {
        SCOPED_TRACE(copyCase.name);
        PropertyContainer root = Tree();
        if (copyCase.addedEntry != nullptr) {
            SetI32(root, copyCase.addedEntry, 5);
        }
        const PropertyContainer before = root;
        ASSERT_TRUE(copyCase.copy(root, *Nested(root, copyCase.nested)).IsOk());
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
