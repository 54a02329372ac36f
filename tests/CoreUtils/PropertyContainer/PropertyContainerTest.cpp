/*
 * Pins down how a property container behaves as a tree of named entries, each a value or a nested
 * container: how paths are resolved, how values convert, and how entries are copied, renamed,
 * removed and walked. The tests build small trees through SetI32 and SetText, act on them, and
 * read them back through GetI32, Names or operator==. Failed calls are compared by code, message
 * and reporting function, since callers see all three. Output variables are often given a
 * recognisable value beforehand, which tells an output left alone from one that was reset. Each
 * test has its own containers, so the tests can run in any order.
 */
#include "Qel/PropertyContainer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "StatusAssertions.h"

namespace Qel {
namespace {

using Testing::StatusIs;

// Descriptions of a single element, one row by one column. Set and Get receive one together with
// an untyped pointer, so the description has to match what the pointer refers to.
const TypeInfo kI32 = TypeInfo::Make<std::int32_t>(1, 1);
const TypeInfo kU8 = TypeInfo::Make<std::uint8_t>(1, 1);
const TypeInfo kF32 = TypeInfo::Make<float>(1, 1);
const TypeInfo kF64 = TypeInfo::Make<double>(1, 1);
const TypeInfo kText = TypeInfo::Make<String>(1, 1);

void SetI32(PropertyContainer& container, const char* path, std::int32_t value) {
    // The assertion leaves only this helper, not the test that called it; the path in the message
    // tells which call failed.
    ASSERT_TRUE(container.Set(path, kI32, &value).IsOk()) << path;
}

void SetText(PropertyContainer& container, const char* path, const char* text) {
    const String value = text;
    ASSERT_TRUE(container.Set(path, kText, &value).IsOk()) << path;
}

std::int32_t GetI32(const PropertyContainer& container, const char* path) {
    // A failed Get leaves a number that no test expects, so the caller's comparison fails too
    // instead of passing by chance.
    std::int32_t value = -12345;
    EXPECT_TRUE(container.Get(path, kI32, &value).IsOk()) << path;
    return value;
}

// Lists only the container's own entries, not those of nested containers, and keeps the iteration
// order, so comparing the result also checks the order.
std::vector<std::string> Names(const PropertyContainer& container) {
    std::vector<std::string> names;
    for (auto it = container.Begin(); it != container.End(); ++it) {
        names.push_back(it.GetName());
    }
    return names;
}

TEST(PropertyContainerPathTest, SetCreatesTheContainersOnThePath) {
    PropertyContainer container;
    SetI32(container, "a/b/c", 3);
    // Only direct entries count: a is one, while b and c lie deeper.
    EXPECT_EQ(container.GetSize(), 1U);
    EXPECT_TRUE(container.IsPropertyContainer("a"));
    EXPECT_TRUE(container.IsPropertyContainer("a/b"));
    EXPECT_FALSE(container.IsPropertyContainer("a/b/c"));
    EXPECT_TRUE(container.HasEntry("a/b/c", kI32));
    EXPECT_EQ(GetI32(container, "a/b/c"), 3);
}

TEST(PropertyContainerPathTest, PathsThroughAValueNameNothing) {
    PropertyContainer container;
    SetI32(container, "x", 1);
    // The copy also serves as data for the Set below. That call fails on its path, so the content
    // is irrelevant; a pointer that is not null rules out a null source as the reason.
    const PropertyContainer before = container;
    EXPECT_TRUE(
        StatusIs(container.Set("x/y", kI32, &before), -1, nullptr, "Qel::PropertyContainer::Set"));
    EXPECT_TRUE(container == before);
    EXPECT_FALSE(container.HasEntry("x/y"));
    EXPECT_FALSE(container.IsPropertyContainer("x/y"));
    std::int32_t value = 77;
    EXPECT_TRUE(StatusIs(container.Get("x/y", kI32, &value), -1, "Named data 'x/y' was not found.",
                         "Qel::PropertyContainer::Get"));
    // The last argument makes a missing entry acceptable: the call succeeds, gives no message and
    // leaves the caller's value at 77.
    EXPECT_TRUE(StatusIs(container.Get("x/y", kI32, &value, true), 0, nullptr,
                         "Qel::PropertyContainer::Get"));
    EXPECT_EQ(value, 77);
}

TEST(PropertyContainerPathTest, EmptySegmentsNameTheEntryWithTheEmptyName) {
    PropertyContainer container;
    const std::int32_t value = 1;
    // Both paths end in an empty segment. As the last segment it must name an entry that exists
    // already, so Set has nowhere to store the value.
    for (const char* path : {"", "a/"}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(container.Set(path, kI32, &value).IsOk());
        EXPECT_FALSE(container.HasEntry(""));
    }
    // "a/" created a on the way; it stays although the Set failed.
    EXPECT_TRUE(container.IsPropertyContainer("a"));
    // Here the empty segment is not the last one, so it is created like any other container on the
    // way, and a is stored inside it.
    SetI32(container, "/a", 5);
    EXPECT_TRUE(container.IsPropertyContainer(""));
    EXPECT_NE(container.Find(""), container.End());
    EXPECT_EQ(GetI32(container, "/a"), 5);
    // Now that the empty name exists, an empty last segment names it.
    EXPECT_TRUE(container.IsPropertyContainer(nullptr));
    // Two empty segments in a row are two levels: the container with the empty name holds another
    // one of that name, which holds b.
    SetI32(container, "//b", 6);
    EXPECT_EQ(GetI32(container, "//b"), 6);
}

TEST(PropertyContainerPathTest, FindDoesNotSplitAtSlashes) {
    PropertyContainer container;
    SetI32(container, "a/b", 1);
    // Find takes its argument as one name among the direct entries. The entry b lies inside a, so
    // no entry is called a/b here.
    EXPECT_EQ(container.Find("a/b"), container.End());
    EXPECT_NE(container.Find("a"), container.End());
    EXPECT_EQ(container.Find("missing"), container.End());
}

TEST(PropertyContainerPathTest, NullPathsAreTheEmptyTextExceptForSet) {
    PropertyContainer container;
    // The data pointer is valid, which leaves the null path as the only reason to fail. The calls
    // below look up the empty name instead, miss it, and print the path as (null).
    EXPECT_TRUE(StatusIs(container.Set(nullptr, kI32, &container), -1, nullptr,
                         "Qel::PropertyContainer::Set"));
    std::int32_t value = 0;
    EXPECT_TRUE(StatusIs(container.Get(nullptr, kI32, &value), -1,
                         "Named data '(null)' was not found.", "Qel::PropertyContainer::Get"));
    PropertyContainer target;
    EXPECT_TRUE(StatusIs(container.GetPropertyContainer(nullptr, target), -1,
                         "Named property container \"(null)\" was not found.",
                         "Qel::PropertyContainer::GetPropertyContainer"));
    EXPECT_TRUE(StatusIs(target.CopyFrom(nullptr, container), -1,
                         "Source entry '(null)' was not found.",
                         "Qel::PropertyContainer::CopyFrom"));
}

TEST(PropertyContainerValueTest, TheFirstTypeWins) {
    PropertyContainer container;
    const double initial = 1.5;
    ASSERT_TRUE(container.Set("x", kF64, &initial).IsOk());
    // The entry was created as f64, so the integer 7 is converted and stored as 7.0. The type in
    // HasEntry is compared with the stored type, not with those it could convert to.
    SetI32(container, "x", 7);
    EXPECT_TRUE(container.HasEntry("x", kF64));
    EXPECT_FALSE(container.HasEntry("x", kI32));
    double stored = 0;
    ASSERT_TRUE(container.Get("x", kF64, &stored).IsOk());
    EXPECT_EQ(stored, 7.0);

    // The text cannot be read as a number. The status names the conversion that failed, and the
    // entry keeps its 7.
    const String notANumber = "seven";
    EXPECT_TRUE(StatusIs(container.Set("x", kText, &notANumber), -1, nullptr,
                         "Qel::CastHelper<class Qel::String,double>::Copy"));
    EXPECT_EQ(GetI32(container, "x"), 7);
    String text;
    ASSERT_TRUE(container.Get("x", kText, &text).IsOk());
    // A value read as text starts with its dimensions in brackets, rows before columns, followed
    // by the components.
    EXPECT_EQ(text, "[1,1]7");
}

TEST(PropertyContainerValueTest, EntryFailuresNameTheEntry) {
    PropertyContainer container;
    SetI32(container, "v", 1);
    const PropertyContainer empty;
    ASSERT_TRUE(container.SetPropertyContainer("c", empty).IsOk());
    std::int32_t value = 0;
    // One message covers two causes: the entry is a container, or a pointer is null. Both are
    // tried below.
    const char* notAValue =
        "Either the data entry is a property container. Or source or destination data pointer is "
        "null.";
    const char* notAContainer =
        "Either the data entry is not a property container or the data pointer is null";
    EXPECT_TRUE(StatusIs(container.Get("c", kI32, &value), -1, notAValue, "Qel::DataEntry::Get"));
    EXPECT_TRUE(StatusIs(container.Get("v", kI32, nullptr), -1, notAValue, "Qel::DataEntry::Get"));
    // A value cannot replace a container, nor a container a value. Unlike the failed reads, these
    // refusals carry no message.
    EXPECT_TRUE(StatusIs(container.Set("c", kI32, &value), -1, nullptr, "Qel::DataEntry::Set"));
    EXPECT_TRUE(
        StatusIs(container.SetPropertyContainer("v", empty), -1, nullptr, "Qel::DataEntry::Set"));
    // Starts as a valid pointer so that the reset to null is visible. Callers may therefore test
    // the pointer after a failed Get.
    PropertyContainer* nested = &container;
    EXPECT_TRUE(StatusIs(container.Get("v", nested), -1, notAContainer, "Qel::DataEntry::Get"));
    EXPECT_EQ(nested, nullptr);
    EXPECT_TRUE(StatusIs(container.Get("none", nested), -1, "Named property container not found.",
                         "Qel::PropertyContainer::Get"));
    EXPECT_TRUE(container.Get("none", nested, true).IsOk());
    EXPECT_EQ(nested, nullptr);
    // Starts as u8 to show that the failure resets it to the default type. That default is also
    // the type under which HasEntry finds a container entry.
    TypeInfo type = kU8;
    EXPECT_TRUE(StatusIs(container.Find("c").GetTypeInfo(type), -1,
                         "Data Entry is a property container.", "Qel::DataEntry::GetTypeInfo"));
    EXPECT_EQ(type, TypeInfo());
    EXPECT_TRUE(container.HasEntry("c", TypeInfo()));
}

TEST(PropertyContainerValueTest, TextEntriesOfAnyDimensionsHoldOneString) {
    PropertyContainer container;
    const std::int32_t values[] = {1, 2, 3};
    const String text = "[3,1]1 2 3";
    // The dimensions describe the components written in the text, not the number of String
    // objects: one String is passed even for 3 x 1.
    ASSERT_TRUE(container.Set("t", TypeInfo::Make<String>(3, 1), &text).IsOk());
    std::int32_t read[3] = {};
    ASSERT_TRUE(container.Get("t", TypeInfo::Make<std::int32_t>(3, 1), read).IsOk());
    EXPECT_EQ(std::memcmp(read, values, sizeof(values)), 0);
    std::uint64_t size = 0;
    EXPECT_STREQ(static_cast<const char*>(container.Find("t").GetDataPtr(size)), "[3,1]1 2 3");
    // The size counts the terminating NUL: the text has 10 characters, so 11 bytes are reported.
    EXPECT_EQ(size, text.GetLength() + 1);
}

// A payload inside a byte stream is rarely aligned for its components.
TEST(PropertyContainerValueTest, MisalignedCallerBuffersConvert) {
    PropertyContainer container;
    const double initial = 0;
    ASSERT_TRUE(container.Set("x", kF64, &initial).IsOk());
    // The buffer itself is aligned to 8, so an offset of 1 is sure to be misaligned for a 4-byte
    // integer and an offset of 3 for an 8-byte one. The 8 bytes from offset 3 still end within the
    // 16.
    alignas(8) unsigned char bytes[16] = {};
    const std::int32_t seven = 7;
    std::memcpy(bytes + 1, &seven, sizeof(seven));
    ASSERT_TRUE(container.Set("x", kI32, bytes + 1).IsOk());
    std::memset(bytes, 0, sizeof(bytes));
    ASSERT_TRUE(container.Get("x", TypeInfo::Make<std::int64_t>(1, 1), bytes + 3).IsOk());
    std::int64_t read = 0;
    std::memcpy(&read, bytes + 3, sizeof(read));
    EXPECT_EQ(read, 7);
}

// The entry's own buffer handed back as a narrower type: each component must be read before the
// wider ones written over it.
template <typename View>
void ExpectSetFromItsOwnBuffer() {
    // On a little-endian machine the first four bytes are 2, 1, 0, 0, which is what the u8 view
    // holds. Writing component 0 back as the 32-bit number 2 sets bytes 1 to 3 to zero, so
    // component 1 would be read as 0 instead of 1 if it had not been fetched before.
    PropertyContainer container;
    const TypeInfo held = TypeInfo::Make<std::uint32_t>(4, 1);
    const std::uint32_t values[4] = {0x0102, 0x0304, 5, 6};
    ASSERT_TRUE(container.Set("x", held, values).IsOk());
    View view[4] = {};
    // The expected components are taken from the separate array of values, before Set overwrites
    // the entry's buffer.
    std::memcpy(view, values, sizeof view);
    std::uint64_t size = 0;
    const void* own = container.Find("x").GetDataPtr(size);
    // The entry stays u32 x 4; View only says how the incoming bytes are to be read. The pointer
    // leads into the very buffer being written.
    ASSERT_TRUE(container.Set("x", TypeInfo::Make<View>(4, 1), own).IsOk());
    std::uint32_t read[4] = {};
    ASSERT_TRUE(container.Get("x", held, read).IsOk());
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(read[i], view[i]) << i;
    }
}

TEST(PropertyContainerValueTest, AValueFromItsOwnBufferConvertsWhole) {
    ExpectSetFromItsOwnBuffer<std::uint8_t>();
    ExpectSetFromItsOwnBuffer<std::uint16_t>();
}

// A text entry's own characters handed back as components: the prefix that the text receives
// first either replaces its buffer (a short text) or overwrites it (a long one).
TEST(PropertyContainerValueTest, ATextFromItsOwnCharactersConvertsWhole) {
    const struct {
        const char* text;
        TypeInfo view;
    } cases[] = {
        {"ab", TypeInfo::Make<std::uint8_t>(2, 1)},
        {"abcdefghijkl", TypeInfo::Make<std::uint8_t>(12, 1)},
        {"abcdefgh", TypeInfo::Make<std::uint16_t>(4, 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The same characters, NUL included, in memory of their own. Converting from here involves
        // no overlap and so gives the result to expect, whatever the exact text looks like.
        std::vector<char> copy(c.text, c.text + std::strlen(c.text) + 1);
        PropertyContainer expected;
        // Creates the entry as text first. Without it, Set would create the entry with the type of
        // the view and convert nothing.
        SetText(expected, "t", "");
        ASSERT_TRUE(expected.Set("t", c.view, copy.data()).IsOk());

        PropertyContainer container;
        SetText(container, "t", c.text);
        std::uint64_t size = 0;
        // Points at the characters inside the entry, so source and destination of the Set below
        // are the same memory.
        const void* own = container.Find("t").GetDataPtr(size);
        ASSERT_TRUE(container.Set("t", c.view, own).IsOk());
        EXPECT_TRUE(container == expected);
    }
}

TEST(PropertyContainerCopyTest, CopiesAreDeepAndEqual) {
    PropertyContainer original;
    SetI32(original, "a/b", 1);
    SetText(original, "t", "hello");
    PropertyContainer copy = original;
    EXPECT_TRUE(copy == original);
    // Changing a nested value in the copy must not reach the original, which would happen if the
    // two shared the nested container.
    SetI32(copy, "a/b", 2);
    EXPECT_EQ(GetI32(original, "a/b"), 1);
    EXPECT_FALSE(copy == original);
    copy = original;
    EXPECT_TRUE(copy == original);
    // Assigning a container to itself must keep its content; clearing the target before reading
    // the source would lose it.
    const PropertyContainer& alias = copy;
    copy = alias;
    EXPECT_TRUE(copy == original);
}

TEST(PropertyContainerCopyTest, EqualityComparesKindsTypesAndBits) {
    PropertyContainer left;
    PropertyContainer right;
    // The same entries are added in opposite order. Equality depends on names and content, not on
    // the order of the Set calls.
    SetI32(left, "b", 2);
    SetI32(left, "a", 1);
    SetI32(right, "a", 1);
    SetI32(right, "b", 2);
    EXPECT_TRUE(left == right);

    // The number 7 reads as the text [1,1]7, so both entries would give the same text; they still
    // differ because their types do.
    PropertyContainer text;
    PropertyContainer number;
    SetText(text, "x", "[1,1]7");
    SetI32(number, "x", 7);
    EXPECT_FALSE(text == number);

    PropertyContainer positive;
    PropertyContainer negative;
    // As floats, 0.0 and -0.0 compare equal. Their sign bits differ, and that is what makes the
    // containers unequal.
    const float zero = 0.0f;
    const float minusZero = -0.0f;
    ASSERT_TRUE(positive.Set("z", kF32, &zero).IsOk());
    ASSERT_TRUE(negative.Set("z", kF32, &minusZero).IsOk());
    EXPECT_FALSE(positive == negative);

    // The same name with an empty container on one side and a value on the other: the kind of
    // entry counts, too.
    PropertyContainer nested;
    ASSERT_TRUE(nested.SetPropertyContainer("a", PropertyContainer()).IsOk());
    PropertyContainer value;
    SetI32(value, "a", 0);
    EXPECT_FALSE(nested == value);
}

TEST(PropertyContainerCopyTest, SetPropertyContainerReplacesTheNestedContent) {
    PropertyContainer container;
    SetI32(container, "n/q", 1);
    SetI32(container, "n/r", 2);
    // Kept to show that the nested container is filled in place: its address must survive the
    // store, so that pointers callers hold to it remain usable.
    const PropertyContainer* nestedBefore = nullptr;
    ASSERT_TRUE(container.Get("n", nestedBefore).IsOk());
    PropertyContainer source;
    SetI32(source, "p", 3);
    SetI32(source, "q", 4);
    ASSERT_TRUE(container.SetPropertyContainer("n", source).IsOk());
    const PropertyContainer* nestedAfter = nullptr;
    ASSERT_TRUE(container.Get("n", nestedAfter).IsOk());
    EXPECT_EQ(nestedAfter, nestedBefore);
    // The new content replaces the old and is not merged with it: r is gone, q has the source's
    // value and p is new.
    EXPECT_EQ(Names(*nestedAfter), (std::vector<std::string>{"p", "q"}));
    EXPECT_EQ(GetI32(container, "n/q"), 4);
}

// Storing a container into itself, or into a container it holds, copies it as it was.
TEST(PropertyContainerCopyTest, StoringAContainerOnItsOwnPathCopiesItAsItWas) {
    PropertyContainer container;
    SetI32(container, "a", 1);
    SetI32(container, "n/b", 2);
    const PropertyContainer before = container;

    // The source gains the entry x during this very call. The copy must not contain x, or it would
    // show a half-finished state.
    ASSERT_TRUE(container.SetPropertyContainer("x", container).IsOk());
    PropertyContainer copied;
    ASSERT_TRUE(container.GetPropertyContainer("x", copied).IsOk());
    EXPECT_TRUE(copied == before);

    PropertyContainer* nested = nullptr;
    ASSERT_TRUE(container.Get("n", nested).IsOk());
    // Storing creates up inside n, which is itself part of the source. The copy has to be taken
    // before that, so n/up/root/n holds b but no up.
    ASSERT_TRUE(nested->SetPropertyContainer("up/root", container).IsOk());
    EXPECT_EQ(GetI32(container, "n/up/root/n/b"), 2);
    EXPECT_FALSE(container.HasEntry("n/up/root/n/up"));

    // The nested container replaced by its own child.
    ASSERT_TRUE(container.SetPropertyContainer("n", *nested).IsOk());
    // The source n holds the entry n/up that is being replaced, so n/up receives n as it was and
    // thus has a b. The pointer must still be valid after the store above, which handed n its own
    // container.
    ASSERT_TRUE(container.SetPropertyContainer("n/up", *nested).IsOk());
    EXPECT_EQ(GetI32(container, "n/up/b"), 2);
}

// A nested container n holding a = 1 beside the value v = 2.
PropertyContainer NestedBesideValue() {
    PropertyContainer container;
    SetI32(container, "n/a", 1);
    SetI32(container, "v", 2);
    return container;
}

// A target whose own entry must be gone after a copy into it.
PropertyContainer StaleTarget() {
    PropertyContainer target;
    SetI32(target, "old", 0);
    return target;
}

TEST(PropertyContainerCopyTest, GetPropertyContainerCopiesOutOrEmptiesTheTarget) {
    PropertyContainer container = NestedBesideValue();
    PropertyContainer target = StaleTarget();
    ASSERT_TRUE(container.GetPropertyContainer("n", target).IsOk());
    // The entry old is gone: a copy out replaces what the target held.
    EXPECT_EQ(Names(target), std::vector<std::string>{"a"});

    EXPECT_TRUE(StatusIs(container.GetPropertyContainer("missing", target), -1,
                         "Named property container \"missing\" was not found.",
                         "Qel::PropertyContainer::GetPropertyContainer"));
    EXPECT_TRUE(container.GetPropertyContainer("missing", target, true).IsOk());
    // A missing entry leaves the target alone, with or without the flag that permits it. An entry
    // that exists but is a value empties the target, as the next call shows.
    EXPECT_EQ(target.GetSize(), 1U);

    EXPECT_FALSE(container.GetPropertyContainer("v", target).IsOk());
    EXPECT_TRUE(target.IsEmpty());

    // The target may be the container that holds the entry.
    ASSERT_TRUE(container.GetPropertyContainer("n", container).IsOk());
    // The container now has the content of its former entry n, and both n and v are gone. Since n
    // belongs to what is replaced, it must be read before the old entries are released.
    EXPECT_EQ(Names(container), std::vector<std::string>{"a"});
}

TEST(PropertyContainerCopyTest, CopyAllFromKeepsTargetTypesSilently) {
    PropertyContainer source;
    // The target holds a as u8 with the value 9. The 1.5 is not taken over and the type stays, yet
    // the call as a whole reports success without a message.
    const float oneAndAHalf = 1.5f;
    ASSERT_TRUE(source.Set("a", kF32, &oneAndAHalf).IsOk());
    SetI32(source, "c/d", 4);
    PropertyContainer target;
    const std::uint8_t nine = 9;
    ASSERT_TRUE(target.Set("a", kU8, &nine).IsOk());
    SetI32(target, "b", 2);
    EXPECT_TRUE(
        StatusIs(target.CopyAllFrom(source), 0, nullptr, "Qel::PropertyContainer::CopyAllFrom"));
    EXPECT_EQ(GetI32(target, "a"), 9);
    EXPECT_EQ(GetI32(target, "b"), 2);
    EXPECT_EQ(GetI32(target, "c/d"), 4);
    // A later change in the source must not show in the target, so nested containers are copied
    // rather than shared.
    SetI32(source, "c/d", 5);
    EXPECT_EQ(GetI32(target, "c/d"), 4);
}

// A source nested in the target: replacing the target's entries must not free what is read.
TEST(PropertyContainerCopyTest, CopyAllFromANestedSource) {
    // The source a holds a = {x: 1} and b = 2. Copying its first entry replaces the target's a,
    // the source itself, by {x: 1}; b would be lost before its turn unless the source were kept
    // until the end.
    PropertyContainer container;
    SetI32(container, "a/a/x", 1);
    SetI32(container, "a/b", 2);
    const PropertyContainer* nested = nullptr;
    ASSERT_TRUE(container.Get("a", nested).IsOk());
    ASSERT_TRUE(container.CopyAllFrom(*nested).IsOk());
    EXPECT_EQ(GetI32(container, "a/x"), 1);
    EXPECT_EQ(GetI32(container, "b"), 2);
    ASSERT_TRUE(container.CopyAllFrom(container).IsOk());
    EXPECT_EQ(GetI32(container, "b"), 2);
}

// The empty name, as a path, creates nothing: a target that lacks it has no entry to copy into.
TEST(PropertyContainerCopyTest, CopyAllFromFailsForAnEmptyNameTheTargetLacks) {
    PropertyContainer source;
    // The leading slash creates a container with the empty name in the source, and a goes inside
    // it.
    SetI32(source, "/a", 1);
    SetI32(source, "b", 2);
    PropertyContainer target;
    EXPECT_TRUE(StatusIs(target.CopyAllFrom(source), -1, "Named target entry not found.",
                         "Qel::PropertyContainer::CopyAllFrom"));
    // The other entry, b, has not been copied either, although nothing stands in its way.
    EXPECT_TRUE(target.IsEmpty());

    // Gives the target an entry with the empty name, after which the same copy succeeds.
    SetI32(target, "/x", 0);
    ASSERT_TRUE(target.CopyAllFrom(source).IsOk());
    EXPECT_EQ(GetI32(target, "/a"), 1);
    EXPECT_EQ(GetI32(target, "b"), 2);
    EXPECT_FALSE(target.HasEntry("/x"));  // a copied container replaces, it does not merge
}

TEST(PropertyContainerCopyTest, CopyFromCopiesOneEntryToTheSamePath) {
    PropertyContainer source;
    SetI32(source, "a/b", 3);
    SetI32(source, "v", 1);
    PropertyContainer target;
    EXPECT_TRUE(
        StatusIs(target.CopyFrom("a/b", source), 0, nullptr, "Qel::PropertyContainer::CopyFrom"));
    // The target was empty, so the container a on the path has been created there as well.
    EXPECT_EQ(GetI32(target, "a/b"), 3);
    EXPECT_TRUE(StatusIs(target.CopyFrom("a/missing", source), -1,
                         "Source entry 'a/missing' was not found.",
                         "Qel::PropertyContainer::CopyFrom"));
    SetI32(target, "v", 0);
    PropertyContainer* a = nullptr;
    ASSERT_TRUE(source.Get("a", a).IsOk());
    SetI32(*a, "c", 1);
    // The target's v is a value: the path v/... names nothing there.
    SetI32(source, "w/c", 1);
    // The target's w is a value, so nothing can lie below it; the source does have w/c, hence the
    // message speaks of the target entry.
    SetI32(target, "w", 0);
    EXPECT_TRUE(StatusIs(target.CopyFrom("w/c", source), -1, "Named target entry not found.",
                         "Qel::PropertyContainer::CopyFrom"));
    // A value onto a container entry is refused, and the call still succeeds.
    SetI32(source, "n", 1);
    ASSERT_TRUE(target.SetPropertyContainer("n", PropertyContainer()).IsOk());
    EXPECT_TRUE(target.CopyFrom("n", source).IsOk());
    EXPECT_TRUE(target.IsPropertyContainer("n"));
}

TEST(PropertyContainerRenameTest, RenamesKeepTheEntryWhole) {
    PropertyContainer container;
    SetI32(container, "a/x", 1);
    SetI32(container, "b", 2);
    // The new name is checked before the old one is looked up: renaming the missing entry to the
    // existing b complains about the new name, renaming it to the free c about the old. An entry's
    // own name counts as taken, and a new name with a slash is refused, even one within the same
    // container.
    const struct {
        const char* oldName;
        const char* newName;
        const char* message;
    } refusals[] = {
        {"a", "b", "Can't change parameter-name. New name is invalid or does already exist."},
        {"a", "a", "Can't change parameter-name. New name is invalid or does already exist."},
        {"missing", "b", "Can't change parameter-name. New name is invalid or does already exist."},
        {"missing", "c", "Can't change parameter-name. No item with the given name."},
        {"a", "c/d", "Can't change parameter-name. New name is invalid or does already exist."},
        {"a/x", "a/y", "Can't change parameter-name. New name is invalid or does already exist."},
        {"a/missing", "y", "Can't change parameter-name. No item with the given name."},
    };
    const PropertyContainer before = container;
    for (const auto& r : refusals) {
        SCOPED_TRACE(std::string(r.oldName) + " to " + r.newName);
        EXPECT_TRUE(StatusIs(container.ChangeParameterName(r.oldName, r.newName), -1, r.message,
                             "Qel::PropertyContainer::ChangeParameterName"));
        EXPECT_TRUE(container == before);
    }
    ASSERT_TRUE(container.ChangeParameterName("a", "c").IsOk());
    // The renamed entry moves to the place its new name has in the order: a stood before b, c
    // stands behind it.
    EXPECT_EQ(Names(container), (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(GetI32(container, "c/x"), 1);
    // The empty text is a valid new name, although Set cannot create a value under it. It sorts
    // before all others.
    ASSERT_TRUE(container.ChangeParameterName("b", "").IsOk());
    EXPECT_EQ(Names(container), (std::vector<std::string>{"", "c"}));
}

// A path as the old name renames within the container that holds the entry. The new name is
// taken when the top holds it, and also when the entry's own container does.
TEST(PropertyContainerRenameTest, NestedRenamesNeverLeaveTwoEntriesUnderOneName) {
    PropertyContainer container;
    SetI32(container, "a/x", 1);
    SetI32(container, "a/y", 2);
    SetI32(container, "z", 3);
    const PropertyContainer before = container;
    // The name y is taken beside a/x, inside a; z is taken only at the top. Either one blocks the
    // rename, and the tree must remain as it was.
    for (const char* taken : {"y", "z"}) {
        SCOPED_TRACE(taken);
        EXPECT_TRUE(
            StatusIs(container.ChangeParameterName("a/x", taken), -1,
                     "Can't change parameter-name. New name is invalid or does already exist.",
                     "Qel::PropertyContainer::ChangeParameterName"));
        EXPECT_TRUE(container == before);
    }
    ASSERT_TRUE(container.ChangeParameterName("a/x", "w").IsOk());
    // The new name is a plain name, not a path from the top: the entry stays inside a, and no w
    // appears beside z.
    EXPECT_EQ(GetI32(container, "a/w"), 1);
    EXPECT_EQ(GetI32(container, "z"), 3);
    EXPECT_FALSE(container.HasEntry("a/x"));
    EXPECT_FALSE(container.HasEntry("w"));
}

TEST(PropertyContainerIteratorTest, WalksInByteOrder) {
    PropertyContainer container;
    // Upper-case letters have smaller codes than lower-case ones, and a prefix comes before the
    // longer name. The last two bytes are above 0x7F, so they sort to the end only when compared
    // as unsigned; as signed characters they would come first.
    for (const char* name : {"b", "a0", "a", "B", "\xC3\xA9", "A"}) {
        SetI32(container, name, 0);
    }
    EXPECT_EQ(Names(container), (std::vector<std::string>{"A", "B", "a", "a0", "b", "\xC3\xA9"}));
    // Iterators made without a container equal each other but not the end of a real one, so a
    // default iterator cannot stand in for End().
    EXPECT_EQ(PropertyContainer::Iterator(), PropertyContainer::Iterator());
    EXPECT_NE(PropertyContainer::Iterator(), container.End());
    const PropertyContainer empty;
    EXPECT_EQ(empty.Begin(), empty.End());
}

TEST(PropertyContainerIteratorTest, ReadsEntriesAsTheirOwnOrAnotherType) {
    PropertyContainer container;
    SetI32(container, "i", -2);
    SetText(container, "t", "[2,2]a b c d");
    ASSERT_TRUE(container.SetPropertyContainer("c", PropertyContainer()).IsOk());

    auto it = container.Find("i");
    String text;
    EXPECT_TRUE(it.GetAsString(text));
    EXPECT_EQ(text, "[1,1]-2");
    std::int64_t wide = 0;
    ASSERT_TRUE(it.Get(TypeInfo::Make<std::int64_t>(1, 1), &wide).IsOk());
    EXPECT_EQ(wide, -2);
    // The stored -2 has no u8 equivalent, so the read fails, whereas widening it to 64 bits keeps
    // the value.
    std::uint8_t narrow = 0;
    EXPECT_FALSE(it.Get(kU8, &narrow).IsOk());

    EXPECT_TRUE(container.Find("t").GetAsString(text));
    // An entry that is already text is returned as it stands, without a second pair of dimensions
    // in front.
    EXPECT_EQ(text, "[2,2]a b c d");

    // Neither the text nor the size may be touched for a container entry, so a caller must look at
    // the returned result and not at the output.
    text = "untouched";
    const auto nested = container.Find("c");
    EXPECT_TRUE(nested.IsPropertyContainer());
    EXPECT_FALSE(nested.GetAsString(text));
    EXPECT_EQ(text, "untouched");
    std::uint64_t size = 99;
    EXPECT_EQ(nested.GetDataPtr(size), nullptr);
    EXPECT_EQ(size, 99U);
    const PropertyContainer* inner = nullptr;
    EXPECT_TRUE(nested.Get(inner).IsOk());
    // The search goes downwards only: the outer container holds the inner one, not the reverse,
    // and a null pointer is never found.
    EXPECT_TRUE(container.ContainsPropertyContainer(inner));
    EXPECT_FALSE(inner->ContainsPropertyContainer(&container));
    EXPECT_FALSE(container.ContainsPropertyContainer(nullptr));
}

TEST(PropertyContainerIteratorTest, CopiesKeepTheirOwnPosition) {
    PropertyContainer container;
    for (const char* name : {"a", "b", "c"}) {
        SetI32(container, name, 0);
    }
    const PropertyContainer::Iterator first = container.Begin();
    PropertyContainer::Iterator copy(first);
    EXPECT_EQ(copy, first);
    // Advancing the copy must leave the iterator it was made from where it was, so the two may not
    // share their position.
    ++copy;
    EXPECT_STREQ(copy.GetName(), "b");
    EXPECT_STREQ(first.GetName(), "a");

    PropertyContainer::Iterator assigned;
    assigned = copy;
    ++assigned;
    EXPECT_STREQ(assigned.GetName(), "c");
    EXPECT_STREQ(copy.GetName(), "b");
    // Assigning a default iterator detaches the target from the container; it then no longer
    // compares equal to the container's end.
    assigned = PropertyContainer::Iterator();
    EXPECT_EQ(assigned, PropertyContainer::Iterator());
    EXPECT_NE(assigned, container.End());
}

TEST(PropertyContainerIteratorTest, CopiesOutOnlyANestedContainer) {
    const PropertyContainer container = NestedBesideValue();
    PropertyContainer target = StaleTarget();
    EXPECT_TRUE(StatusIs(container.Find("n").Get(target), 0, nullptr, "Qel::DataEntry::Get"));
    EXPECT_EQ(Names(target), std::vector<std::string>{"a"});
    SetI32(target, "a", 5);  // a copy: the nested container keeps its value
    EXPECT_EQ(GetI32(container, "n/a"), 1);

    constexpr const char* kNotAContainer =
        "Either the data entry is not a property container or the data pointer is null";
    EXPECT_TRUE(
        StatusIs(container.Find("v").Get(target), -1, kNotAContainer, "Qel::DataEntry::Get"));
    // The failed copy has still emptied the target, which held a = 5 until then.
    EXPECT_TRUE(target.Begin() == target.End());
    // Starts as a valid pointer, so that the reset to null by the failed call can be seen.
    const PropertyContainer* nested = &container;
    EXPECT_TRUE(
        StatusIs(container.Find("v").Get(nested), -1, kNotAContainer, "Qel::DataEntry::Get"));
    EXPECT_EQ(nested, nullptr);
}

TEST(PropertyContainerTest, ContainsPropertyContainerSearchesEveryDepth) {
    PropertyContainer container;
    SetI32(container, "a/v", 1);
    SetI32(container, "b/c/d/v", 2);
    const PropertyContainer* deep = nullptr;
    ASSERT_TRUE(container.Get("b/c/d", deep).IsOk());
    EXPECT_TRUE(container.ContainsPropertyContainer(deep));
    // The copy is equal in content but has nested containers of its own. The search goes by
    // address, so it does not find the original's.
    const PropertyContainer copy = container;
    EXPECT_FALSE(copy.ContainsPropertyContainer(deep));
    // A container does not count as part of itself; only what is nested in it does.
    EXPECT_FALSE(container.ContainsPropertyContainer(&container));
    EXPECT_FALSE(PropertyContainer().ContainsPropertyContainer(&container));
}

TEST(PropertyContainerTest, RemoveAndClear) {
    PropertyContainer container;
    SetI32(container, "a/b/c", 1);
    SetI32(container, "d", 2);
    // Removing what is not there does nothing, whether a container on the path is missing or, as
    // with d/x, the path runs into a value.
    container.Remove("missing/x");
    container.Remove("d/x");
    EXPECT_EQ(container.GetSize(), 2U);
    container.Remove("a/b");
    // Taking out its last entry leaves a behind as an empty container; it goes only when it is
    // removed itself.
    EXPECT_TRUE(container.IsPropertyContainer("a"));
    EXPECT_FALSE(container.HasEntry("a/b"));
    container.Remove("a");
    EXPECT_EQ(Names(container), std::vector<std::string>{"d"});
    container.Clear();
    EXPECT_TRUE(container.IsEmpty());
}

}  // namespace
}  // namespace Qel
