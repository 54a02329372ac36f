/*
 * Checks the byte form of a property container both ways: what Serialize writes and what
 * Deserialize makes of it. Small builder functions produce sample containers, FormOf yields their
 * bytes, and Restored turns bytes back into a container that is compared with the original through
 * operator==. Destinations that cannot take the form are filled with a known pattern or content
 * first, so that a refused call which wrote something would show. Refusals are compared by code,
 * message and reporting function. The tests share constants and builders but no container, so
 * their order does not matter.
 */
#include <gtest/gtest.h>

#include <boost/filesystem.hpp>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "ByteFormTestSupport.h"
#include "Qel/Array.h"
#include "Qel/PropertyContainer.h"
#include "StatusAssertions.h"

namespace Qel {
namespace {

using Testing::ArrayOf;
using Testing::Bytes;
using Testing::FormOf;
using Testing::StatusIs;

constexpr const char* kSerialize = "Qel::PropertyContainer::Serialize";
// A successful Deserialize reports this function, not Deserialize itself, so Restored has to
// compare with this name.
constexpr const char* kDeserializeTo = "Qel::PropContDeserializer::DeserializeTo";
constexpr const char* kNoSpace = "Failed to reserve space in the Array.";
constexpr const char* kTooLarge = "Property container too large for its byte form.";

const TypeInfo kText = TypeInfo::Make<String>(1, 1);

// Set is given the address of a String object, not of characters. A failed ASSERT leaves only this
// helper; the calling test goes on.
void SetText(PropertyContainer& container, const char* path, const std::string& text) {
    const String value = text;
    ASSERT_TRUE(container.Set(path, kText, &value).IsOk()) << path;
}

template <typename T>
void SetValue(PropertyContainer& container, const char* path, const std::vector<T>& components,
              std::uint8_t rows = 1, std::uint8_t cols = 1) {
    // Set receives a bare pointer and takes the number of components from the type, so a vector
    // shorter than rows x cols would be read past its end.
    ASSERT_EQ(components.size(), std::size_t{rows} * cols);
    ASSERT_TRUE(container.Set(path, TypeInfo::Make<T>(rows, cols), components.data()).IsOk())
        << path;
}

PropertyContainer Restored(const Bytes& form) {
    PropertyContainer restored;
    // The function returns a value, so it can only use EXPECT. After a failure the caller still
    // gets a container, and its comparison then fails as well.
    EXPECT_TRUE(StatusIs(restored.Deserialize(ArrayOf(form)), 0, nullptr, kDeserializeTo));
    return restored;
}

// One entry of every element type, with dimensions and bit patterns that a byte-order or
// size slip would change: extreme integers, a negative zero, a NaN payload.
PropertyContainer EveryElementType() {
    PropertyContainer container;
    SetText(container, "str", "[1,1]text with blanks");
    // A std::vector<bool> has no data(), so SetValue cannot take this type and the entry is set
    // directly from an array.
    const bool truth[] = {true, false};
    container.Set("bl", TypeInfo::Make<bool>(2, 1), truth);
    SetValue<std::uint8_t>(container, "u8", {1, 2, 255}, 3, 1);
    SetValue<std::int8_t>(container, "i8", {-128});
    SetValue<std::uint16_t>(container, "u16", {0xBEEF, 1}, 2, 1);
    SetValue<std::int16_t>(container, "i16", {-2});
    SetValue<std::uint32_t>(container, "u32", {0xDEADBEEF});
    SetValue<std::int32_t>(container, "i32", {-7, 7, 0, 1}, 2, 2);
    SetValue<std::uint64_t>(container, "u64", {0xFFFFFFFFFFFFFFFFULL});
    SetValue<std::int64_t>(container, "i64", {-9000000000LL});
    // The bits are copied in because a NaN computed at run time need not carry this payload. The
    // entry can be compared after the round trip since containers compare bits; as floats, a NaN
    // would differ from itself.
    float nan = 0;
    const std::uint32_t nanBits = 0x7FC01234;
    std::memcpy(&nan, &nanBits, sizeof nan);
    SetValue<float>(container, "f32", {-0.0F, nan, 1.5F}, 3, 1);
    SetValue<double>(container, "f64", {1, 2, 3, 4, 5, 6, 7, 8, 9}, 3, 3);
    return container;
}

TEST(PropertyContainerSerializeTest, RoundTripsEveryElementType) {
    const PropertyContainer original = EveryElementType();
    // Guards the comparison below: an entry that failed to be stored would be absent from both
    // sides, and they would still be equal.
    ASSERT_EQ(original.GetSize(), 12U);
    EXPECT_TRUE(Restored(FormOf(original)) == original);
}

TEST(PropertyContainerSerializeTest, RoundTripsNestedContainers) {
    PropertyContainer original;
    SetText(original, "top", "");
    SetValue<std::int32_t>(original, "a/b/c", {3});
    SetValue<double>(original, "a/d", {2.5});
    // An entry with nothing inside must come back as a container rather than vanish or turn into a
    // value.
    ASSERT_TRUE(original.SetPropertyContainer("a/empty", PropertyContainer()).IsOk());
    ASSERT_TRUE(original.SetPropertyContainer("types", EveryElementType()).IsOk());

    const PropertyContainer restored = Restored(FormOf(original));
    EXPECT_TRUE(restored == original);
    EXPECT_TRUE(restored.IsPropertyContainer("a/empty"));
    EXPECT_TRUE(restored.IsPropertyContainer("a/b"));
}

// A builder and the exact bytes its container must give. The builder is a function pointer, so
// each container is made only when its case runs.
struct GoldenCase {
    const char* name;
    PropertyContainer (*build)();
    Bytes form;
};

PropertyContainer EmptyContainer() {
    return {};
}

PropertyContainer OneByte() {
    PropertyContainer container;
    SetValue<std::uint8_t>(container, "a", {5});
    return container;
}

PropertyContainer EmptyNested() {
    PropertyContainer container;
    container.SetPropertyContainer("c", PropertyContainer());
    return container;
}

// Entries come in name order ("b" before "n"), the nested block follows its entry at once, a
// text carries its NUL, and a three-row element names its rows.
PropertyContainer Mixed() {
    PropertyContainer container;
    SetText(container, "n/s", "hi");
    SetValue<std::int16_t>(container, "b", {-2});
    SetValue<float>(container, "v", {1.0F, 0.0F, -2.0F}, 3, 1);
    return container;
}

TEST(PropertyContainerSerializeTest, WritesTheDocumentedBytes) {
    // Literal bytes catch what a round trip cannot: a slip made alike in writing and reading would
    // cancel out there.
    const GoldenCase cases[] = {
        {"empty", EmptyContainer, {0x00, 0x00}},
        {"one u8",
         OneByte,
         {0x01, 0x00, 0x02, 0x00, 0x61, 0x00, 0x01, 0x00, 0x01, 0x01, 0x02, 0x05}},
        {"empty nested", EmptyNested, {0x01, 0x00, 0x02, 0x00, 0x63, 0x00, 0x00, 0x00, 0x00, 0x00}},
        {"mixed", Mixed, {0x03, 0x00,                                            // three entries
                          0x02, 0x00, 0x62, 0x00, 0x02, 0x00, 0x01, 0x01, 0x05,  // b: i16 1x1
                          0xFE, 0xFF,                                            // -2
                          0x02, 0x00, 0x6E, 0x00, 0x00, 0x00,                    // n: a container
                          0x01, 0x00,                                            // one entry
                          0x02, 0x00, 0x73, 0x00, 0x03, 0x00, 0x01, 0x01, 0x00,  // s: str 1x1
                          0x68, 0x69, 0x00,                                      // "hi"
                          0x02, 0x00, 0x76, 0x00, 0x0C, 0x00, 0x03, 0x01, 0x0A,  // v: f32 3x1
                          0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0}},
    };
    for (const auto& golden : cases) {
        SCOPED_TRACE(golden.name);
        const PropertyContainer container = golden.build();
        EXPECT_EQ(FormOf(container), golden.form);
        // Reads the literal bytes, not the ones just written, so reading is checked independently
        // of writing.
        EXPECT_TRUE(Restored(golden.form) == container);
    }
}

TEST(PropertyContainerSerializeTest, CallerMemoryMustHoldTheWholeForm) {
    const PropertyContainer container = Mixed();
    const Bytes form = FormOf(container);

    // One byte short is enough to be refused, and the refusal must come before the first write:
    // all bytes still hold 0xAA.
    Bytes tooSmall(form.size() - 1, 0xAA);
    EXPECT_TRUE(
        StatusIs(container.Serialize(tooSmall.size(), tooSmall.data()), -1, kNoSpace, kSerialize));
    EXPECT_EQ(tooSmall, Bytes(form.size() - 1, 0xAA));

    Bytes exact(form.size(), 0xAA);
    EXPECT_TRUE(StatusIs(container.Serialize(exact.size(), exact.data()), 0, nullptr, kSerialize));
    EXPECT_EQ(exact, form);

    Bytes larger(form.size() + 3, 0xAA);
    EXPECT_TRUE(container.Serialize(larger.size(), larger.data()).IsOk());
    EXPECT_EQ(Bytes(larger.begin(), larger.begin() + form.size()), form);
    // Nothing may be written behind the form, even where the caller's memory has room for it.
    EXPECT_EQ(Bytes(larger.begin() + form.size(), larger.end()), Bytes(3, 0xAA));
}

TEST(PropertyContainerSerializeTest, UnusableCallerMemoryFailsWithoutMessage) {
    const PropertyContainer container = OneByte();
    // Sixteen bytes exceed the 12 that OneByte needs, so the null pointer alone makes the second
    // call fail. Unlike a buffer that is too small, neither case gives a message.
    std::uint8_t buffer[16] = {};
    EXPECT_TRUE(StatusIs(container.Serialize(0, buffer), -1, nullptr, kSerialize));
    EXPECT_TRUE(StatusIs(container.Serialize(sizeof buffer, nullptr), -1, nullptr, kSerialize));
}

TEST(PropertyContainerSerializeTest, AnArrayOfAnotherTypeGivesNoSpace) {
    Array floats;
    // Room for 64 floats is 256 bytes, far more than the 12 needed, so the element type is the
    // reason for the refusal.
    ASSERT_NE(floats.SetCapacity(TypeInfo::Make<float>(1, 1), 64, 0), nullptr);
    EXPECT_TRUE(StatusIs(OneByte().Serialize(floats), -1, kNoSpace, kSerialize));
}

// The form is one run of bytes: a borrowed buffer whose elements lie apart has no room for it.
TEST(PropertyContainerSerializeTest, ABorrowedBufferWithAStrideGivesNoSpace) {
    // Sixteen elements, each 3 bytes after the one before, take 48 bytes. Sixteen would be enough
    // for a 12-byte form if they lay side by side.
    Bytes spread(3 * 16, 0xAA);
    Array strided;
    ASSERT_TRUE(strided.SetCapacityExternal(Testing::ByteElement(), 16, spread.data(), 3).IsOk());
    EXPECT_TRUE(StatusIs(OneByte().Serialize(strided), -1, kNoSpace, kSerialize));
    EXPECT_EQ(spread, Bytes(3 * 16, 0xAA));
    EXPECT_EQ(strided.GetSize(), 16U);
}

TEST(PropertyContainerSerializeTest, AReadOnlyMappingIsNotWritten) {
    namespace fs = boost::filesystem;
    // Each percent sign becomes a random hexadecimal digit, which keeps concurrent runs from using
    // the same file.
    const fs::path path = fs::temp_directory_path() / fs::unique_path("tessik-form-%%%%-%%%%");
    const std::string contents(32, 'r');
    // The stream is a temporary, so the file is written and closed at the end of this statement,
    // before it is mapped.
    std::ofstream(path.string(), std::ios::binary) << contents;
    {
        // The inner block ends the array's life before the file is read back and removed.
        Array mapped;
        ASSERT_NE(mapped.SetCapacityFileMapped(path.string(), true, Testing::ByteElement(), 0, 32,
                                               0, false),
                  nullptr);
        EXPECT_TRUE(StatusIs(OneByte().Serialize(mapped), -1, kNoSpace, kSerialize));
    }
    std::ifstream file(path.string(), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), contents);
    fs::remove(path);
}

TEST(PropertyContainerSerializeTest, AFittingArrayIsReusedAndResized) {
    Array array = ArrayOf(Bytes(100, 0xAA));
    const void* before = array.GetDataPtr();
    ASSERT_TRUE(OneByte().Serialize(array).IsOk());
    // The same address shows that no new memory was taken: the size drops from 100 to the 12 bytes
    // of the form within the old buffer.
    EXPECT_EQ(array.GetDataPtr(), before);
    EXPECT_EQ(array.GetSize(), 12U);
}

// Each 16-bit field at its limit still fits; beyond it the container must be refused, never
// written with a cut field.
struct FieldLimitCase {
    // The argument of fill is the length, row count or entry count that drives one field; fitting
    // is the last value accepted and oversized the next one.
    const char* name;
    void (*fill)(PropertyContainer&, std::size_t);
    std::size_t fitting;
    std::size_t oversized;
};

void LongName(PropertyContainer& container, std::size_t length) {
    // The stored length includes the NUL: 65534 characters make 65535, the largest 16-bit number,
    // and one more makes 65536.
    SetValue<std::uint8_t>(container, std::string(length, 'n').c_str(), {1});
}

void LongText(PropertyContainer& container, std::size_t length) {
    SetText(container, "t", std::string(length, 'x'));
}

// An f64 element of rows x 90 components: 91 rows take 65520 bytes, 92 rows 66240.
void LargeElement(PropertyContainer& container, std::size_t rows) {
    // Rows and columns are eight bits each, so a single column of f64 ends at 255 x 8 = 2040
    // bytes; only both dimensions together reach the limit. One more row adds 720 bytes, so 65535
    // itself cannot be hit.
    const std::vector<double> components(rows * 90, 0.25);
    SetValue<double>(container, "a", components, static_cast<std::uint8_t>(rows), 90);
}

void ManyEntries(PropertyContainer& container, std::size_t count) {
    // The entries go one level down, so the count of a nested block is what reaches the limit; the
    // top holds a single entry.
    PropertyContainer nested;
    for (std::size_t i = 0; i < count; ++i) {
        SetValue<std::uint8_t>(nested, std::to_string(i).c_str(), {1});
    }
    container.SetPropertyContainer("many", nested);
}

TEST(PropertyContainerSerializeTest, FieldsBeyondSixteenBitsAreRefused) {
    const FieldLimitCase cases[] = {
        {"name characters", LongName, 65534, 65535},
        {"text characters", LongText, 65534, 65535},
        {"element bytes", LargeElement, 91, 92},
        {"entries", ManyEntries, 65535, 65536},
    };
    for (const auto& limitCase : cases) {
        SCOPED_TRACE(limitCase.name);
        PropertyContainer atLimit;
        limitCase.fill(atLimit, limitCase.fitting);
        EXPECT_TRUE(Restored(FormOf(atLimit)) == atLimit);

        PropertyContainer beyond;
        limitCase.fill(beyond, limitCase.oversized);
        Array array;
        EXPECT_TRUE(StatusIs(beyond.Serialize(array), -1, kTooLarge, kSerialize));
        // The array starts empty and must stay so: a refused container leaves no partial form
        // behind.
        EXPECT_EQ(array.GetSize(), 0U);
    }
}

TEST(PropertyContainerSerializeTest, SerializingChangesNothing) {
    PropertyContainer container = EveryElementType();
    const PropertyContainer before = container;
    // The bytes are dropped on purpose, as only an effect on the container would matter here.
    FormOf(container);
    EXPECT_TRUE(container == before);
}

}  // namespace
}  // namespace Qel
