/*
 * Checks conversions through DataEntry::CopyDataWithCasting where source and destination are one
 * object or share bytes, and checks which source file the returned Status names. The overlap tests
 * compare the outcome with values kept outside the shared memory, so a component overwritten
 * before it was read shows up as a wrong value. The last test gathers successes and failures from
 * different stages of a conversion and holds each to the file name that a PropertyContainer
 * reports for its own failure.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "ConversionTestSupport.h"
#include "Qel/CastHelper.h"
#include "Qel/DataEntry.h"
#include "Qel/PropertyContainer.h"
#include "StatusAssertions.h"

namespace Qel {
namespace {

using Testing::Components;
using Testing::SameValue;
using Testing::StatusIs;
using Testing::Wide;
using Id = TypeIdEnum;

// A success between two texts is reported by the helper for that type pair, while dimensions that
// cannot be parsed are reported by the entry function itself.
constexpr const char* kEntry = "Qel::DataEntry::CopyDataWithCasting";
constexpr const char* kTextToText = "Qel::CastHelper<class Qel::String,class Qel::String>::Copy";

// One String as both source and destination: the text is read before the prefix is written.
TEST(ConversionEntryTest, TextToTextWithOneStringOnBothSidesKeepsTheText) {
    // The rows vary whether the dimensions differ, whether the text carries a prefix and whether
    // it is empty. In each the text must come back exactly as it went in.
    const struct {
        const char* text;
        TypeInfo sourceType;
        TypeInfo destinationType;
    } cases[] = {
        {"5", TypeInfo::Make<String>(1, 1), TypeInfo::Make<String>(3, 1)},
        {"[2,2]a b c d", TypeInfo::Make<String>(2, 2), TypeInfo::Make<String>(1, 1)},
        {"[1,1]x", TypeInfo::Make<String>(1, 1), TypeInfo::Make<String>(1, 1)},
        {"", TypeInfo::Make<String>(1, 1), TypeInfo::Make<String>(2, 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        String text = c.text;
        EXPECT_TRUE(
            StatusIs(DataEntry::CopyDataWithCasting(c.sourceType, &text, c.destinationType, &text),
                     0, nullptr, kTextToText));
        EXPECT_EQ(text, c.text);
    }
    // Parsing fails before anything is written, so the shared String keeps its text.
    String unparsable = "[x]";
    EXPECT_TRUE(StatusIs(DataEntry::CopyDataWithCasting(TypeInfo::Make<String>(1, 1), &unparsable,
                                                        TypeInfo::Make<String>(3, 1), &unparsable),
                         -1, "Could not parse string dimensions from [x]", kEntry));
    EXPECT_EQ(unparsable, "[x]");
}

// Source and destination sharing bytes of one caller buffer: every component is read as it was
// before the first one is written, whichever way the two are shifted.
TEST(ConversionEntryTest, OverlappingBuffersConvertTheSourceAsItWas) {
    // Widening u8 to u16 in place would put the first result into bytes 0 and 1 and destroy source
    // component 1. The two i32 rows shift by 4 bytes in opposite directions: a plain front-to-back
    // copy breaks the first and a back-to-front copy breaks the second, so neither fixed order is
    // enough.
    const struct {
        const char* name;
        TypeInfo sourceType;
        std::size_t sourceOffset;  // bytes into the shared buffer
        TypeInfo destinationType;
        std::size_t destinationOffset;
        std::vector<Wide> values;
    } cases[] = {
        {"u8 widened in place",
         TypeInfo(Id::UInt8, 4, 1),
         0,
         TypeInfo(Id::UInt16, 4, 1),
         0,
         {1, 2, 3, 4}},
        {"i32 widened to f64 in place",
         TypeInfo(Id::Int32, 3, 1),
         0,
         TypeInfo(Id::Float64, 3, 1),
         0,
         {-1, 2, 3}},
        {"bl widened in place",
         TypeInfo(Id::Bool, 4, 1),
         0,
         TypeInfo(Id::Int32, 4, 1),
         0,
         {1, 0, 1, 1}},
        {"u16 narrowed behind itself",
         TypeInfo(Id::UInt16, 4, 1),
         0,
         TypeInfo(Id::UInt8, 4, 1),
         2,
         {10, 20, 30, 40}},
        {"same type one component on",
         TypeInfo(Id::Int32, 4, 1),
         0,
         TypeInfo(Id::Int32, 4, 1),
         4,
         {5, 6, 7, 8}},
        {"same type one component back",
         TypeInfo(Id::Int32, 4, 1),
         4,
         TypeInfo(Id::Int32, 4, 1),
         0,
         {5, 6, 7, 8}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Components source(c.sourceType.GetTypeId(), c.values);
        // 64 bytes, more than any row reaches; three f64 values take 24. The element type gives
        // the alignment that f64 needs.
        std::uint64_t shared[8] = {};
        auto* bytes = reinterpret_cast<unsigned char*>(shared);
        std::memcpy(bytes + c.sourceOffset, source.Data(), c.sourceType.GetByteSize());
        ASSERT_TRUE(DataEntry::CopyDataWithCasting(c.sourceType, bytes + c.sourceOffset,
                                                   c.destinationType, bytes + c.destinationOffset)
                        .IsOk());
        // The result is copied out of the shared bytes first and then compared by value, since its
        // component type can differ from the source type.
        Components written(c.destinationType.GetTypeId(), c.values.size());
        std::memcpy(written.Data(), bytes + c.destinationOffset, c.destinationType.GetByteSize());
        for (std::size_t i = 0; i < c.values.size(); ++i) {
            EXPECT_TRUE(SameValue(written.Load(i), c.values[i])) << "component " << i;
        }
    }
}

// Conversions report for the property container that calls them, so their results name the
// container's source file, as its own results do.
TEST(ConversionEntryTest, ResultsNameThePropertyContainersFile) {
    // Looking up a property in an empty container is a simple way to get a failure that the
    // container reports itself. Its file name serves as the expected value, so no path is written
    // into the test.
    const PropertyContainer container;
    std::int32_t unused = 0;
    const Status containerOwn =
        container.Get("missing", TypeInfo::Make<std::int32_t>(0, 0), &unused);
    ASSERT_FALSE(containerOwn.IsOk());
    const std::string containerFile = containerOwn.GetFileName();

    const String unparsable = "[x]";
    const String unclosed = "[1,1 5";
    const String notANumber = "[1,1]a";
    const String five = "[1,1]5";
    const std::int32_t number = 5;
    const std::int32_t negative = -1;
    const TypeInfo text = TypeInfo::Make<String>(1, 1);
    const TypeInfo i32 = TypeInfo::Make<std::int32_t>(0, 0);
    const TypeInfo u8 = TypeInfo::Make<std::uint8_t>(0, 0);
    // Shared by the numeric rows and wide enough for one double or two i32. The converted values
    // are not checked here, just the results.
    std::uint64_t destination = 0;
    String textDestination;
    // All conversions run while this table is being filled, before the loop looks at a result.
    // Successful ones are included because their Status names a file and line too.
    const struct {
        const char* name;
        Status result;
    } cases[] = {
        {"unparsable dimensions",
         DataEntry::CopyDataWithCasting(text, &unparsable, i32, &destination)},
        {"other dimensions", DataEntry::CopyDataWithCasting(
                                 i32, &number, TypeInfo::Make<std::int32_t>(2, 0), &destination)},
        {"invalid source type",
         DataEntry::CopyDataWithCasting(TypeInfo(), &number, i32, &destination)},
        {"invalid destination id", CastCopyTemplate(&number, TypeInfo(), &destination, 1)},
        {"unclosed prefix", DataEntry::CopyDataWithCasting(text, &unclosed, i32, &destination)},
        {"unreadable text", DataEntry::CopyDataWithCasting(text, &notANumber, i32, &destination)},
        {"text read", DataEntry::CopyDataWithCasting(text, &five, i32, &destination)},
        {"text written", DataEntry::CopyDataWithCasting(i32, &number, text, &textDestination)},
        {"text copied", DataEntry::CopyDataWithCasting(text, &five, TypeInfo::Make<String>(2, 0),
                                                       &textDestination)},
        {"number refused", DataEntry::CopyDataWithCasting(i32, &negative, u8, &destination)},
        {"number converted",
         DataEntry::CopyDataWithCasting(i32, &number, TypeInfo::Make<double>(0, 0), &destination)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(containerFile, c.result.GetFileName());
        // A line above 0 shows that the result carries a position as well as the file name.
        EXPECT_GT(c.result.GetLine(), 0);
    }
}

}  // namespace
}  // namespace Qel
