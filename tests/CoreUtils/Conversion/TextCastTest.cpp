/*
 * Checks conversion between typed components and their text form, a dimension prefix such as [3,1]
 * followed by the components with single spaces between them. ToText covers writing, the
 * kReadCases table covers reading, and a further test joins the two by writing, reading and
 * writing again. Refusals are checked by function text as well as by status, which shows whether
 * the entry, the splitting of the prefix or the conversion pair turned the text down. Destinations
 * hold a known value beforehand, so a refusal that writes anything is noticed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "ConversionTestSupport.h"
#include "Qel/CastHelper.h"
#include "Qel/DataEntry.h"
#include "StatusAssertions.h"

namespace Qel {
namespace {

using Testing::Components;
using Testing::PairFunction;
using Testing::SameValue;
using Testing::StatusIs;
using Testing::Wide;
using Id = TypeIdEnum;

// Function text of refusals made by the entry itself, before a conversion pair takes over.
// Refusals by a pair carry the pair's own text instead.
constexpr const char* kEntry = "Qel::DataEntry::CopyDataWithCasting";
// The entry appends the complete source text to this, prefix and values alike.
constexpr const char* kUnparsable = "Could not parse string dimensions from ";

// Writes the values through the entry and returns the text. The values must be as many as the type
// has components, since the type decides how many are read. A failed status is recorded but does
// not stop the caller, which then compares whatever text there is.
std::string ToText(const TypeInfo& type, const std::vector<Wide>& values) {
    const Components source(type.GetTypeId(), values);
    String text;
    const Status result =
        DataEntry::CopyDataWithCasting(type, source.Data(), TypeInfo::Make<String>(1, 1), &text);
    EXPECT_TRUE(StatusIs(result, 0, nullptr, PairFunction(type.GetTypeId(), Id::String).c_str()));
    // The result is rebuilt from a C string, so it ends at the first zero character.
    return text.GetCStr();
}

// One-byte integers are written as characters, not numbers: 72 and 105 give H and i, and 55 gives
// the digit 7. Bool is written as the digits 1 and 0. The prefix gives rows and then columns.
TEST(TextCastTest, ValuesAreWrittenWithTheirDimensionPrefix) {
    const struct {
        TypeInfo type;
        std::vector<Wide> values;
        const char* text;
    } cases[] = {
        {TypeInfo(Id::Int32, 3, 1), {1, -2, 3}, "[3,1]1 -2 3"},
        {TypeInfo(Id::Int32, 1, 1), {5}, "[1,1]5"},
        {TypeInfo(Id::Int64, 2, 1),
         {-9223372036854775808.0L, 9223372036854775807.0L},
         "[2,1]-9223372036854775808 9223372036854775807"},
        {TypeInfo(Id::UInt64, 1, 1), {18446744073709551615.0L}, "[1,1]18446744073709551615"},
        {TypeInfo(Id::Int16, 2, 2), {1, 2, 3, 4}, "[2,2]1 2 3 4"},
        {TypeInfo(Id::Bool, 2, 1), {1, 0}, "[2,1]1 0"},
        {TypeInfo(Id::UInt8, 2, 1), {72, 105}, "[2,1]H i"},
        {TypeInfo(Id::Int8, 1, 1), {55}, "[1,1]7"},
        // A component 0 ends the text.
        {TypeInfo(Id::UInt8, 1, 1), {0}, "[1,1]"},
        {TypeInfo(Id::UInt8, 3, 1), {65, 0, 66}, "[3,1]A "},
        {TypeInfo(Id::Float64, 1, 1), {3.141592653589793L}, "[1,1]3.14159"},
        {TypeInfo(Id::Float32, 1, 1), {1234567}, "[1,1]1.23457e+06"},
        {TypeInfo(Id::Float64, 1, 1), {0.00001L}, "[1,1]1e-05"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ToText(c.type, c.values), c.text);
    }
}

// The exponent form starts where the decimal exponent, taken after rounding to six digits, is
// below -4 or reaches 6. So 0.0001 stays plain and 0.00001 does not, while 999999.5 rounds up to
// 1000000 and is written as 1e+06. Trailing zeros are dropped, but the sign of negative zero is
// kept.
TEST(TextCastTest, FloatsUseTheGeneralNotationWithSixSignificantDigits) {
    const Wide infinity = std::numeric_limits<Wide>::infinity();
    const struct {
        Wide value;
        const char* text;
    } cases[] = {
        {0.5, "0.5"},
        {100000, "100000"},
        {1000000, "1e+06"},
        {123456.7L, "123457"},
        {999999.5L, "1e+06"},
        {0.0001L, "0.0001"},
        {0.00001L, "1e-05"},
        {0.000123456789L, "0.000123457"},
        {3.14159265L, "3.14159"},
        {-2, "-2"},
        {0, "0"},
        {-0.0L, "-0"},
        {1e100L, "1e+100"},
        {-1.5e-300L, "-1.5e-300"},
        {2.5, "2.5"},
        {infinity, "inf"},
        {-infinity, "-inf"},
        {std::numeric_limits<Wide>::quiet_NaN(), "nan"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ToText(TypeInfo(Id::Float64, 1, 1), {c.value}), std::string("[1,1]") + c.text);
    }
}

// The text side claims 4 by 4 although the source has three components. The written prefix must
// come from the source type, and the old text must be replaced entirely.
TEST(TextCastTest, TheTextEntryTypeIsNotConsultedForDimensions) {
    const Components source(Id::Int32, {1, 2, 3});
    String text = "old";
    ASSERT_TRUE(DataEntry::CopyDataWithCasting(TypeInfo(Id::Int32, 3, 1), source.Data(),
                                               TypeInfo::Make<String>(4, 4), &text)
                    .IsOk());
    EXPECT_EQ(text, "[3,1]1 2 3");
}

// An empty values list marks a refusal, so a row that is meant to succeed must list every
// component it expects.
struct ReadCase {
    const char* text;
    TypeInfo type;
    std::vector<Wide> values;  // empty: the text is refused
    const char* message;       // of a refusal
    const char* function;      // of a refusal; null for the pair's own
};

// Components must be spelled just as the writer spells them: 05, +5, 5.0 and 1e6 are refused, and
// so is 1234567 as Float32, which would be written as 1.23457e+06. The prefix is read more
// loosely: blanks or a plus before a number are accepted, but a blank before the comma is not.
// Text without a prefix counts as 1 by 1. Dimensions that scan but do not match the type are
// refused by the entry with an empty message.
const ReadCase kReadCases[] = {
    {"[3,1]1 -2 3", TypeInfo(Id::Int32, 3, 1), {1, -2, 3}, nullptr, nullptr},
    {"5", TypeInfo(Id::Int32, 1, 1), {5}, nullptr, nullptr},
    {"[1,1]5", TypeInfo(Id::Int32, 1, 1), {5}, nullptr, nullptr},
    {"[1,1]3.14159", TypeInfo(Id::Float64, 1, 1), {3.14159L}, nullptr, nullptr},
    {"[1,1]1e-05", TypeInfo(Id::Float64, 1, 1), {1e-05L}, nullptr, nullptr},
    {"[1,1]1.23457e+06", TypeInfo(Id::Float32, 1, 1), {1234570}, nullptr, nullptr},
    {"[1,1]1234567", TypeInfo(Id::Float32, 1, 1), {}, "", nullptr},
    {"[2,1]H i", TypeInfo(Id::UInt8, 2, 1), {72, 105}, nullptr, nullptr},
    {"[1,1]7", TypeInfo(Id::UInt8, 1, 1), {55}, nullptr, nullptr},
    {"[1,1] ", TypeInfo(Id::UInt8, 1, 1), {}, "", nullptr},
    {"[1,1]", TypeInfo(Id::UInt8, 1, 1), {}, "", nullptr},
    {"[1,1]1", TypeInfo(Id::Bool, 1, 1), {1}, nullptr, nullptr},
    {"[2,1]0 1", TypeInfo(Id::Bool, 2, 1), {0, 1}, nullptr, nullptr},
    {"[1,1]true", TypeInfo(Id::Bool, 1, 1), {}, "", nullptr},
    {"[1,1]2", TypeInfo(Id::Bool, 1, 1), {}, "", nullptr},
    {"[2,1]5 6", TypeInfo(Id::Int32, 2, 1), {5, 6}, nullptr, nullptr},
    {"[2,1]5 6", TypeInfo(Id::Int32, 1, 1), {}, "", kEntry},
    {"[2,1]5", TypeInfo(Id::Int32, 2, 1), {}, "", nullptr},
    {"[2,1]5 6 7", TypeInfo(Id::Int32, 2, 1), {}, "", nullptr},
    {"[2,1]5  6", TypeInfo(Id::Int32, 2, 1), {}, "", nullptr},
    {"[2,1]5\t6", TypeInfo(Id::Int32, 2, 1), {}, "", nullptr},
    {"[1,3]1 2 3", TypeInfo(Id::Int32, 3, 1), {}, "", kEntry},
    {"[3,1]1 2 3", TypeInfo(Id::Int32, 3, 1), {1, 2, 3}, nullptr, nullptr},
    {"[ 2, 1]5 6", TypeInfo(Id::Int32, 2, 1), {5, 6}, nullptr, nullptr},
    {"[+2,1]5 6", TypeInfo(Id::Int32, 2, 1), {5, 6}, nullptr, nullptr},
    {"[2 ,1]5 6",
     TypeInfo(Id::Int32, 2, 1),
     {},
     "Could not parse string dimensions from [2 ,1]5 6",
     kEntry},
    {"[2,1 5 6",
     TypeInfo(Id::Int32, 2, 1),
     {},
     "SplitString: improperly formatted dimensions in string",
     "Qel::SplitString"},
    {"[2,1x]5 6", TypeInfo(Id::Int32, 2, 1), {5, 6}, nullptr, nullptr},
    {"[x]", TypeInfo(Id::Int32, 1, 1), {}, "Could not parse string dimensions from [x]", kEntry},
    {"[-1,1]5", TypeInfo(Id::Int32, 1, 1), {}, "", kEntry},
    // Dimension numbers beyond 32 bits name no dimensions at all.
    {"[4294967297,1]5",
     TypeInfo(Id::Int32, 1, 1),
     {},
     "Could not parse string dimensions from [4294967297,1]5",
     kEntry},
    {"[2147483648,1]5",
     TypeInfo(Id::Int32, 1, 1),
     {},
     "Could not parse string dimensions from [2147483648,1]5",
     kEntry},
    {"", TypeInfo(Id::Int32, 1, 1), {}, "", nullptr},
    {"5 ", TypeInfo(Id::Int32, 1, 1), {}, "", nullptr},
    {" 5", TypeInfo(Id::Int32, 1, 1), {}, "", nullptr},
    {"+5", TypeInfo(Id::Int32, 1, 1), {}, "", nullptr},
    {"05", TypeInfo(Id::Int32, 1, 1), {}, "", nullptr},
    {"-1", TypeInfo(Id::UInt16, 1, 1), {}, "", nullptr},
    {"40000", TypeInfo(Id::Int16, 1, 1), {}, "", nullptr},
    {"-32768", TypeInfo(Id::Int16, 1, 1), {-32768}, nullptr, nullptr},
    {"18446744073709551615",
     TypeInfo(Id::UInt64, 1, 1),
     {18446744073709551615.0L},
     nullptr,
     nullptr},
    {"18446744073709551616", TypeInfo(Id::UInt64, 1, 1), {}, "", nullptr},
    {"5.0", TypeInfo(Id::Float64, 1, 1), {}, "", nullptr},
    {"0.10", TypeInfo(Id::Float64, 1, 1), {}, "", nullptr},
    {"1e6", TypeInfo(Id::Float64, 1, 1), {}, "", nullptr},
    {"1e+06", TypeInfo(Id::Float64, 1, 1), {1e6}, nullptr, nullptr},
    {"3.141593", TypeInfo(Id::Float64, 1, 1), {}, "", nullptr},
    {"inf", TypeInfo(Id::Float64, 1, 1), {}, "", nullptr},
    {"nan", TypeInfo(Id::Float32, 1, 1), {}, "", nullptr},
    {"-2", TypeInfo(Id::Float32, 1, 1), {-2}, nullptr, nullptr},
    {"-0", TypeInfo(Id::Float64, 1, 1), {-0.0L}, nullptr, nullptr},
};

TEST(TextCastTest, OnlyTheWrittenFormReadsBack) {
    for (const ReadCase& c : kReadCases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\" as " + c.type.ToString());
        const String text = c.text;
        Components destination(c.type.GetTypeId(), c.type.GetNumComponents());
        const auto untouched = destination.Bytes();
        // The String side is 1 by 1 in every row, even for texts with several components; the
        // dimensions that matter are those in the text's prefix.
        const Status result = DataEntry::CopyDataWithCasting(TypeInfo::Make<String>(1, 1), &text,
                                                             c.type, destination.Data());
        const std::string pair = PairFunction(Id::String, c.type.GetTypeId());
        if (c.values.empty()) {
            // A row without a function name expects the refusal to come from the pair, meaning
            // that the prefix was accepted and the component text was not.
            EXPECT_TRUE(
                StatusIs(result, -1, c.message, c.function != nullptr ? c.function : pair.c_str()));
            EXPECT_EQ(destination.Bytes(), untouched);
            continue;
        }
        ASSERT_TRUE(StatusIs(result, 0, nullptr, pair.c_str()));
        for (std::size_t i = 0; i < c.values.size(); ++i) {
            // The expected value as the destination type holds it.
            const Components expected(c.type.GetTypeId(), std::vector<Wide>{c.values[i]});
            EXPECT_TRUE(SameValue(destination.Load(i), expected.Load(0))) << "component " << i;
        }
    }
}

// Dimensions in the text need not match the destination, but a prefix has to scan as two numbers.
// No closing bracket is required here, so the unclosed text is copied, whereas reading such a text
// into Int32 fails in SplitString.
TEST(TextCastTest, TextToTextCopiesTheTextUnchangedOnceItsPrefixScans) {
    const struct {
        const char* text;
        TypeInfo destination;
        bool copied;
    } cases[] = {
        {"5", TypeInfo::Make<String>(3, 1), true},
        {"[2,2]a b c d", TypeInfo::Make<String>(1, 1), true},
        {"", TypeInfo::Make<String>(2, 1), true},
        {"[2,1 unclosed", TypeInfo::Make<String>(1, 1), true},
        {"[x]", TypeInfo::Make<String>(3, 1), false},
        {"[99999999999,1]", TypeInfo::Make<String>(1, 1), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const String source = c.text;
        // Preset so that a refused copy can be told from one that cleared the destination.
        String destination = "before";
        const Status result = DataEntry::CopyDataWithCasting(TypeInfo::Make<String>(3, 1), &source,
                                                             c.destination, &destination);
        if (c.copied) {
            EXPECT_TRUE(StatusIs(result, 0, nullptr,
                                 "Qel::CastHelper<class Qel::String,class Qel::String>::Copy"));
            EXPECT_EQ(destination, c.text);
        } else {
            const std::string message = std::string(kUnparsable) + c.text;
            EXPECT_TRUE(StatusIs(result, -1, message.c_str(), kEntry));
            EXPECT_EQ(destination, "before");
        }
    }
}

// The dimensions part keeps both brackets, and everything after the first closing one belongs to
// the values, so [a]]b splits into [a] and ]b. Text that does not start with a bracket is all
// values.
TEST(TextCastTest, SplitStringCutsAtTheFirstClosingBracket) {
    const struct {
        const char* text;
        bool ok;
        const char* dimensions;
        const char* values;
    } cases[] = {
        {"[2,1]5 6", true, "[2,1]", "5 6"}, {"5 6", true, "", "5 6"}, {"", true, "", ""},
        {"[a]]b", true, "[a]", "]b"},       {"[2,1", false, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Neither output may keep its old content. Both are expected to be empty after a failure,
        // which an initially empty string could not show.
        std::string dimensions = "stale";
        std::string values = "stale";
        const Status result = SplitString(c.text, dimensions, values);
        EXPECT_EQ(result.IsOk(), c.ok);
        EXPECT_STREQ(result.GetFunction(), "Qel::SplitString");
        EXPECT_EQ(dimensions, c.dimensions);
        EXPECT_EQ(values, c.values);
    }
}

// Text without an opening bracket means 1 by 1. After a bracket, two numbers that fit 32 bits are
// required: 2147483647 is read and 2147483648 is refused. Blanks may precede a number, negative
// numbers are returned as they are, and a missing closing bracket is accepted, so rejecting
// unsuitable dimensions is left to the caller.
TEST(TextCastTest, GetStringDimensionsReadsThePrefix) {
    const struct {
        const char* text;
        bool ok;
        std::int32_t rows;
        std::int32_t cols;
    } cases[] = {
        {"", true, 1, 1},
        {"abc", true, 1, 1},
        {"[3,2]", true, 3, 2},
        {"[ -4,\t7", true, -4, 7},
        {"[2147483647,1]", true, 2147483647, 1},
        {"[-2147483648,1]", true, -2147483647 - 1, 1},
        {"[2147483648,1]", false, 0, 0},
        {"[3 ,2]", false, 0, 0},
        {"[3,]", false, 0, 0},
        {"[", false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::int32_t rows = 0;
        std::int32_t cols = 0;
        EXPECT_EQ(DataEntry::GetStringDimensions(c.text, rows, cols), c.ok);
        // The outputs are compared on success alone; what they hold after a failure is not fixed
        // by this test.
        if (c.ok) {
            EXPECT_EQ(rows, c.rows);
            EXPECT_EQ(cols, c.cols);
        }
    }
}

// Every value that can be written reads back as the same value through its own text.
TEST(TextCastTest, WrittenValuesReadBack) {
    // The float values have at most six significant digits, so the text loses nothing that
    // matters. The byte values are neither 0 nor 32: those would be written as an empty component
    // and a blank, and kReadCases shows both being refused.
    const struct {
        TypeInfo type;
        std::vector<Wide> values;
    } cases[] = {
        {TypeInfo(Id::Float32, 3, 1), {0.1L, -3.5e-38L, 1e38L}},
        {TypeInfo(Id::Float64, 2, 1), {1e-300L, -123456}},
        {TypeInfo(Id::Int64, 1, 1), {-9223372036854775808.0L}},
        {TypeInfo(Id::UInt8, 2, 1), {200, 33}},
        {TypeInfo(Id::Int8, 1, 1), {-1}},
        {TypeInfo(Id::Bool, 1, 1), {1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type.ToString());
        const std::string written = ToText(c.type, c.values);
        const String text = written;
        Components back(c.type.GetTypeId(), c.values.size());
        ASSERT_TRUE(
            DataEntry::CopyDataWithCasting(TypeInfo::Make<String>(1, 1), &text, c.type, back.Data())
                .IsOk())
            << written;
        // Writing the read value again gives the same text.
        std::vector<Wide> readValues;
        for (std::size_t i = 0; i < c.values.size(); ++i) {
            readValues.push_back(back.Load(i));
        }
        // Texts are compared instead of values because the expected values are in Wide: 0.1L
        // differs from the float read back, yet both are written as 0.1.
        EXPECT_EQ(ToText(c.type, readValues), written);
    }
}

// Refused before anything is written: a text destination keeps its old text, no prefix.
TEST(TextCastTest, AnInvalidSourceTypeFailsInTheEntry) {
    // The source pointer is valid, so the default TypeInfo alone is what makes the entry refuse.
    // It does so for a text destination and for a numeric one, before any pair is named in the
    // status.
    const std::int32_t value = 5;
    String text = "before";
    EXPECT_TRUE(StatusIs(
        DataEntry::CopyDataWithCasting(TypeInfo(), &value, TypeInfo::Make<String>(1, 1), &text), -1,
        nullptr, kEntry));
    EXPECT_EQ(text, "before");
    std::int32_t number = 9;
    EXPECT_TRUE(StatusIs(
        DataEntry::CopyDataWithCasting(TypeInfo(), &value, TypeInfo(Id::Int32, 1, 1), &number), -1,
        nullptr, kEntry));
    EXPECT_EQ(number, 9);
}

// Calls the dispatcher directly, so the refusal carries its function text and not that of the
// entry. The text would be a valid number, which leaves the destination type as the cause.
TEST(TextCastTest, AnInvalidDestinationIdFailsInTheTextDispatch) {
    const String text = "5";
    std::uint64_t destination = 0;
    EXPECT_TRUE(StatusIs(CastCopyTemplate(&text, TypeInfo(), &destination, 1), -1, nullptr,
                         "Qel::CastCopyTemplate"));
    EXPECT_EQ(destination, 0U);
}

// The count a caller passes cannot make the pair set aside more than the text could hold.
TEST(TextCastTest, ARunLongerThanItsTextIsRefusedAtOnce) {
    const String text = "[1,1]5";
    double destination = 9;
    // 2^62 doubles would take 2^65 bytes, more than 64 bits can address, so the refusal has to
    // come before any storage is sized by the count. The destination is a single double, and it
    // must keep its value.
    EXPECT_TRUE(
        StatusIs(CastHelper<String, double>::Copy(&text, &destination, std::uint64_t{1} << 62), -1,
                 nullptr, PairFunction(Id::String, Id::Float64).c_str()));
    EXPECT_EQ(destination, 9);
}

}  // namespace
}  // namespace Qel
