/*
 * Tests how ObjectFactory::GetCodec finds the built-in normal codec or loads a codec from a
 * library, and how DataMap entries use such codecs. Ask makes the request and captures what is
 * printed; the tests then look at the returned pointer, the counts in the codec record and whether
 * the library is still loaded. A loaded codec is kept for the rest of the process. Tests that
 * expect FixtureCodec to be unloaded, or count codecs from zero, therefore hold only if no earlier
 * test in the same process has loaded it.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "CodecFixtureSupport.h"
#include "Fixtures/CodecRecorder.h"
#include "LoadedLibraries.h"
#include "Qel/Tessik/DataMap.h"
#include "Qel/Tessik/ObjectFactory.h"
#include "StatusAssertions.h"

namespace Qel::Tessik {
namespace {

using CodecFixtures::Float32;
using CodecFixtures::Float64;
using CodecFixtures::GetCodecRecord;
using Qel::Testing::IsLoaded;
using Qel::Testing::StatusIs;

// Types of the built-in normal codec: three floats on the client side, one 16-bit code in storage.
const TypeInfo kNormal(TypeIdEnum::Float32, 3, 1);
const TypeInfo kCode(TypeIdEnum::UInt16, 1, 1);

TypeInfo TypeFromText(const char* text) {
    TypeInfo type;
    // EXPECT_TRUE is used because the ASSERT macros cannot stand in a function that returns a
    // value. After a failed parse the type is still returned.
    EXPECT_TRUE(type.FromString(text)) << text;
    return type;
}

// The codec is not the caller's to delete: a repeated request gives the same pointer again.
struct Request {
    IfcCodec* codec;
    std::string printed;
};

// Every request also gives what it printed to standard output, its only failure report.
Request Ask(const char* name, const TypeInfo& clientType, const TypeInfo& storageType) {
    ::testing::internal::CaptureStdout();
    // The request has to sit between the start of the capture and GetCapturedStdout, which ends
    // it. GoogleTest allows one capture of standard output at a time, so Ask must not run inside
    // another.
    IfcCodec* codec = ObjectFactory::GetCodec(name, clientType, storageType);
    return {codec, ::testing::internal::GetCapturedStdout()};
}

TEST(GetCodecTest, GivesTheBuiltInNormalCodecForItsOwnTypesOnly) {
    const Request first = Ask("CodecNormal16Tessik", kNormal, kCode);
    ASSERT_NE(first.codec, nullptr);
    EXPECT_EQ(Ask("CodecNormal16Tessik", kNormal, kCode).codec, first.codec);
    EXPECT_STREQ(first.codec->GetClientTypeInfo().ToString(), "f32:3");
    EXPECT_STREQ(first.codec->GetStorageTypeInfo().ToString(), "u16");

    // Each pair departs from f32:3 and u16 in one respect: count, width, arrangement, sign or
    // number of codes. "f32:1:3" also holds three floats, so comparing sizes alone would wrongly
    // accept it.
    const std::pair<const char*, const char*> otherTypes[] = {
        {"f32:4", "u16"}, {"f64:3", "u16"},   {"f32:1:3", "u16"},
        {"f32:3", "i16"}, {"f32:3", "u16:2"},
    };
    for (const auto& [clientText, storageText] : otherTypes) {
        SCOPED_TRACE(std::string(clientText) + " " + storageText);
        const TypeInfo clientType = TypeFromText(clientText);
        const TypeInfo storageType = TypeFromText(storageText);
        const Request request = Ask("CodecNormal16Tessik", clientType, storageType);
        EXPECT_EQ(request.codec, nullptr);
        EXPECT_EQ(request.printed, "");
    }
}

TEST(GetCodecTest, RefusesMissingNamesAndInvalidTypesBeforeLoading) {
    struct Case {
        const char* name;
        TypeInfo clientType;
        TypeInfo storageType;
    };
    // One argument is wrong per row: a null name, a default TypeInfo or a type with a dimension of
    // 0. The last row shows that the built-in codec gets the same check.
    const Case cases[] = {
        {nullptr, Float64(), Float32()},
        {"FixtureCodec", TypeInfo(), Float32()},
        {"FixtureCodec", Float64(), TypeInfo(TypeIdEnum::Float32, 0, 1)},
        {"CodecNormal16Tessik", kNormal, TypeInfo()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name != nullptr ? c.name : "null");
        const Request request = Ask(c.name, c.clientType, c.storageType);
        EXPECT_EQ(request.codec, nullptr);
        EXPECT_EQ(request.printed, "");
    }
    EXPECT_EQ(GetCodecRecord().made, 0);
    // A count of 0 alone could also come from a library that was loaded but made no codec, so the
    // load state is checked too.
    EXPECT_FALSE(IsLoaded("FixtureCodec.dll"));
}

TEST(GetCodecTest, LoadsALibraryCodecOnceAndKeepsIt) {
    const Request first = Ask("FixtureCodec", Float64(), Float32());
    ASSERT_NE(first.codec, nullptr);
    EXPECT_EQ(first.printed, "");
    EXPECT_TRUE(IsLoaded("FixtureCodec.dll"));

    // 0.25 is exact in both double and float, so the encoded value can be compared without a
    // tolerance.
    const double value = 0.25;
    float stored = 0;
    first.codec->Encode(&value, &stored);
    EXPECT_EQ(stored, 0.25f);

    EXPECT_EQ(Ask("FixtureCodec", Float64(), Float32()).codec, first.codec);
    EXPECT_EQ(GetCodecRecord().made, 1);
    EXPECT_EQ(GetCodecRecord().deleted, 0);
}

// A loaded codec answers only for its own types; the refusal leaves the library loaded and
// its codec answering as before.
TEST(GetCodecTest, LoadedCodecIsNotGivenForOtherTypes) {
    const IfcCodec* loaded = Ask("FixtureCodec", Float64(), Float32()).codec;
    ASSERT_NE(loaded, nullptr);
    // The third pair swaps the two types of the codec, and the last changes only the element
    // count.
    const std::pair<TypeInfo, TypeInfo> otherTypes[] = {
        {Float32(), Float32()},
        {Float64(), Float64()},
        {Float32(), Float64()},
        {kNormal, kCode},
        {TypeInfo(TypeIdEnum::Float64, 2, 1), Float32()},
    };
    for (const auto& [clientType, storageType] : otherTypes) {
        SCOPED_TRACE(std::string(clientType.ToString()) + " " + storageType.ToString());
        const Request request = Ask("FixtureCodec", clientType, storageType);
        EXPECT_EQ(request.codec, nullptr);
        EXPECT_EQ(request.printed, "");
    }
    EXPECT_TRUE(IsLoaded("FixtureCodec.dll"));
    EXPECT_EQ(Ask("FixtureCodec", Float64(), Float32()).codec, loaded);
    // The count stays at 1 because the refusals are decided on the kept codec, without making
    // another to compare.
    EXPECT_EQ(GetCodecRecord().made, 1);
    EXPECT_EQ(GetCodecRecord().deleted, 0);
}

// Here nothing is loaded beforehand, so the factory has to load the library and make a codec to
// learn its types. A mismatch must undo both steps, which is why made and deleted rise together
// with each attempt.
TEST(GetCodecTest, DeletesACodecOfOtherTypesAndUnloadsItsLibrary) {
    const std::pair<TypeInfo, TypeInfo> otherTypes[] = {
        {Float32(), Float32()},
        {Float64(), Float64()},
        {TypeInfo(TypeIdEnum::Float64, 2, 1), Float32()},
    };
    int attempts = 0;
    for (const auto& [clientType, storageType] : otherTypes) {
        SCOPED_TRACE(std::string(clientType.ToString()) + " " + storageType.ToString());
        const Request request = Ask("FixtureCodec", clientType, storageType);
        ++attempts;
        EXPECT_EQ(request.codec, nullptr);
        EXPECT_EQ(request.printed, "");
        EXPECT_EQ(GetCodecRecord().made, attempts);
        EXPECT_EQ(GetCodecRecord().deleted, attempts);
        // Equal counts could hide the deletion of a wrong object; this ties it to the codec just
        // made.
        EXPECT_EQ(GetCodecRecord().lastDeleted, GetCodecRecord().lastMade);
        EXPECT_FALSE(IsLoaded("FixtureCodec.dll"));
    }
    // Nothing of the refused requests was kept: the right types load the library afresh.
    EXPECT_NE(Ask("FixtureCodec", Float64(), Float32()).codec, nullptr);
    // Three refused attempts and the accepted one make four codecs.
    EXPECT_EQ(GetCodecRecord().made, attempts + 1);
}

TEST(GetCodecTest, ReportsBrokenLibrariesAndDoesNotKeepThem) {
    struct Case {
        const char* name;
        const char* printed;
    };
    // The rows fail at successive stages: no library, a missing entry point, and a GetCodec that
    // gives no codec. The last prints nothing, so the null pointer is its only sign. An empty name
    // is not treated like a null one: it is tried as ".dll".
    const Case cases[] = {
        {"NoSuchCodec", "LoadLibrary failed for DLL named 'NoSuchCodec.dll'\n"},
        {"", "LoadLibrary failed for DLL named '.dll'\n"},
        {"FixtureCodecWithoutGet", " could not find function pointer for 'GetCodec'\n"},
        {"FixtureCodecWithoutDelete", " could not find function pointer for 'DeleteCodec'\n"},
        {"FixtureCodecMakesNothing", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Asked twice: a failure is not cached either.
        for (int attempt = 0; attempt < 2; ++attempt) {
            const Request request = Ask(c.name, Float64(), Float32());
            EXPECT_EQ(request.codec, nullptr);
            EXPECT_EQ(request.printed, c.printed);
        }
        // Libraries that did load but lacked a function or gave no codec must be unloaded again.
        EXPECT_FALSE(IsLoaded(std::string(c.name) + ".dll"));
    }
    EXPECT_EQ(GetCodecRecord().made, 0);
}

// A codec name may come from a peer's spec string: it must not choose where a library is
// loaded from, even when the file it points at exists.
TEST(GetCodecTest, RefusesNamesThatHoldADirectory) {
    const std::string fixtureDir = CODEC_FIXTURE_DIR;
    // Both files must exist, or the requests below would fail merely for want of a file. On Linux
    // a backslash is an ordinary character, so the second is a single file name in the fixture
    // directory.
    ASSERT_TRUE(std::filesystem::exists(fixtureDir + "/FixtureCodec.dll"));
    ASSERT_TRUE(std::filesystem::exists(fixtureDir + "/sub\\FixtureCodec.dll"));
    const std::string names[] = {
        fixtureDir + "/FixtureCodec",
        "./FixtureCodec",
        "sub\\FixtureCodec",
    };
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const Request request = Ask(name.c_str(), Float64(), Float32());
        EXPECT_EQ(request.codec, nullptr);
        // The report is the same as for a library that does not exist.
        EXPECT_EQ(request.printed, "LoadLibrary failed for DLL named '" + name + ".dll'\n");
    }
    EXPECT_EQ(GetCodecRecord().made, 0);
    EXPECT_FALSE(IsLoaded("FixtureCodec.dll"));
}

// Every data map path that names a codec refuses types the codec does not have alike, whether
// the library is loaded already or not.
TEST(CodecEntryTest, EntriesOfOtherTypesAreRefusedWhetherOrNotTheCodecIsLoaded) {
    const struct {
        const char* path;
        std::function<Status(DataMap&)> specify;
    } cases[] = {
        {"AddDataEntry",
         [](DataMap& map) { return map.AddDataEntry("w", Float32(), Float32(), "FixtureCodec"); }},
        {"AddDataEntryFromSpecString",
         [](DataMap& map) { return map.AddDataEntryFromSpecString("w:f32,f32,FixtureCodec;"); }},
        {"SetDataEntrySpecsFromString",
         [](DataMap& map) { return map.SetDataEntrySpecsFromString("w:f32,f32,FixtureCodec;"); }},
    };
    // The first pass has to finish before FixtureCodec is loaded for good below. Its results then
    // serve as the expected ones for the second pass, so code, message and function must all
    // agree.
    std::vector<Status> beforeLoading;
    for (const auto& c : cases) {
        DataMap map;
        beforeLoading.push_back(c.specify(map));
        // To refuse the entry the codec's types must be known, and whatever was loaded for that
        // has to be gone again.
        EXPECT_FALSE(IsLoaded("FixtureCodec.dll"));
    }
    ASSERT_NE(Ask("FixtureCodec", Float64(), Float32()).codec, nullptr);

    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].path);
        const Status& expected = beforeLoading[i];
        EXPECT_EQ(expected.GetCode(), -1);
        DataMap map;
        EXPECT_TRUE(StatusIs(cases[i].specify(map), expected.GetCode(), expected.GetMessage(),
                             expected.GetFunction()));
        // A refused specification must not leave a half-made entry behind.
        EXPECT_FALSE(map.HasDataEntry("w"));
    }
    EXPECT_TRUE(IsLoaded("FixtureCodec.dll"));
}

// A codec converts even when its two types are equal: an entry through it never copies as is.
TEST(CodecEntryTest, CodecOfEqualTypesConvertsEveryElement) {
    DataMap map;
    map.SetMaxDataSize(2);
    ASSERT_TRUE(map.AddDataEntry("V", Float64(), Float64(), "FixtureCodecSameTypes").IsOk());
    DataMapIterator entry = map.find("V");
    const void* held = nullptr;
    // The pointer is taken before the write and read after it, so the entry must keep its buffer
    // in place in between.
    ASSERT_TRUE(entry.GetDataPtr(Float64(), held, 0));

    const std::array<double, 2> stored{1.5, -2.0};
    ASSERT_EQ(entry.WriteData(Float64(), stored.data(), stored.size(), 0, 0), 2U);
    const auto* values = static_cast<const double*>(held);
    // This codec negates: 1.5 is held as -1.5 and read back as 1.5. Plain copying both ways would
    // pass the round trip below as well, so only the held values prove the conversion.
    EXPECT_EQ(values[0], -1.5);
    EXPECT_EQ(values[1], 2.0);
    std::array<double, 2> read{};
    ASSERT_EQ(entry.ReadData(Float64(), read.data(), read.size(), 0), 2U);
    EXPECT_EQ(read, stored);
}

// Only the built-in codec itself converts runs inline: a library codec of the same two types
// converts every element its own way.
TEST(CodecEntryTest, LibraryCodecOfTheNormalTypesConvertsItsOwnWay) {
    DataMap map;
    map.SetMaxDataSize(2);
    ASSERT_TRUE(map.AddDataEntry("N", kNormal, kCode, "FixtureCodecNormalTypes").IsOk());
    DataMapIterator entry = map.find("N");
    const void* held = nullptr;
    ASSERT_TRUE(entry.GetDataPtr(kNormal, held, 0));

    const std::array<std::uint16_t, 2> codes{0, 32572};
    ASSERT_EQ(entry.WriteData(kCode, codes.data(), codes.size(), 0, 0), 2U);
    std::array<float, 6> normals{};
    std::memcpy(normals.data(), held, sizeof normals);
    // This codec puts the code into the first component and zeros into the others, so 32572
    // becomes {32572, 0, 0}. That is no unit normal, which shows that the library's own conversion
    // ran. The number is exact in a float, so reading gives the same code back.
    EXPECT_EQ(normals, (std::array<float, 6>{0, 0, 0, 32572, 0, 0}));
    std::array<std::uint16_t, 2> read{};
    ASSERT_EQ(entry.ReadData(kCode, read.data(), read.size(), 0), 2U);
    EXPECT_EQ(read, codes);
}

}  // namespace
}  // namespace Qel::Tessik
