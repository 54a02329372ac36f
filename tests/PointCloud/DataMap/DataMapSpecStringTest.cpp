/*
 * Pins the text form of entry specs: how a string is read into a map's entries, how the entries
 * are written back, and how specs are copied or intersected between maps. Most tests fill a map
 * from a string, act on it, and compare the string it then writes, so reading and writing are
 * checked against each other. Where a Status comes back, the tests also expect a function name in
 * it, which tells a spec that could not be read from one that was read and then refused.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "DataMapTypes.h"
#include "Qel/Tessik/DataMap.h"
#include "StatusAssertions.h"

namespace Qel::Tessik {
namespace {

using namespace Qel::Testing;

// Function names expected in the statuses. They differ even among successes: adding one spec
// succeeds with the name of AddDataEntry, while a whole string succeeds with that of
// SetDataEntrySpecsFromString.
constexpr const char* kAddFunction = "Qel::Tessik::DataMapData::AddDataEntry";
constexpr const char* kFromSpecFunction = "Qel::Tessik::DataMap::AddDataEntryFromSpecString";
constexpr const char* kSetSpecsFunction = "Qel::Tessik::DataMap::SetDataEntrySpecsFromString";
constexpr const char* kCopyAllFunction = "Qel::Tessik::DataMap::CopyAllDataEntrySpecs";
constexpr const char* kCopySingleFunction = "Qel::Tessik::DataMap::CopySingleDataEntrySpec";

// The bool result is dropped on purpose of comparison: for an empty map the call returns false and
// empties the string, so callers can simply compare with "".
std::string SpecsOf(const DataMap& map) {
    String specs;
    map.GetAllDataEntrySpecsAsString(specs);
    return specs.GetCStr();
}

// For non-empty spec strings only, since "" gives a failing status. EXPECT is needed here because
// the fatal ASSERT macros return without a value and do not compile in a function that returns a
// map.
DataMap MapFromSpecs(const char* specs) {
    DataMap map;
    EXPECT_TRUE(map.SetDataEntrySpecsFromString(specs).IsOk()) << specs;
    return map;
}

TEST(DataMapSpecStringTest, EntriesAreWrittenBackAsRead) {
    struct Case {
        const char* spec;
        TypeInfo clientType;
        TypeInfo storageType;
        const char* codecName;
    };
    // Each spec is already in the form the writer uses, so output can be compared with input byte
    // for byte. Without a codec the storage type equals the client type and is not spelled out. A
    // comma may stand in a name, as in "Pos,World".
    const Case cases[] = {
        {"N:u16;", kU16, kU16, ""},
        {"N:f32:3,u16,CodecNormal16Tessik;", kF32x3, kU16, kNormalCodec},
        {"Pos,World:f64:3;", kF64x3, kF64x3, ""},
        {"M:f64:4:4;", TypeInfo(TypeIdEnum::Float64, 4, 4), TypeInfo(TypeIdEnum::Float64, 4, 4),
         ""},
        {"Label:str:2;", kText2, kText2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spec);
        DataMap map;
        ASSERT_TRUE(StatusIs(map.AddDataEntryFromSpecString(c.spec), 0, nullptr, kAddFunction));
        const DataMapIterator entry = map.begin();
        ASSERT_NE(entry, map.end());
        EXPECT_EQ(entry.GetClientTypeInfo(), c.clientType);
        EXPECT_EQ(entry.GetStorageTypeInfo(), c.storageType);
        EXPECT_STREQ(entry.GetCodecName(), c.codecName);
        EXPECT_EQ(SpecsOf(map), c.spec);

        // Passing false leaves off the closing ';', the only difference from the full form.
        String withoutSemicolon;
        ASSERT_TRUE(entry.GetSpecAsString(withoutSemicolon, false));
        EXPECT_EQ(std::string(withoutSemicolon.GetCStr()) + ";", c.spec);
    }
}

TEST(DataMapSpecStringTest, ReaderRefusals) {
    // All of these fail in the reader, before AddDataEntry is reached, so the status names the
    // spec string function and the map gains no entry.
    const char* const refused[] = {
        "N: u16;",                           // a blank makes the type unreadable
        "N:u16",                             // no ';'
        "N:u16;X",                           // text behind the ';'
        "N:u16;M:u32;",                      // two entries
        "Nu16;",                             // no ':'
        "N:f32:3,u16;",                      // a single comma
        "N:f32:3,u16,;",                     // empty codec name
        ":f32:3,u16,CodecNormal16Tessik;",   // empty name with a codec
        "N:f33;",                            // unknown type name
        "N:f32:3,u17,CodecNormal16Tessik;",  // unknown storage type
        "N:;",                               // no type
        ";",                                 // nothing
        "",                                  // not even a ';'
    };
    for (const char* spec : refused) {
        SCOPED_TRACE(spec);
        DataMap map;
        EXPECT_TRUE(StatusIs(map.AddDataEntryFromSpecString(spec), -1,
                             "Unable to parse spec string.", kFromSpecFunction));
        EXPECT_TRUE(map.empty());
    }
}

// Both strings fit the grammar, so the refusal comes from AddDataEntry, as the function name
// shows. An empty name gets this far only without a codec; with one, the reader itself refuses it.
TEST(DataMapSpecStringTest, ReadSpecsThatAddDataEntryRefuses) {
    DataMap map;
    // Read, but the name is empty.
    EXPECT_TRUE(StatusIs(map.AddDataEntryFromSpecString(":u16;"), -1, nullptr, kAddFunction));
    // Read with a zero dimension, which gives an invalid client type.
    EXPECT_TRUE(StatusIs(map.AddDataEntryFromSpecString("N:f32:0;"), -1, nullptr, kAddFunction));
    EXPECT_TRUE(map.empty());
}

// The first two commas here end the client and storage types; everything after them up to the ';'
// is the codec name. No such codec is found, and the message shows how the spec was split.
TEST(DataMapSpecStringTest, CodecNamesMayHoldCommas) {
    DataMap map;
    const Status status = map.AddDataEntryFromSpecString("N:f32:3,u16,Codec,With,Commas;");
    EXPECT_STREQ(status.GetMessage(),
                 "Could not get codec named Codec,With,Commas with data type f32:3 and storage "
                 "type u16");
}

// Upper case sorts before lower case by byte value ('B' 0x42, 'C' 0x43, 'a' 0x61), so "a", given
// first, is written last.
TEST(DataMapSpecStringTest, MapSpecsRunInByteWiseNameOrder) {
    const DataMap map = MapFromSpecs("a:u8;B:f32:3,u16,CodecNormal16Tessik;C:i64;");
    EXPECT_EQ(SpecsOf(map), "B:f32:3,u16,CodecNormal16Tessik;C:i64;a:u8;");
    EXPECT_EQ(map.size(), 3U);
}

TEST(DataMapSpecStringTest, EmptyMapHasNoSpecString) {
    DataMap map;
    // Starts non-empty so that the check below proves the call clears the string even when it
    // returns false.
    String specs("left over");
    EXPECT_FALSE(map.GetAllDataEntrySpecsAsString(specs));
    EXPECT_TRUE(specs.IsEmpty());
}

// Pieces ending in ';' are added one at a time and the first failure stops the run without undoing
// earlier ones: "A:u8;B u16;C:u32;" leaves A and never reaches C. Text after the last ';' is
// ignored once a piece was added, but a string with no ';' at all fails. An unreadable piece is
// reported under this function's name, a refused entry under that of the function that refused it.
TEST(DataMapSpecStringTest, SetSpecsKeepsWhatEarlierPiecesAdded) {
    struct Case {
        const char* specs;
        bool ok;
        const char* message;
        const char* function;
        const char* entriesAfter;
    };
    const Case cases[] = {
        {"A:u8;B:u16;", true, nullptr, kSetSpecsFunction, "A:u8;B:u16;"},
        {"A:u8;B u16;C:u32;", false, nullptr, kSetSpecsFunction, "A:u8;"},
        {"A:u8;B:u16;trailing text", true, nullptr, kSetSpecsFunction, "A:u8;B:u16;"},
        {"A:u8;;", false, nullptr, kSetSpecsFunction, "A:u8;"},
        {"A:u8;:u16;C:u32;", false, nullptr, kAddFunction, "A:u8;"},
        {"A:u8;B:f32:3,u32,CodecNormal16Tessik;", false,
         "Could not get codec named CodecNormal16Tessik with data type f32:3 and storage type u32",
         "Qel::Tessik::DataEntry::Set", "A:u8;"},
        {"no semicolon", false, nullptr, kSetSpecsFunction, ""},
        {"", false, nullptr, kSetSpecsFunction, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.specs);
        DataMap map;
        EXPECT_TRUE(StatusIs(map.SetDataEntrySpecsFromString(c.specs), c.ok ? 0 : -1, c.message,
                             c.function));
        EXPECT_EQ(SpecsOf(map), c.entriesAfter);
    }
    // A null string gives the same failing status as an empty one.
    DataMap map;
    EXPECT_TRUE(StatusIs(map.SetDataEntrySpecsFromString(nullptr), -1, nullptr, kSetSpecsFunction));
}

TEST(DataMapSpecStringTest, SetSpecsRespecifiesNamedEntriesOnly) {
    DataMap map = MapFromSpecs("A:u8;B:u16;");
    map.SetMaxDataSize(3);
    // Fetching the pointers gives both entries buffers for 3 elements; without that, the 0
    // expected for A below would not show that its data was dropped.
    ASSERT_NE(map.GetDataPtr("A", TypeInfo(TypeIdEnum::UInt8, 1, 1), 0), nullptr);
    ASSERT_NE(map.GetDataPtr("B", kU16, 0), nullptr);
    ASSERT_TRUE(map.SetDataEntrySpecsFromString("A:u32;").IsOk());
    EXPECT_EQ(SpecsOf(map), "A:u32;B:u16;");
    EXPECT_EQ(map.find("A").GetMaxDataSize(), 0U) << "re-specified, data dropped";
    EXPECT_EQ(map.find("B").GetMaxDataSize(), 3U) << "not named, kept";
}

TEST(DataMapSpecStringTest, CopyAllTakesSpecsWithoutData) {
    DataMap source = MapFromSpecs("A:u16;N:f32:3,u16,CodecNormal16Tessik;");
    source.SetMaxDataSize(4);
    ASSERT_NE(source.GetDataPtr("A", kU16, 0), nullptr);
    ASSERT_TRUE(source.SetDataSize(4));

    // The target starts with an entry and a size of its own, to show that copying replaces the
    // entries rather than merging them and resets the maximum from 9 to 0.
    DataMap target = MapFromSpecs("Z:u8;");
    target.SetMaxDataSize(9);
    ASSERT_TRUE(StatusIs(target.CopyAllDataEntrySpecs(source), 0, nullptr, kCopyAllFunction));
    EXPECT_EQ(SpecsOf(target), SpecsOf(source));
    EXPECT_EQ(target.GetMaxDataSize(), 0U);
    EXPECT_EQ(target.GetDataSize(), 0U);
    EXPECT_EQ(target.find("A").GetDataSize(), 0U);

    // An empty source is reported as a failure, yet the target's entries are cleared all the same.
    EXPECT_TRUE(StatusIs(target.CopyAllDataEntrySpecs(DataMap()), -1, nullptr, kCopyAllFunction));
    EXPECT_TRUE(target.empty());
}

// Clearing first would leave nothing to copy: the map keeps its specs, like any other target,
// and drops its data and sizes.
TEST(DataMapSpecStringTest, CopyAllFromItselfKeepsItsSpecs) {
    DataMap map = MapFromSpecs("A:u16;B:f64:3;");
    map.SetMaxDataSize(3);
    ASSERT_NE(map.GetDataPtr("A", kU16, 0), nullptr);
    ASSERT_TRUE(map.SetDataSize(3));
    ASSERT_TRUE(StatusIs(map.CopyAllDataEntrySpecs(map), 0, nullptr, kCopyAllFunction));
    EXPECT_EQ(SpecsOf(map), "A:u16;B:f64:3;");
    EXPECT_EQ(map.GetMaxDataSize(), 0U);
    EXPECT_EQ(map.GetDataSize(), 0U);
    EXPECT_EQ(map.find("A").GetMaxDataSize(), 0U);

    // With no specs to keep, copying from itself fails just as copying from any empty map does.
    DataMap empty;
    EXPECT_TRUE(StatusIs(empty.CopyAllDataEntrySpecs(empty), -1, nullptr, kCopyAllFunction));
}

TEST(DataMapSpecStringTest, CopySingleSpec) {
    const DataMap other = MapFromSpecs("A:u16;B:f32:3,u16,CodecNormal16Tessik;");
    DataMap map = MapFromSpecs("A:u32;");

    // The function name separates two kinds of success: the first call adds B, so the status is
    // AddDataEntry's; the second finds an equal spec and returns under its own name.
    EXPECT_TRUE(StatusIs(map.CopySingleDataEntrySpec("B", other), 0, nullptr, kAddFunction));
    EXPECT_TRUE(StatusIs(map.CopySingleDataEntrySpec("B", other), 0, nullptr, kCopySingleFunction))
        << "same spec already there";
    // An existing entry is not re-specified: A stays u32 here although the other map has u16. An
    // unknown name and a null name fail too, and the final string shows that no failed call
    // changed the map.
    EXPECT_TRUE(StatusIs(map.CopySingleDataEntrySpec("A", other), -1, nullptr, kCopySingleFunction))
        << "different client types";
    EXPECT_TRUE(
        StatusIs(map.CopySingleDataEntrySpec("C", other), -1, nullptr, kCopySingleFunction));
    EXPECT_TRUE(
        StatusIs(map.CopySingleDataEntrySpec(nullptr, other), -1, nullptr, kCopySingleFunction));
    EXPECT_EQ(SpecsOf(map), "A:u32;B:f32:3,u16,CodecNormal16Tessik;");
}

// An entry survives only if the other map has the same name with equal client and storage types.
// An empty other map is the exception: it removes nothing. The result tells whether any entries
// remain, so it is false when both are empty.
TEST(DataMapSpecStringTest, IntersectKeepsEntriesSpecifiedAlike) {
    struct Case {
        const char* label;
        const char* mine;
        const char* theirs;
        bool remaining;
        const char* after;
    };
    const Case cases[] = {
        {"other empty", "A:u8;", "", true, "A:u8;"},
        {"both empty", "", "", false, ""},
        {"shared and private names", "A:u8;B:u16;C:u32;", "B:u16;C:u32;D:u8;", true,
         "B:u16;C:u32;"},
        {"same name, other storage type", "N:f32:3,u16,CodecNormal16Tessik;", "N:f32:3;", false,
         ""},
        {"same name, other client type", "A:u8;B:u16;", "A:i8;B:u16;", true, "B:u16;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        DataMap mine;
        DataMap theirs;
        // The status is ignored because some cases pass "", which fails and leaves the map empty,
        // as those cases need.
        mine.SetDataEntrySpecsFromString(c.mine);
        theirs.SetDataEntrySpecsFromString(c.theirs);
        EXPECT_EQ(mine.Intersect(theirs), c.remaining);
        EXPECT_EQ(SpecsOf(mine), c.after);
    }
}

// The counterpart to an empty other map: an empty map takes over the other's entries, and unlike
// CopyAllDataEntrySpecs it takes sizes and values too. Its maximum of 3 comes from the array bound
// to the other map, as neither map calls SetMaxDataSize.
TEST(DataMapSpecStringTest, EmptyMapIntersectedBecomesACopyWithData) {
    std::array<std::uint16_t, 3> values{4, 5, 6};
    DataMap other = MapFromSpecs("V:u16;");
    ASSERT_TRUE(other.SetDataPtr("V", kU16, values.data(), values.size(), 0));
    ASSERT_TRUE(other.SetDataSize(3));

    DataMap map;
    EXPECT_TRUE(map.Intersect(other));
    EXPECT_EQ(map.GetMaxDataSize(), 3U);
    EXPECT_EQ(map.GetDataSize(), 3U);
    std::array<std::uint16_t, 3> read{};
    EXPECT_EQ(map.find("V").ReadData(kU16, read.data(), read.size(), 0), 3U);
    EXPECT_EQ(read, values);
}

}  // namespace
}  // namespace Qel::Tessik
