/*
 * Fills property containers key by key, reads them into AuxAttributes and checks the getters, then
 * goes the other way with Write and looks at the keys that come out. A Read that finds no group
 * returns -1 but can still set the normal flag, while a group that is present replaces the earlier
 * values of its fields. The read tests build small containers by hand. The first two write tests
 * share RichSet, which also sets fields the keys do not carry, so that a round trip shows what is
 * kept and what falls back to a default.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "AuxAttributesTestSupport.h"
#include "Qel/InternalUtils/AuxAttributes.h"
#include "StatusAssertions.h"

namespace Qel::InternalUtils {
namespace {

using Qel::Testing::StatusIs;
using namespace Testing;

constexpr const char* kRead = "Qel::InternalUtils::AuxAttributes::Impl::Read";
constexpr const char* kWrite = "Qel::InternalUtils::AuxAttributes::Impl::Write";
// Differs from the identity in the first and the third row, so a test can tell a matrix taken from
// the container from one that was reset.
constexpr HdrChromaticMatrix kWarm = {{{{1.2, 0, 0}}, {{0, 1, 0}}, {{0, 0.1, 0.8}}}};

const TypeInfo kMatrixType = TypeInfo::Make<double>(3, 3);
// Eight words of 32 bits give 256 flags, one for each class a model can have at most.
const TypeInfo kUse4C2cType = TypeInfo::Make<std::int32_t>(8, 0);

// The matrix goes in even when rgbe is false. That lets a test show that Read ignores it in that
// case, rather than finding no matrix at all.
PropertyContainer ColourGroup(bool rgbe, float gain) {
    PropertyContainer in;
    Put(in, "HasRgbeColor", rgbe);
    Put(in, "HdrGain", gain);
    in.Set("HdrChromaticCorrection", kMatrixType, &kWarm);
    return in;
}

// Joins the first value of each range with its name, as in "10=Alpha", so one comparison covers
// the order, the parsed id and the name.
std::vector<std::string> SetupNames(const AuxAttributes& attributes) {
    std::vector<std::string> names;
    for (const SetupRange& range : attributes.GetSetupRanges()) {
        names.push_back(std::to_string(range.first) + "=" + range.name.GetCStr());
    }
    return names;
}

// Refused means the status is -1, not that the object stays as it was: the normal flag is still
// worked out from the attribute text. Without any text the flag is true; with text, the exact word
// "Normal" has to be in it.
TEST(AuxAttributeReadTest, AContainerWithoutGroupsIsRefusedButDerivesNormals) {
    struct Case {
        const char* trace;
        const char* spec;  // null: no "TessikPointAttributeSpec"
        bool hasNormal;
    };
    const Case cases[] = {
        {"no attribute text", nullptr, true},
        {"text naming normals", "Position;Normal;Intensity", true},
        {"text without normals", "Position;Intensity", false},
        {"case matters", "Position;normal", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trace);
        PropertyContainer in;
        // The key is left out altogether for a null spec, because a missing text and a text
        // without "Normal" give opposite results.
        if (c.spec != nullptr) {
            PutText(in, "TessikPointAttributeSpec", c.spec);
        }
        AuxAttributes attributes;
        EXPECT_TRUE(StatusIs(attributes.Read(in), -1, "No attributes found", kRead));
        EXPECT_EQ(attributes.HasNormal(), c.hasNormal);
        EXPECT_FALSE(attributes.HasRgbeColor());
    }
}

// One object is read into several times, because a fresh one would hold the defaults already and
// could not show that Read resets them.
TEST(AuxAttributeReadTest, TheColourGroupResetsWhatItDoesNotHold) {
    AuxAttributes attributes;
    EXPECT_TRUE(StatusIs(attributes.Read(ColourGroup(true, 2.5F)), 0, nullptr, kRead));
    EXPECT_TRUE(attributes.HasRgbeColor());
    EXPECT_EQ(attributes.GetHdrGain(), 2.5F);
    EXPECT_EQ(attributes.GetHdrChromaticCorrection(), kWarm);

    // Without RGBE colours the correction is the identity, whatever the container holds.
    attributes.Read(ColourGroup(false, 3.0F));
    EXPECT_FALSE(attributes.HasRgbeColor());
    EXPECT_EQ(attributes.GetHdrChromaticCorrection(), kIdentity);
    EXPECT_EQ(attributes.GetHdrGain(), 3.0F);

    PropertyContainer only;
    Put(only, "HasRgbeColor", true);
    // Puts a gain of 2.5 and the warm matrix back first. The read after it holds just the flag, so
    // the 1.0 and the identity must come from the reset and not from an earlier step.
    attributes.Read(ColourGroup(true, 2.5F));
    attributes.Read(only);
    EXPECT_EQ(attributes.GetHdrGain(), 1.0F);
    EXPECT_EQ(attributes.GetHdrChromaticCorrection(), kIdentity);
}

TEST(AuxAttributeReadTest, HasNormalInTheColourGroupOutranksTheAttributeText) {
    PropertyContainer in = ColourGroup(true, 1.0F);
    PutText(in, "TessikPointAttributeSpec", "Position");
    Put(in, "HasNormal", true);
    EXPECT_TRUE(ReadFrom(in).HasNormal());
    Put(in, "HasNormal", false);
    EXPECT_FALSE(ReadFrom(in).HasNormal());  // the text decides, and it lacks "Normal"
}

// Ids are compared as numbers, so 2 comes before 10 although "10" sorts before "2" as text. A name
// with no leading number, such as "x", counts as id 0 and therefore comes first.
TEST(AuxAttributeReadTest, SetupsAreOrderedByTheIdAtTheStartOfTheirName) {
    PropertyContainer lut = SetupTable({{"2", "Beta"}, {"10", "Alpha"}, {"x", "Gamma"}});
    PropertyContainer in;
    in.SetPropertyContainer("SetupLUT", lut);
    AuxAttributes attributes;
    EXPECT_TRUE(StatusIs(attributes.Read(in), 0, nullptr, kRead));
    EXPECT_EQ(SetupNames(attributes), (std::vector<std::string>{"0=Gamma", "2=Beta", "10=Alpha"}));
    for (std::uint64_t setup = 0; setup < 3; ++setup) {
        EXPECT_TRUE(attributes.GetSetupVisible(setup)) << setup;
    }
}

// Leading blanks and a sign are accepted, so " +3" is 3, and "7abc" is 7. An empty text drops
// entry 4. An integer entry is named by its number, 42 for entry 20, with the negative -5 shown as
// 0. The floating point entry 22 and the nested container 23 are skipped.
TEST(AuxAttributeReadTest, SetupEntriesOfOtherKindsAreSkippedOrNamedByTheirNumber) {
    PropertyContainer lut = SetupTable({{" +3", "Signed"}, {"4", ""}, {"7abc", "Trailing"}});
    Put(lut, "20", std::int32_t{42});
    Put(lut, "21", std::int32_t{-5});
    Put(lut, "22", 1.5);
    lut.SetPropertyContainer("23", PropertyContainer());
    PutText(lut, "8", "First");
    PutText(lut, "08", "Replaced");  // "08" comes before "8" in name order, so "8" wins
    PropertyContainer in;
    in.SetPropertyContainer("SetupLUT", lut);
    EXPECT_EQ(SetupNames(ReadFrom(in)),
              (std::vector<std::string>{"3=Signed", "7=Trailing", "8=First", "20=42", "21=0"}));
}

// Value flags are state of the object and not of the container, so a table of setups that arrives
// later must not make a hidden value visible again.
TEST(AuxAttributeReadTest, ReadingSetupsKeepsTheValueFlags) {
    AuxAttributes attributes;
    attributes.SetValueVisible(5, false);
    PropertyContainer in;
    in.SetPropertyContainer("SetupLUT", SetupTable({{"0", "A"}}));
    attributes.Read(in);
    EXPECT_FALSE(attributes.GetValueVisible(5));
}

// Models are read in the order 0, 1, 2. Model 1 breaks one rule in each case, so the list ends
// after model 0, and the valid model 2 is not reached. Skipping the broken model instead would let
// "NeverSeen" into the labels.
TEST(AuxAttributeReadTest, TheModelListEndsAtTheFirstModelThatBreaksTheRules) {
    struct Case {
        const char* trace;
        const char* label;
        std::uint16_t mask;
        std::int32_t size;
    };
    const Case cases[] = {
        {"size 0", "Broken", 0x00FF, 0},
        {"size above 256", "Broken", 0x00FF, 257},
        {"mask 0", "Broken", 0, 3},
        {"no label", "", 0x00FF, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trace);
        ModelSpec broken = GreyModel(3, c.label);
        broken.mask = c.mask;
        PropertyContainer model = ModelContainer(broken);
        // Replaces the size that came with the three grey classes, so the size cases differ from a
        // valid model in this one key. The last two cases write the 3 that is right anyway.
        Put(model, "Size", c.size);
        PropertyContainer data = ModelsContainer({GreyModel(2, "Kept")});
        data.SetPropertyContainer("1", model);
        data.SetPropertyContainer("2", ModelContainer(GreyModel(2, "NeverSeen")));
        PropertyContainer in;
        in.SetPropertyContainer("PccModelsData", data);
        EXPECT_EQ(ReadFrom(in).GetPccLabels(), std::vector<String>{"Kept"});
    }
}

// 256 is the largest size accepted, which makes 255 the last class index. A negative size does not
// end the list as 0 does: the model is kept, but without classes.
TEST(AuxAttributeReadTest, ClassCountsUpTo256AreAcceptedAndNegativeOnesGiveNoClasses) {
    ModelSpec full = GreyModel(256, "Full");
    full.classes[255] = {"Last", 0x0000FF, true};
    EXPECT_EQ(ReadFrom(WithModels({full})).GetPccName(0, 255), "Last");

    PropertyContainer negative = ModelContainer(GreyModel(1, "Negative"));
    Put(negative, "Size", std::int32_t{-4});
    PropertyContainer in;
    in.SetPropertyContainer("PccModelsData/0", negative);
    AuxAttributes attributes = ReadFrom(in);
    EXPECT_EQ(attributes.GetNumPccModels(), 1U);
    EXPECT_EQ(attributes.GetNumPccClasses(0), 0U);
    // With no class to look up, the colour is plain 0, without the 0xFE in the top byte that a
    // class colour gets.
    EXPECT_EQ(attributes.GetPointColor(0), 0U);
}

// The group counts as present because of the unrelated entry, so Read succeeds and supplies one
// model with 256 classes instead of none.
TEST(AuxAttributeReadTest, ModelsWithoutAnyValidContainerGiveTheDefaultModel) {
    PropertyContainer in;
    Put(in, "PccModelsData/Unrelated", 1);
    Put(in, "PccActive", std::uint64_t{7});
    AuxAttributes attributes;
    EXPECT_TRUE(StatusIs(attributes.Read(in), 0, nullptr, kRead));
    EXPECT_EQ(attributes.GetNumPccModels(), 1U);
    EXPECT_EQ(attributes.GetActivePccModel(), 7U);  // not checked against the models
    EXPECT_EQ(attributes.GetNumPccClasses(0), 256U);
}

// The model starts with no classes and gets its size raised to 3 afterwards, so whatever is not
// put in below has to come from the defaults: colour 0, visible, no override.
TEST(AuxAttributeReadTest, ClassKeysAndTheirDefaults) {
    PropertyContainer model = ModelContainer(GreyModel(0, "Sparse"));
    Put(model, "Size", std::int32_t{3});
    Put(model, "Shift", std::int32_t{2});
    Put(model, "Mask", std::uint16_t{0x0C});
    PutText(model, "Name1", "One");
    Put(model, "Color1", std::uint32_t{0x111111});
    Put(model, "Show2", false);
    PropertyContainer in;
    in.SetPropertyContainer("PccModelsData/0", model);
    AuxAttributes attributes = ReadFrom(in);
    ASSERT_EQ(attributes.GetNumPccClasses(0), 3U);
    EXPECT_EQ(attributes.GetPccColor(0, 0), 0U);
    EXPECT_TRUE(attributes.GetPccVisible(0, 0));
    EXPECT_EQ(attributes.GetPccName(0, 1), "One");
    EXPECT_FALSE(attributes.GetPccVisible(0, 2));
    EXPECT_FALSE(attributes.GetPccOverride(0, 1));
    // The mask 0x0C leaves 0x04 of the value, and the shift by 2 turns that into class 1. Its
    // colour 0x111111 comes back with 0xFE in the top byte.
    EXPECT_EQ(attributes.GetPointColor(0x04), 0xFE111111U);
}

// Class c has its flag in bit c % 32 of word c / 32. If the entry is absent or has another type,
// all classes are flagged, so a missing entry does not mean the same as eight zero words.
TEST(AuxAttributeReadTest, The4C2cFlagsComeFromTheBitsOfTheModelsContainer) {
    struct Case {
        const char* trace;
        bool present;
        TypeInfo type;
        std::array<std::int32_t, 8> words;
        std::vector<std::uint64_t> flagged;  // classes below 40 that get the flag
    };
    std::vector<std::uint64_t> all(40);
    for (std::uint64_t cls = 0; cls < all.size(); ++cls) {
        all[cls] = cls;
    }
    // A word of 5 has bits 0 and 2 set. Bit 3 of word 1 is class 32 + 3 = 35. The smallest 32-bit
    // integer has just its top bit set, which is class 31, so the sign must not disturb the test
    // of the bits.
    const Case cases[] = {
        {"word 0 is 5", true, kUse4C2cType, {5}, {0, 2}},
        {"a bit of word 1", true, kUse4C2cType, {0, 1 << 3}, {35}},
        {"a negative word", true, kUse4C2cType, {std::int32_t{-0x7FFFFFFF - 1}}, {31}},
        {"absent", false, kUse4C2cType, {}, all},
        {"the wrong number of words", true, TypeInfo::Make<std::int32_t>(4, 0), {}, all},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trace);
        PropertyContainer data = ModelsContainer({GreyModel(40)});
        if (c.present) {
            // The buffer has eight words even when the type announces four, so the type never
            // describes more data than there is.
            data.Set("PccUse4C2c", c.type, c.words.data());
        }
        PropertyContainer in;
        in.SetPropertyContainer("PccModelsData", data);
        const AuxAttributes attributes = ReadFrom(in);
        // Collects the flagged classes into a list, so a failure prints which classes differ and
        // not merely that one does.
        std::vector<std::uint64_t> flagged;
        for (std::uint64_t cls = 0; cls < 40; ++cls) {
            if (attributes.GetPccUse4Reg(0, cls)) {
                flagged.push_back(cls);
            }
        }
        EXPECT_EQ(flagged, c.flagged);
    }
}

TEST(AuxAttributeReadTest, TheDefaultModelTakesThe4C2cBitsToo) {
    PropertyContainer in;
    // The top bit of word 7 belongs to class 7 * 32 + 31 = 255, the very last flag, which would be
    // missed by a loop that stops one word or one bit early.
    const std::array<std::int32_t, 8> words{0, 0, 0, 0, 0, 0, 0, std::int32_t{-0x7FFFFFFF - 1}};
    in.Set("PccModelsData/PccUse4C2c", kUse4C2cType, words.data());
    const AuxAttributes attributes = ReadFrom(in);
    EXPECT_TRUE(attributes.GetPccUse4Reg(0, 255));
    EXPECT_FALSE(attributes.GetPccUse4Reg(0, 254));
    EXPECT_EQ(attributes.GetPointColor4C2c(0x00FF), 0xFE777777U);
    // Class 254 has no flag, so its 4C2c colour is 0, although the class itself exists.
    EXPECT_EQ(attributes.GetPointColor4C2c(0x00FE), 0U);
}

// Stamps are numbered without gaps. TimeStart2 is missing, so TimeStart3 is not looked at and two
// stamps remain. A missing stop does not end the list; it reads as 0.0.
TEST(AuxAttributeReadTest, TimeStampsStopAtTheFirstMissingStart) {
    PropertyContainer in;
    Put(in, "TimeStampData/TimeStart0", 1.0);
    Put(in, "TimeStampData/TimeStart1", 2.0);
    Put(in, "TimeStampData/TimeStop1", 3.0);
    Put(in, "TimeStampData/TimeStart3", 9.0);
    AuxAttributes attributes;
    EXPECT_TRUE(StatusIs(attributes.Read(in), 0, nullptr, kRead));
    EXPECT_EQ(attributes.GetNumTimeStamps(), 2U);
    EXPECT_EQ(attributes.GetTimeStamp(0), std::make_pair(1.0, 0.0));
    EXPECT_EQ(attributes.GetTimeStamp(1), std::make_pair(2.0, 3.0));
    EXPECT_EQ(attributes.GetPointTime(1, 10), 2.0);  // the scale defaults to 0
}

// Everything the keys carry, with the fields they do not carry set too.
AuxAttributes RichSet() {
    PropertyContainer in = ColourGroup(true, 2.0F);
    in.SetPropertyContainer("SetupLUT", SetupTable({{"0", "A"}, {"100", "B"}}));
    // This model takes its class from bits 8 to 11 of a value, unlike a model that uses the low
    // bits, so the mask and the shift must both survive the round trip.
    ModelSpec second;
    second.label = "Second";
    second.mask = 0x0F00;
    second.shift = 8;
    second.classes = {{"Low", 0x010203, true}, {"High", 0x040506, false}};
    in.SetPropertyContainer("PccModelsData", ModelsContainer({GreyModel(3), second}));
    Put(in, "PccActive", std::uint64_t{1});
    Put(in, "TimeStampData/TimeStart0", 1.0);
    Put(in, "TimeStampData/TimeStop0", 2.0);
    Put(in, "TimeStampData/TimeScale0", 0.5);
    AuxAttributes attributes = ReadFrom(in);
    // From here on the fields are set through setters, since Read does not fill them from these
    // keys. Each gets a value other than its default, or the loss of it in a round trip could not
    // be seen.
    attributes.SetSetupVisible(1, false);
    attributes.SetPccOverride(1, 0, true);
    attributes.SetPccUse4Reg(1, 1, false);
    attributes.SetCustomPair(4, 5);
    return attributes;
}

// Reads into a second, fresh object, so everything found in it has come through the container. The
// fields that are not carried must show their defaults there and not the values RichSet gave them.
TEST(AuxAttributeWriteTest, WriteThenReadGivesBackWhatTheKeysCarry) {
    const AuxAttributes original = RichSet();
    PropertyContainer out;
    EXPECT_TRUE(StatusIs(original.Write(out), 0, nullptr, kWrite));
    AuxAttributes back;
    EXPECT_TRUE(StatusIs(back.Read(out), 0, nullptr, kRead));

    EXPECT_TRUE(back.HasRgbeColor());
    EXPECT_EQ(back.GetHdrGain(), 2.0F);
    EXPECT_EQ(back.GetHdrChromaticCorrection(), kWarm);
    EXPECT_TRUE(back.HasNormal());
    EXPECT_EQ(SetupNames(back), (std::vector<std::string>{"0=A", "100=B"}));
    EXPECT_TRUE(back.GetSetupVisible(1));  // setups come back visible
    EXPECT_EQ(back.GetActivePccModel(), 1U);
    EXPECT_EQ(back.GetPccLabels(), (std::vector<String>{"Grey", "Second"}));
    EXPECT_EQ(back.GetPccName(1, 1), "High");
    EXPECT_EQ(back.GetPccColor(1, 1), 0x040506U);
    EXPECT_FALSE(back.GetPccVisible(1, 1));
    EXPECT_FALSE(back.GetPccOverride(1, 0));  // not carried
    EXPECT_TRUE(back.GetPccUse4Reg(1, 1));    // not carried: all set
    // 0x0100 masked with 0x0F00 and shifted down by 8 gives class 1.
    EXPECT_TRUE(back.IsPccClassValue(1, 1, 0x0100));
    EXPECT_EQ(back.GetTimeStamp(0), std::make_pair(1.0, 2.0));
    // The time is the start plus the value times the scale: 1.0 + 4 * 0.5 = 3.0.
    EXPECT_EQ(back.GetPointTime(0, 4), 3.0);
    EXPECT_EQ(CustomPairOf(back), std::make_pair(0U, 0U));
}

// Fixes the exact type of each entry, which a round trip alone would not show, since Read also
// accepts others: the size is written as an unsigned 64-bit number, while tests above supply it as
// a signed 32-bit one.
TEST(AuxAttributeWriteTest, KeysHaveTheirNamesAndTypes) {
    PropertyContainer out;
    RichSet().Write(out);
    const std::vector<std::pair<const char*, TypeInfo>> keys = {
        {"HasRgbeColor", TypeInfo::Make<bool>(0, 0)},
        {"HdrChromaticCorrection", kMatrixType},
        {"HdrGain", TypeInfo::Make<float>(0, 0)},
        {"SetupLUT/100", TypeInfo::Make<String>(0, 0)},
        {"SetupVisible/0", TypeInfo::Make<bool>(0, 0)},
        {"PccActive", TypeInfo::Make<std::uint64_t>(0, 0)},
        {"PccModelsData/1/Size", TypeInfo::Make<std::uint64_t>(0, 0)},
        {"PccModelsData/1/Label", TypeInfo::Make<String>(0, 0)},
        {"PccModelsData/1/Mask", TypeInfo::Make<std::uint16_t>(0, 0)},
        {"PccModelsData/1/Shift", TypeInfo::Make<std::int32_t>(0, 0)},
        {"PccModelsData/1/Name1", TypeInfo::Make<String>(0, 0)},
        {"PccModelsData/1/Color1", TypeInfo::Make<std::uint32_t>(0, 0)},
        {"PccModelsData/1/Show1", TypeInfo::Make<bool>(0, 0)},
        {"TimeStampData/TimeStart0", TypeInfo::Make<double>(0, 0)},
        {"TimeStampData/TimeStop0", TypeInfo::Make<double>(0, 0)},
        {"TimeStampData/TimeScale0", TypeInfo::Make<double>(0, 0)},
    };
    for (const auto& [path, type] : keys) {
        EXPECT_TRUE(out.HasEntry(path, type)) << path;
    }
    // The key ends in the id of the setup, 100, and not in its index, 1. RichSet hid that setup,
    // so the fallback true would reveal a missing entry.
    EXPECT_FALSE(GetOr(out, "SetupVisible/100", true));
    // Model 1 has two classes, so Name1 is its last name and a Name2 would mean one step too many.
    for (const char* never : {"HasNormal", "PccModelsData/PccUse4C2c", "PccModelsData/1/Name2",
                              "TessikPointAttributeSpec"}) {
        EXPECT_FALSE(out.HasEntry(never)) << never;
    }
}

// Write adds to a container and does not clear it first, so the unrelated entry stays and the size
// of 1 shows that nothing was added.
TEST(AuxAttributeWriteTest, OnlyTheGroupsThatHoldSomethingAreWritten) {
    PropertyContainer out;
    PutText(out, "Unrelated", "kept");
    EXPECT_TRUE(StatusIs(AuxAttributes().Write(out), 0, nullptr, kWrite));
    EXPECT_EQ(out.GetSize(), 1U);

    // The gain of 2.0 was read, but the colour group is written for RGBE colours alone, so it does
    // not reach the container.
    AuxAttributes noRgbe = ReadFrom(ColourGroup(false, 2.0F));
    noRgbe.Write(out);
    EXPECT_EQ(out.GetSize(), 1U);
}

// The entry is a double before Write puts a float into it. It must stay a double with the value
// converted; 2.5 is exact in both types, so the comparison can be strict.
TEST(AuxAttributeWriteTest, ExistingEntriesKeepTheirType) {
    PropertyContainer out;
    Put(out, "HdrGain", 0.0);
    ReadFrom(ColourGroup(true, 2.5F)).Write(out);
    EXPECT_TRUE(out.HasEntry("HdrGain", TypeInfo::Make<double>(0, 0)));
    EXPECT_EQ(GetOr(out, "HdrGain", 0.0), 2.5);
}

}  // namespace
}  // namespace Qel::InternalUtils
