/*
 * Feeds hand-built and serialized byte forms to PropertyContainer::Deserialize and checks the
 * status and what the target holds afterwards. A form is a block: a 16-bit entry count, then
 * entries made of a name, a payload size and either a typed payload or, for size 0, a nested
 * block. Entries go into the target as they are read, which is why several tests start from a
 * filled target or fail halfway through a form. The helpers at the top build forms piece by piece,
 * so that one field at a time can be made wrong.
 */
#include "Qel/PropContDeserializer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ByteFormTestSupport.h"
#include "Qel/Array.h"
#include "Qel/PropertyContainer.h"
#include "StatusAssertions.h"

namespace Qel {
namespace {

using Testing::AppendShort;
using Testing::ArrayOf;
using Testing::Bytes;
using Testing::FormOf;
using Testing::StatusIs;

// Statuses name the function that gave up, which shows how far reading came: refused as an array,
// in a field reader, or while handling an entry.
constexpr const char* kDeserialize = "Qel::PropertyContainer::Deserialize";
constexpr const char* kDeserializeTo = "Qel::PropContDeserializer::DeserializeTo";
constexpr const char* kReadShort = "Qel::PropContDeserializer::ReadShort";
constexpr const char* kReadString = "Qel::PropContDeserializer::ReadString";
constexpr const char* kReadTypeInfo = "Qel::PropContDeserializer::ReadTypeInfo";
constexpr const char* kEnd = "Unexpected end of buffer";
constexpr const char* kNoByteBuffer = "Could not get byte buffer from the provided array";

const TypeInfo kI32 = TypeInfo::Make<std::int32_t>(1, 1);
const TypeInfo kF32 = TypeInfo::Make<float>(1, 1);
const TypeInfo kText = TypeInfo::Make<String>(1, 1);

// Header of a value entry: name length, name with NUL, payload size, rows, cols, type id.
Bytes ValueHeader(const std::string& name, std::uint16_t payloadSize, std::uint8_t rows,
                  std::uint8_t cols, std::uint8_t typeId) {
    Bytes bytes;
    // The length counts the closing NUL, so "a" is written as 02 00 'a' 00.
    AppendShort(bytes, static_cast<std::uint16_t>(name.size() + 1));
    bytes.insert(bytes.end(), name.begin(), name.end());
    bytes.push_back(0);
    // Counts the payload alone, not the three type bytes that stand between this field and the
    // payload.
    AppendShort(bytes, payloadSize);
    bytes.insert(bytes.end(), {rows, cols, typeId});
    return bytes;
}

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// A form of one value entry "a" with this header and payload.
Bytes OneValue(std::uint16_t payloadSize, std::uint8_t rows, std::uint8_t cols, std::uint8_t typeId,
               const Bytes& payload) {
    // The leading 01 00 is the entry count. A u8 value 5 gives 01 00, 02 00 'a' 00, 01 00, 01 01
    // 02, 05: twelve bytes.
    return Concat({{0x01, 0x00}, ValueHeader("a", payloadSize, rows, cols, typeId), payload});
}

// depth containers named "n", each inside the one before.
Bytes NestedChain(unsigned depth) {
    Bytes form;
    for (unsigned i = 0; i < depth; ++i) {
        // An entry count of 1, the name "n", and a payload size of 0. That size marks a container:
        // no type bytes follow, and the next bytes are the nested block's own entry count.
        form.insert(form.end(), {0x01, 0x00, 0x02, 0x00, 'n', 0x00, 0x00, 0x00});
    }
    // The innermost block has no entries.
    form.insert(form.end(), {0x00, 0x00});
    return form;
}

// A container holding the i32 value 1 at each path.
PropertyContainer WithOnes(std::initializer_list<const char*> paths) {
    PropertyContainer container;
    const std::int32_t one = 1;
    for (const char* path : paths) {
        // A path such as "n/q" creates the container "n" on the way.
        EXPECT_TRUE(container.Set(path, kI32, &one).IsOk()) << path;
    }
    return container;
}

// A damaged form with the message and function name expected in the refusal.
struct RefusalCase {
    const char* name;
    Bytes form;
    const char* message;
    const char* function;
};

TEST(PropContDeserializerTest, RefusesCutAndCorruptedForms) {
    const Bytes goodU8 = OneValue(1, 1, 1, 2, {0x05});
    // Lengths are checked against the bytes that remain, and the payload size against the element
    // type. Ten bytes of goodU8 end after rows and columns, so the type id is missing. Type id 10
    // is a 4-byte float, so a payload size of 2 is refused even though both bytes are present.
    // Zero rows or columns are reported as an unexpected type id, although the id itself is known.
    const RefusalCase cases[] = {
        {"one byte", {0x00}, "Deserialize: Empty/Invalid buffer.", kDeserializeTo},
        {"count without entries", {0x01, 0x00}, kEnd, kReadShort},
        {"name length cut", {0x01, 0x00, 0x02}, kEnd, kReadShort},
        {"name cut", {0x01, 0x00, 0x05, 0x00, 'a', 'b'}, kEnd, kReadString},
        {"name length beyond the end", {0x01, 0x00, 0xFF, 0xFF, 'a', 0x00}, kEnd, kReadString},
        {"payload size missing", {0x01, 0x00, 0x02, 0x00, 'a', 0x00}, kEnd, kReadShort},
        {"type bytes cut", Bytes(goodU8.begin(), goodU8.begin() + 10), kEnd, kReadTypeInfo},
        {"payload cut", OneValue(4, 1, 1, 10, {0x00, 0x00, 0x80}), kEnd, kDeserializeTo},
        {"payload size beyond the end", OneValue(0xFFFF, 1, 1, 0, {'x', 0}), kEnd, kDeserializeTo},
        {"nested block cut", {0x01, 0x00, 0x02, 0x00, 'n', 0x00, 0x00, 0x00}, kEnd, kReadShort},
        {"nested entry cut",
         {0x01, 0x00, 0x02, 0x00, 'n', 0x00, 0x00, 0x00, 0x01, 0x00, 0x02},
         kEnd,
         kReadShort},
        {"type id 12", OneValue(1, 1, 1, 12, {0x00}), "Unexpected type ID 12", kReadTypeInfo},
        {"type id 255", OneValue(1, 1, 1, 255, {0x00}), "Unexpected type ID 255", kReadTypeInfo},
        {"zero rows", OneValue(4, 0, 1, 10, {0, 0, 0, 0}), "Unexpected type ID 10", kReadTypeInfo},
        {"zero cols", OneValue(1, 1, 0, 2, {0x00}), "Unexpected type ID 2", kReadTypeInfo},
        {"payload shorter than the type", OneValue(2, 1, 1, 10, {0, 0}),
         "Payload size 2 does not match the element type.", kDeserializeTo},
        {"payload longer than the type", OneValue(3, 1, 1, 2, {1, 2, 3}),
         "Payload size 3 does not match the element type.", kDeserializeTo},
        {"truth value 2", OneValue(2, 2, 1, 1, {0x01, 0x02}), "Truth value other than 0 or 1.",
         kDeserializeTo},
    };
    for (const auto& refusal : cases) {
        SCOPED_TRACE(refusal.name);
        PropertyContainer target;
        EXPECT_TRUE(StatusIs(target.Deserialize(ArrayOf(refusal.form)), -1, refusal.message,
                             refusal.function));
        // This holds for the nested cases too: a container whose block breaks off is not left
        // behind half read.
        EXPECT_TRUE(target.IsEmpty());
    }
}

// Far deeper than a recursive reader or writer could go without exhausting the stack.
TEST(PropContDeserializerTest, ReadsFormsNestedToAnyDepth) {
    // 10000 levels of 8 bytes and the final empty block make 80002 bytes. Comparing the rewritten
    // form covers the writer at the same depth.
    const Bytes form = NestedChain(10000);
    PropertyContainer target;
    EXPECT_TRUE(StatusIs(target.Deserialize(ArrayOf(form)), 0, nullptr, kDeserializeTo));
    EXPECT_TRUE(FormOf(target) == form);
}

TEST(PropContDeserializerTest, RefusesArraysThatHoldNoPackedBytes) {
    PropertyContainer target;
    // These arrays are refused by Deserialize itself, before any field is read.
    EXPECT_TRUE(StatusIs(target.Deserialize(Array()), -1, kNoByteBuffer, kDeserialize));

    // The buffer exists and holds a valid empty form, but the array's size is 0, and the size
    // decides.
    Array sizeZero = ArrayOf({0x00, 0x00});
    ASSERT_TRUE(sizeZero.SetSize(0).IsOk());
    EXPECT_TRUE(StatusIs(target.Deserialize(sizeZero), -1, kNoByteBuffer, kDeserialize));

    // Contiguous and 16 bytes long, but the elements are floats, not bytes.
    Array floats;
    ASSERT_NE(floats.SetCapacity(kF32, 4, 0), nullptr);
    ASSERT_TRUE(floats.SetSize(4).IsOk());
    EXPECT_TRUE(StatusIs(target.Deserialize(floats), -1, kNoByteBuffer, kDeserialize));

    // Every fourth byte an element: read as one run, the form would be garbage.
    std::uint8_t spread[8] = {0x00, 0xAA, 0xAA, 0xAA, 0x00, 0xAA, 0xAA, 0xAA};
    Array strided;
    // The two elements are 00 and 00, which packed together would be a valid empty form. The gaps
    // alone are the reason for the refusal.
    ASSERT_TRUE(strided.SetCapacityExternal(Testing::ByteElement(), 2, spread, 4).IsOk());
    EXPECT_TRUE(StatusIs(target.Deserialize(strided), -1, kNoByteBuffer, kDeserialize));
}

TEST(PropContDeserializerTest, ReadsOnlyTheFirstBlock) {
    Bytes form = FormOf(PropertyContainer());
    // The count of 0 ends the block after two bytes, so the bytes behind it are neither read nor
    // reported.
    form.insert(form.end(), {0xFF, 0xFF, 0xFF});
    PropertyContainer target;
    EXPECT_TRUE(StatusIs(target.Deserialize(ArrayOf(form)), 0, nullptr, kDeserializeTo));
    EXPECT_TRUE(target.IsEmpty());
}

TEST(PropContDeserializerTest, EntriesBeforeAFailureStay) {
    // Two entries are announced. "a" is complete; "b" promises 4 payload bytes and has 2.
    const Bytes form = Concat({{0x02, 0x00},
                               ValueHeader("a", 1, 1, 1, 2),
                               {0x05},
                               ValueHeader("b", 4, 1, 1, 10),
                               {0x00, 0x00}});
    PropertyContainer target;
    EXPECT_TRUE(StatusIs(target.Deserialize(ArrayOf(form)), -1, kEnd, kDeserializeTo));
    // Reading is not all or nothing: after an error the target may hold part of the form, so a
    // caller who needs the old state must keep a copy.
    EXPECT_TRUE(target.HasEntry("a", TypeInfo::Make<std::uint8_t>(1, 1)));
    EXPECT_FALSE(target.HasEntry("b"));
}

TEST(PropContDeserializerTest, TextsEndAtTheirFirstNulOrWithTheirField) {
    // "a" has four payload bytes, of which the text takes "hi" up to the NUL. "b" has no NUL and
    // ends with its 2 bytes. The third name ends at its NUL as well, yet the full 4 bytes are
    // skipped, or the payload size after it would be read from the wrong place.
    const Bytes form = Concat({{0x03, 0x00},
                               ValueHeader("a", 4, 1, 1, 0),
                               {'h', 'i', 0x00, 'x'},
                               ValueHeader("b", 2, 1, 1, 0),
                               {'h', 'o'},
                               // The name field holds "c", a NUL and "zz".
                               {0x04, 0x00, 'c', 0x00, 'z', 'z'},
                               {0x02, 0x00, 0x01, 0x01, 0x00, 'y', 0x00}});
    PropertyContainer target;
    ASSERT_TRUE(target.Deserialize(ArrayOf(form)).IsOk());
    String text;
    ASSERT_TRUE(target.Get("a", kText, &text).IsOk());
    EXPECT_EQ(text, "hi");
    ASSERT_TRUE(target.Get("b", kText, &text).IsOk());
    EXPECT_EQ(text, "ho");
    ASSERT_TRUE(target.Get("c", kText, &text).IsOk());
    EXPECT_EQ(text, "y");
}

TEST(PropContDeserializerTest, ARowVectorIsReadAsAColumn) {
    PropertyContainer target;
    // One row of three u8 is stored as three rows of one, so the shape in the form is not always
    // the shape of the entry.
    ASSERT_TRUE(target.Deserialize(ArrayOf(OneValue(3, 1, 3, 2, {1, 2, 3}))).IsOk());
    EXPECT_TRUE(target.HasEntry("a", TypeInfo::Make<std::uint8_t>(3, 1)));
}

TEST(PropContDeserializerTest, TextDimensionsAreCarriedByTheTextAlone) {
    const TypeInfo text3 = TypeInfo::Make<String>(3, 1);
    // The prefix "[3,1]" inside the text states the dimensions.
    const String value = "[3,1]a b c";
    PropertyContainer original;
    ASSERT_TRUE(original.Set("t", text3, &value).IsOk());

    PropertyContainer restored;
    ASSERT_TRUE(restored.Deserialize(ArrayOf(FormOf(original))).IsOk());
    // The form records a text as 1 x 1, so the restored entry has another type and the containers
    // differ, while reading either one with either type gives the same text.
    EXPECT_TRUE(restored.HasEntry("t", kText));
    EXPECT_FALSE(restored == original);
    for (const TypeInfo& type : {text3, kText}) {
        String fromOriginal;
        String fromRestored;
        ASSERT_TRUE(original.Get("t", type, &fromOriginal).IsOk());
        ASSERT_TRUE(restored.Get("t", type, &fromRestored).IsOk());
        EXPECT_EQ(fromOriginal, fromRestored);
    }
}

PropertyContainer WithF32(float value) {
    PropertyContainer container;
    EXPECT_TRUE(container.Set("x", kF32, &value).IsOk());
    return container;
}

TEST(PropContDeserializerTest, ValuesConvertIntoTheTargetsTypes) {
    // The target already holds "x" as an i32, and an existing entry keeps its type: the incoming
    // float is converted to it.
    PropertyContainer target = WithOnes({"x"});

    ASSERT_TRUE(target.Deserialize(ArrayOf(FormOf(WithF32(7.0F)))).IsOk());
    std::int32_t value = 0;
    ASSERT_TRUE(target.Get("x", kI32, &value).IsOk());
    EXPECT_EQ(value, 7);
    EXPECT_TRUE(target.HasEntry("x", kI32));

    // 2.5 has no exact i32 value, so the entry is refused instead of rounded, and the earlier 7
    // stays.
    EXPECT_FALSE(target.Deserialize(ArrayOf(FormOf(WithF32(2.5F)))).IsOk());
    ASSERT_TRUE(target.Get("x", kI32, &value).IsOk());
    EXPECT_EQ(value, 7);
}

TEST(PropContDeserializerTest, NestedBlocksReplaceWholeContainers) {
    // The incoming "n" takes the place of the old one, so "n/q" disappears instead of being merged
    // with "n/p". "kept" is not named in the form and stays.
    PropertyContainer target = WithOnes({"n/q", "kept"});
    ASSERT_TRUE(target.Deserialize(ArrayOf(FormOf(WithOnes({"n/p"})))).IsOk());
    EXPECT_TRUE(target == WithOnes({"n/p", "kept"}));
}

TEST(PropContDeserializerTest, KindsOfEntriesMustAgree) {
    const PropertyContainer nested = WithOnes({"x/p"});
    const PropertyContainer holdsValue = WithOnes({"x"});

    // A container cannot replace a value, nor a value a container. Both directions must fail and
    // leave the target equal to its former state.
    PropertyContainer target = holdsValue;
    EXPECT_FALSE(target.Deserialize(ArrayOf(FormOf(nested))).IsOk());
    EXPECT_TRUE(target == holdsValue);

    target = nested;
    EXPECT_FALSE(target.Deserialize(ArrayOf(FormOf(holdsValue))).IsOk());
    EXPECT_TRUE(target == nested);
}

TEST(PropContDeserializerTest, NamesWithSlashesReachIntoContainers) {
    PropertyContainer target;
    ASSERT_TRUE(
        target.Deserialize(ArrayOf(Concat({{0x01, 0x00}, ValueHeader("a/b", 1, 1, 1, 2), {0x05}})))
            .IsOk());
    EXPECT_TRUE(target.IsPropertyContainer("a"));
    EXPECT_TRUE(target.HasEntry("a/b", TypeInfo::Make<std::uint8_t>(1, 1)));
}

// Empty segments name the entry of the empty name, as they do for Set.
TEST(PropContDeserializerTest, EmptyPathSegmentsReachTheEntryOfTheEmptyName) {
    PropertyContainer target;
    // "/a" is the empty name followed by "a"; "b//c" is "b", then the empty name, then "c". Hence
    // "b/" below names the unnamed container inside "b".
    const Bytes form = Concat({{0x02, 0x00},
                               ValueHeader("/a", 1, 1, 1, 2),
                               {0x05},
                               ValueHeader("b//c", 1, 1, 1, 2),
                               {0x06}});
    ASSERT_TRUE(target.Deserialize(ArrayOf(form)).IsOk());
    EXPECT_TRUE(target.IsPropertyContainer(""));
    EXPECT_TRUE(target.HasEntry("/a", TypeInfo::Make<std::uint8_t>(1, 1)));
    EXPECT_TRUE(target.IsPropertyContainer("b/"));
    EXPECT_TRUE(target.HasEntry("b//c", TypeInfo::Make<std::uint8_t>(1, 1)));
}

TEST(PropContDeserializerTest, TheEmptyFormChangesNothing) {
    PropertyContainer target = WithOnes({"a"});
    const PropertyContainer before = target;
    // A count of 0 is a valid form and not an instruction to clear the target.
    EXPECT_TRUE(StatusIs(target.Deserialize(ArrayOf({0x00, 0x00})), 0, nullptr, kDeserializeTo));
    EXPECT_TRUE(target == before);
}

TEST(PropContDeserializerTest, FieldReadersStayWithinTheirBytes) {
    const std::uint8_t bytes[] = {0x34, 0x12, 'a', 'b', 0x03, 0x01, 0x0A};
    // The second pointer is one past the last byte. The three reads below use 2 + 2 + 3 = 7 bytes,
    // exactly what is there.
    PropContDeserializer reader(bytes, bytes + sizeof bytes);
    std::uint16_t value = 0;
    ASSERT_TRUE(reader.ReadShort(value).IsOk());
    EXPECT_EQ(value, 0x1234);
    String text;
    // The length comes from the caller, and no closing NUL is needed.
    ASSERT_TRUE(reader.ReadString(2, text).IsOk());
    EXPECT_EQ(text, "ab");
    // Three rows, one column, type id 10: a float column of three.
    TypeInfo type;
    ASSERT_TRUE(reader.ReadTypeInfo(type).IsOk());
    EXPECT_EQ(type, TypeInfo::Make<float>(3, 1));
    // The reader now stands at its end, so even a one-byte text is refused. A failed ReadShort
    // leaves the output variable unchanged, as the last check shows.
    EXPECT_TRUE(StatusIs(reader.ReadShort(value), -1, kEnd, kReadShort));
    EXPECT_TRUE(StatusIs(reader.ReadString(1, text), -1, kEnd, kReadString));
    EXPECT_TRUE(StatusIs(reader.ReadTypeInfo(type), -1, kEnd, kReadTypeInfo));
    EXPECT_EQ(value, 0x1234);
}

}  // namespace
}  // namespace Qel
