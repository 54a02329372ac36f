/*
 * Pins down a small type descriptor made of a component type id and a row and column count. Values
 * come from the constructor, the Make and MakeStrict factories or FromString, and the cases
 * compare their dimensions, sizes, text forms and castability. One row of several columns is
 * stored as a column except when it is read from text. An unknown id or name gives the same value
 * as TypeInfo().
 */
#include "Qel/TypeInfo.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace Qel {
namespace {

TEST(TypeInfoTest, ConstructionStoresRowVectorsAsColumns) {
    const TypeInfo normal = TypeInfo::MakeStrict<float>(1, 3);
    EXPECT_EQ(normal, TypeInfo(TypeIdEnum::Float32, 3, 1));
    EXPECT_STREQ(normal.ToString(), "f32:3");
    // Make counts a zero dimension as one, so 0 by 4 becomes 1 by 4 and then, like the other, 4
    // rows and one column.
    EXPECT_EQ(TypeInfo::Make<std::int16_t>(1, 4), TypeInfo::Make<std::int16_t>(0, 4));
    EXPECT_EQ(TypeInfo::Make<std::int16_t>(0, 4).GetNumRows(), 4);
}

TEST(TypeInfoTest, StrictAndLenientFactories) {
    // MakeStrict keeps the zeros, which make the type invalid; Make turns them into a single
    // component, whose text form needs no dimensions.
    EXPECT_FALSE(TypeInfo::MakeStrict<double>(0, 0).IsValid());
    EXPECT_STREQ(TypeInfo::MakeStrict<double>(0, 0).ToString(), "BAD");
    EXPECT_STREQ(TypeInfo::Make<double>(0, 0).ToString(), "f64");
    EXPECT_TRUE(TypeInfo::Make<String>(0, 0).IsString());
}

TEST(TypeInfoTest, UnknownIdsGiveTheCanonicalInvalidValue) {
    // Known ids run from 0 to 11, so -1 and 12 lie just outside. The 3 by 3 shape is dropped
    // together with the bad id; otherwise the value would differ from TypeInfo().
    for (const int id : {-1, 12, 100}) {
        SCOPED_TRACE(id);
        const TypeInfo type(static_cast<TypeIdEnum>(id), 3, 3);
        EXPECT_EQ(type, TypeInfo());
        EXPECT_EQ(type.GetTypeId(), TypeIdEnum::Invalid);
        EXPECT_EQ(type.GetNumRows(), 0);
        EXPECT_EQ(type.GetByteSize(), 0U);
    }
}

TEST(TypeInfoTest, SizesFollowTheComponentTable) {
    EXPECT_EQ(TypeInfo::Make<double>(3, 3).GetByteSize(), 72U);
    EXPECT_EQ(TypeInfo::Make<std::uint8_t>(2, 2).GetByteSize(), 4U);
    EXPECT_EQ(TypeInfo::Make<String>(2, 1).GetByteSize(), 2 * sizeof(String));
    EXPECT_EQ(TypeInfo::Make<bool>(0, 0).GetComponentSize(), 1U);
    EXPECT_EQ(TypeInfo().GetComponentSize(), 0U);
}

TEST(TypeInfoTest, TextFormNamesTypeAndDimensions) {
    const struct {
        TypeInfo type;
        const char* text;
    } cases[] = {
        {TypeInfo::Make<double>(3, 3), "f64:3:3"},
        {TypeInfo::Make<float>(3, 0), "f32:3"},
        {TypeInfo::Make<std::uint8_t>(0, 0), "u8"},
        {TypeInfo::Make<String>(0, 0), "str"},
        {TypeInfo::Make<std::int64_t>(255, 255), "i64:255:255"},
        {TypeInfo(), "BAD"},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(c.type.ToString(), c.text);
    }
}

TEST(TypeInfoTest, FromStringReadsWhatToStringWrites) {
    // A dimension keeps its low eight bits: 300 becomes 300 - 256 = 44, -1 becomes 255 and 256
    // becomes 0. Dimensions left out count as one and a third is ignored. A number may follow a
    // space and ends at the first character that cannot belong to it, so " 2x" reads as 2.
    const struct {
        const char* text;
        TypeIdEnum id;
        int rows;
        int cols;
    } cases[] = {
        {"f64:3:3", TypeIdEnum::Float64, 3, 3}, {"i32:2:2:9", TypeIdEnum::Int32, 2, 2},
        {"str:4", TypeIdEnum::String, 4, 1},    {"u16:300", TypeIdEnum::UInt16, 44, 1},
        {"u8:1:3", TypeIdEnum::UInt8, 1, 3},    {"bl", TypeIdEnum::Bool, 1, 1},
        {"u8: 2x", TypeIdEnum::UInt8, 2, 1},    {"u8:-1", TypeIdEnum::UInt8, 255, 1},
        {"u8:256", TypeIdEnum::UInt8, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TypeInfo type;
        EXPECT_TRUE(type.FromString(c.text));
        EXPECT_EQ(type.GetTypeId(), c.id);
        EXPECT_EQ(type.GetNumRows(), c.rows);
        EXPECT_EQ(type.GetNumCols(), c.cols);
    }
}

// ToString's text lives in the TypeInfo itself, so reading it back reads this very buffer.
TEST(TypeInfoTest, FromStringReadsItsOwnTextForm) {
    const TypeInfo cases[] = {TypeInfo(TypeIdEnum::Float64, 3, 3), TypeInfo::Make<String>(4, 0),
                              TypeInfo::Make<bool>(0, 0), TypeInfo::Make<std::int16_t>(2, 7),
                              TypeInfo()};
    for (const TypeInfo& c : cases) {
        TypeInfo type = c;
        // Copied into a std::string because FromString changes the type whose buffer ToString
        // points into; a bare pointer would not keep the earlier text for the last comparison.
        const std::string text = type.ToString();
        SCOPED_TRACE(text);
        EXPECT_EQ(type.FromString(type.ToString()), c.IsValid());
        EXPECT_EQ(type, c.IsValid() ? c : TypeInfo());
        // Once read, the text form is that of the type read.
        EXPECT_EQ(std::string(type.ToString()), c.IsValid() ? text : "BAD");
    }
}

TEST(TypeInfoTest, FromStringKeepsOneRowSeveralColumns) {
    TypeInfo type;
    ASSERT_TRUE(type.FromString("u8:1:3"));
    // The factory would store 1 by 3 as 3 by 1, while FromString keeps the row. The text form does
    // not show the difference: "u8:3" reads back as 3 rows and one column.
    EXPECT_NE(type, TypeInfo::MakeStrict<std::uint8_t>(1, 3));
    EXPECT_STREQ(type.ToString(), "u8:3");
}

TEST(TypeInfoTest, FromStringAcceptsZeroDimensionsButTheyAreInvalid) {
    for (const char* text : {"u8:0", "u8:"}) {
        SCOPED_TRACE(text);
        TypeInfo type;
        // True means that the name was recognised; the dimensions need a separate IsValid check.
        EXPECT_TRUE(type.FromString(text));
        EXPECT_FALSE(type.IsValid());
    }
}

TEST(TypeInfoTest, FromStringRefusesUnknownNames) {
    for (const char* text : {"u", "float", "U8:3", "f16", static_cast<const char*>(nullptr)}) {
        SCOPED_TRACE(text != nullptr ? text : "null");
        // Starting from a valid type shows that a failed read also resets the old value.
        TypeInfo type = TypeInfo::Make<double>(3, 3);
        EXPECT_FALSE(type.FromString(text));
        EXPECT_EQ(type, TypeInfo());
    }
}

TEST(TypeInfoTest, TypeIdFromNameMatchesExactly) {
    EXPECT_EQ(TypeInfo::GetTypeIdFromName("str"), TypeIdEnum::String);
    EXPECT_EQ(TypeInfo::GetTypeIdFromName("bl"), TypeIdEnum::Bool);
    EXPECT_EQ(TypeInfo::GetTypeIdFromName("f64"), TypeIdEnum::Float64);
    for (const char* name : {"s", "f16", "U8", "u8 ", "", static_cast<const char*>(nullptr)}) {
        EXPECT_EQ(TypeInfo::GetTypeIdFromName(name), TypeIdEnum::Invalid);
    }
}

TEST(TypeInfoTest, CastabilityNeedsEqualShapesUnlessToText) {
    const TypeInfo u8x3 = TypeInfo::Make<std::uint8_t>(3, 0);
    EXPECT_TRUE(TypeInfo::IsCastable(u8x3, TypeInfo::Make<float>(3, 0)));
    EXPECT_FALSE(TypeInfo::IsCastable(u8x3, TypeInfo::Make<float>(0, 0)));
    EXPECT_TRUE(TypeInfo::IsCastable(TypeInfo::Make<double>(3, 3), TypeInfo::Make<String>(0, 0)));
    EXPECT_FALSE(TypeInfo::IsCastable(u8x3, TypeInfo()));
    EXPECT_FALSE(TypeInfo::IsCastable(TypeInfo(), TypeInfo()));
}

// The rule behind the table: every type to "str", "bl" to every type, each type to itself, an
// integer to a strictly wider integer and to both floats, "f32" to "f64".
TEST(TypeInfoTest, CastabilityTableFollowsItsRule) {
    // Ids 2 to 9 are the integers, two for each width: 2 and 3 give 1 << 0 = 1 byte, 8 and 9 give
    // 1 << 3 = 8. Other ids give 0, which marks them as no integer. Two ids of one width do not
    // cast to each other, since the rule asks for a strictly wider target.
    const auto width = [](int id) { return id >= 2 && id <= 9 ? (1 << ((id - 2) / 2)) : 0; };
    for (int from = 0; from < kNumTypeIds; ++from) {
        for (int to = 0; to < kNumTypeIds; ++to) {
            const bool fromInteger = width(from) > 0;
            const bool toInteger = width(to) > 0;
            // Id 0 is "str", 1 is "bl", 10 is "f32" and 11 is "f64"; reordering the ids would
            // break these literals.
            const bool expected = to == 0 || from == 1 || from == to ||
                                  (fromInteger && toInteger && width(to) > width(from)) ||
                                  (fromInteger && to >= 10) || (from == 10 && to == 11);
            SCOPED_TRACE(std::string(GetTypeName(static_cast<TypeIdEnum>(from))) + " -> " +
                         GetTypeName(static_cast<TypeIdEnum>(to)));
            // Both sides are 1 by 1, so the shapes match and the pair of ids alone decides.
            EXPECT_EQ(TypeInfo::IsCastable(TypeInfo(static_cast<TypeIdEnum>(from), 1, 1),
                                           TypeInfo(static_cast<TypeIdEnum>(to), 1, 1)),
                      expected);
        }
    }
}

}  // namespace
}  // namespace Qel
