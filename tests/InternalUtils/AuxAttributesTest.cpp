/*
 * Checks how AuxAttributes turns classification models, setups and time stamps into colours,
 * names, visibility and times. Past the defaults, the tests build a PropertyContainer with the
 * support helpers, read it into a fresh object and compare what the queries give. The active model
 * masks and shifts a 16-bit point value to a class index, and that class supplies colour and name.
 * The active model index is state that even some const queries move, so the test of those queries
 * gives each one its own copy.
 */
#include "Qel/InternalUtils/AuxAttributes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "AuxAttributesTestSupport.h"
#include "StatusAssertions.h"

namespace Qel::InternalUtils {
namespace {

using Qel::Testing::StatusIs;
using namespace Testing;

// One past the largest 16-bit point value. Loops up to it count in 32 bits, because a
// std::uint16_t counter would wrap from 65535 to 0 and never reach the bound.
constexpr std::uint32_t kNumValues = 65536;

// Colour and visibility are separate: without a model a point has colour 0, yet its value still
// counts as visible. Lookups of setup 0 or time stamp 0 in the empty set give false or zeros.
TEST(AuxAttributesDefaultsTest, ADefaultSetColoursNothingAndShowsEveryValue) {
    const AuxAttributes attributes;
    EXPECT_FALSE(attributes.HasRgbeColor());
    EXPECT_FALSE(attributes.HasNormal());
    EXPECT_EQ(attributes.GetHdrGain(), 1.0F);
    EXPECT_EQ(attributes.GetHdrChromaticCorrection(), kIdentity);
    EXPECT_FALSE(attributes.HasPccModels());
    EXPECT_FALSE(attributes.HasSetups());
    EXPECT_FALSE(attributes.HasTimeStamps());
    EXPECT_TRUE(attributes.GetActivePccLabel().IsEmpty());
    EXPECT_FALSE(attributes.GetSetupVisible(0));
    EXPECT_EQ(attributes.GetTimeRange(), std::make_pair(0.0, 0.0));
    EXPECT_EQ(attributes.GetPointTime(0, 123), 0.0);
    EXPECT_EQ(attributes.GetTimeStamp(0), std::make_pair(0.0, 0.0));
    for (std::uint32_t value = 0; value < kNumValues; ++value) {
        const auto point = static_cast<std::uint16_t>(value);
        ASSERT_EQ(attributes.GetPointColor(point), 0U) << value;
        ASSERT_EQ(attributes.GetPointColor4C2c(point), 0U) << value;
        ASSERT_TRUE(attributes.GetValueVisible(value)) << value;
    }
    // Beyond the per-point values every value counts as visible.
    EXPECT_TRUE(attributes.GetValueVisible(kNumValues));
    EXPECT_EQ(CustomPairOf(attributes), std::make_pair(0U, 0U));
}

// The default model has 256 classes but colours all 65536 values, so values above 255 must fall
// onto one of those classes too. 0xFE777777 is the class colour 0x777777 under the top byte 0xFE
// of a class without override.
TEST(AuxAttributesDefaultsTest, TheDefaultModelColoursEveryValueGrey) {
    AuxAttributes attributes;
    EXPECT_TRUE(StatusIs(attributes.InitDefaultPccModel0(), 0, nullptr,
                         "Qel::InternalUtils::AuxAttributes::Impl::InitDefaultPccModel0"));
    EXPECT_EQ(attributes.GetNumPccModels(), 1U);
    EXPECT_EQ(attributes.GetNumPccClasses(0), 256U);
    EXPECT_TRUE(attributes.GetActivePccLabel().IsEmpty());
    EXPECT_FALSE(attributes.HasPccNames());
    for (std::uint32_t value = 0; value < kNumValues; ++value) {
        const auto point = static_cast<std::uint16_t>(value);
        ASSERT_EQ(attributes.GetPointColor(point), 0xFE777777U) << value;
        ASSERT_EQ(attributes.GetPointColor4C2c(point), 0xFE777777U) << value;
    }
}

TEST(AuxAttributesDefaultsTest, TheDefaultModelReplacesAllModelsButKeepsTheActiveIndex) {
    AuxAttributes attributes = ReadFrom(WithModels({GreyModel(4, "A"), GreyModel(4, "B")}, 1));
    ASSERT_EQ(attributes.GetNumPccModels(), 2U);
    attributes.InitDefaultPccModel0();
    EXPECT_EQ(attributes.GetNumPccModels(), 1U);
    EXPECT_EQ(attributes.GetActivePccModel(), 1U);
    EXPECT_EQ(attributes.GetPointColor(0), 0U);  // the active index now lies beyond the models
}

TEST(AuxAttributesDefaultsTest, EveryResultNamesTheAttributeSource) {
    AuxAttributes attributes;
    PropertyContainer out;
    // The initialisers run from left to right, so Read sees out empty and Update sees it as Write
    // left it. Only the file name is compared, so a call may fail and still meet this test.
    const Status results[] = {attributes.InitDefaultPccModel0(),
                              attributes.Read(out),
                              attributes.Write(out),
                              attributes.Update(out),
                              attributes.SetActivePccModel(9),
                              attributes.SetHdrGain(1.0F),
                              attributes.UpdateClassColors(out)};
    for (const Status& result : results) {
        SCOPED_TRACE(result.GetFunction());
        EXPECT_STREQ(result.GetFileName(), "AuxAttributes.cpp");
    }
}

// Four classes on the low byte: an override class, a class hidden from the 4C2c colouring, a
// hidden class that the 4C2c colouring shows, and one whose stored colour has a top byte.
AuxAttributes FourClassSet() {
    ModelSpec spec;
    spec.label = "Classes";
    spec.classes = {{"Ground", 0x123456, true},
                    {"Vegetation", 0xAB00CD, true},
                    {"Hidden", 0x00FF00, false},
                    {"Roof", 0xFFFFFFFF, true}};
    PropertyContainer in = WithModels({spec});
    // One bit per class with class 0 lowest: 0b1101 sets classes 0, 2 and 3 and clears class 1, so
    // Vegetation gets no 4C2c colour.
    const std::array<std::int32_t, 8> use4C2c{0b1101};
    PropertyContainer* models = nullptr;
    // Get hands out a pointer to the container held inside in, so the Set below changes in itself.
    // This has to come before ReadFrom, which builds the attributes from in as it then stands.
    in.Get("PccModelsData", models);
    models->Set("PccUse4C2c", TypeInfo::Make<std::int32_t>(8, 0), use4C2c.data());
    AuxAttributes attributes = ReadFrom(in);
    attributes.SetPccOverride(0, 0, true);
    return attributes;
}

TEST(AuxAttributesColouringTest, PointColoursFollowTheClassOfTheValue) {
    struct Case {
        std::uint16_t value;
        std::uint32_t color;
        std::uint32_t color4C2c;
        const char* className;
    };
    // The low byte is the class index: 0x0100 & 0x00FF is 0 and gives Ground, while 0xFFFF gives
    // 255, past the last class 3. The override on class 0 shows as the top byte 0xFF in place of
    // 0xFE.
    const Case cases[] = {
        {0x0000, 0xFF123456, 0xFF123456, "Ground"},  // override class
        {0x0100, 0xFF123456, 0xFF123456, "Ground"},  // bits outside the mask do not count
        {0x0001, 0xFEAB00CD, 0, "Vegetation"},
        {0x0002, 0, 0xFE00FF00, ""},               // the name follows the visible flag only
        {0x0003, 0xFEFFFFFF, 0xFEFFFFFF, "Roof"},  // only the low 24 bits are the colour
        {0x0004, 0, 0, ""},                        // beyond the last class
        {0xFFFF, 0, 0, ""},
    };
    const AuxAttributes attributes = FourClassSet();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(attributes.GetPointColor(c.value), c.color);
        EXPECT_EQ(attributes.GetPointColor4C2c(c.value), c.color4C2c);
        EXPECT_STREQ(attributes.GetPointClassName(c.value).GetCStr(), c.className);
    }
}

TEST(AuxAttributesColouringTest, MaskAndShiftSelectTheClass) {
    ModelSpec spec = GreyModel(16);
    // The class is (value & 0x0F00) >> 8: both 0x03FF and 0xF3AB leave 0x0300, which shifts down
    // to 3.
    spec.mask = 0x0F00;
    spec.shift = 8;
    spec.classes[3] = {"Three", 0x030303, true};
    AuxAttributes attributes = ReadFrom(WithModels({GreyModel(2, "Other"), spec}, 1));
    EXPECT_EQ(attributes.GetPointColor(0x03FF), 0xFE030303U);
    EXPECT_STREQ(attributes.GetPointClassName(0xF3AB).GetCStr(), "Three");
    EXPECT_TRUE(attributes.IsPccClassValue(1, 3, 0x03FF));
    EXPECT_FALSE(attributes.IsPccClassValue(1, 4, 0x03FF));
    // Model 0 has only two classes, yet this holds: its mask takes 0xFF out of 0x03FF, and the
    // query compares index numbers without asking whether such a class exists. A model index past
    // the end gives false even for class 0 and value 0.
    EXPECT_TRUE(attributes.IsPccClassValue(0, 0xFF, 0x03FF));
    EXPECT_FALSE(attributes.IsPccClassValue(2, 0, 0));
    EXPECT_EQ(attributes.GetActivePccModel(), 1U);  // the class test activates nothing
}

TEST(AuxAttributesColouringTest, AShiftPastTheValueBitsGivesClassZero) {
    ModelSpec spec = GreyModel(2);
    spec.classes[0] = {"Zero", 0x000010, true};
    // C++ leaves a shift by a negative count, or by the operand width or more, undefined, so such
    // counts need a defined answer. If the shift were skipped, 0x00FF would pick class 255, which
    // this two-class model lacks, and the colour would be 0.
    for (const std::int32_t shift : {16, 40, 64, 100, -1}) {
        SCOPED_TRACE(shift);
        spec.shift = shift;
        const AuxAttributes attributes = ReadFrom(WithModels({spec}));
        EXPECT_EQ(attributes.GetPointColor(0x00FF), 0xFE000010U);
        EXPECT_STREQ(attributes.GetPointClassName(0x00FF).GetCStr(), "Zero");
        EXPECT_TRUE(attributes.IsPccClassValue(0, 0, 0x00FF));
    }
}

TEST(AuxAttributesColouringTest, AnActiveIndexBeyondTheModelsColoursNothing) {
    // Read keeps the active index 3 although there are two models, so the range check falls to the
    // queries.
    const AuxAttributes attributes = ReadFrom(WithModels({GreyModel(4), GreyModel(4)}, 3));
    EXPECT_EQ(attributes.GetActivePccModel(), 3U);
    EXPECT_EQ(attributes.GetPointColor(1), 0U);
    EXPECT_EQ(attributes.GetPointColor4C2c(1), 0U);
    EXPECT_TRUE(attributes.GetPointClassName(1).IsEmpty());
    EXPECT_TRUE(attributes.GetActivePccLabel().IsEmpty());
}

// GetPccVisible moves the active index as soon as the model is valid, even for class 999, whereas
// GetPccColor and GetPccName need a valid class as well. Asking for the labels leaves the index at
// 0.
TEST(AuxAttributesClassQueryTest, ValidModelQueriesActivateTheModel) {
    ModelSpec second = GreyModel(4, "Second");
    second.classes[2] = {"Two", 0xABCDEF, false};
    const AuxAttributes attributes = ReadFrom(WithModels({GreyModel(4, "First"), second}));
    EXPECT_EQ(attributes.GetPccLabels(), (std::vector<String>{"First", "Second"}));
    EXPECT_TRUE(attributes.HasPccNames());

    // For rows whose lambda holds a comparison, a true answer means that the expected colour, name
    // or count came back.
    struct Case {
        const char* query;
        bool answer;
        std::uint64_t activeAfter;
    };
    // Each case starts with model 0 active and asks about model 1 or an invalid one.
    const std::vector<std::pair<Case, bool (*)(const AuxAttributes&)>> cases = {
        {{"GetPccVisible(1, 999)", false, 1},
         [](const AuxAttributes& a) { return a.GetPccVisible(1, 999); }},
        {{"GetPccOverride(1, 0)", false, 1},
         [](const AuxAttributes& a) { return a.GetPccOverride(1, 0); }},
        {{"GetPccUse4Reg(1, 2)", true, 1},
         [](const AuxAttributes& a) { return a.GetPccUse4Reg(1, 2); }},
        {{"GetPccVisible(2, 0)", false, 0},
         [](const AuxAttributes& a) { return a.GetPccVisible(2, 0); }},
        {{"GetPccColor(1, 2)", true, 1},
         [](const AuxAttributes& a) { return a.GetPccColor(1, 2) == 0xABCDEF; }},
        {{"GetPccColor(1, 999)", true, 0},
         [](const AuxAttributes& a) { return a.GetPccColor(1, 999) == 0; }},
        {{"GetPccName(1, 2)", true, 1},
         [](const AuxAttributes& a) { return a.GetPccName(1, 2) == "Two"; }},
        {{"GetPccName(1, 999)", true, 0},
         [](const AuxAttributes& a) { return a.GetPccName(1, 999).IsEmpty(); }},
        {{"GetNumPccClasses(1)", true, 1},
         [](const AuxAttributes& a) { return a.GetNumPccClasses(1) == 4; }},
        {{"GetNumPccClasses(5)", true, 0},
         [](const AuxAttributes& a) { return a.GetNumPccClasses(5) == 0; }},
    };
    for (const auto& [c, query] : cases) {
        SCOPED_TRACE(c.query);
        AuxAttributes copy = attributes;
        ASSERT_EQ(copy.GetActivePccModel(), 0U);
        EXPECT_EQ(query(copy), c.answer);
        EXPECT_EQ(copy.GetActivePccModel(), c.activeAfter);
    }
}

TEST(AuxAttributesCopyTest, CopiesShareNothing) {
    AuxAttributes original = FourClassSet();
    original.SetCustomPair(1, 2);
    AuxAttributes copy(original);
    copy.SetPccColor(0, 1, 0x010101);
    copy.SetPccName(0, 1, "Renamed");
    copy.SetValueVisible(7, false);
    EXPECT_EQ(original.GetPccColor(0, 1), 0xAB00CDU);
    EXPECT_EQ(original.GetPccName(0, 1), "Vegetation");
    EXPECT_TRUE(original.GetValueVisible(7));

    // Now the direction turns: copy changes after assigned was taken from it, and assigned must
    // keep the earlier colour.
    AuxAttributes assigned;
    assigned = copy;
    copy.SetPccColor(0, 1, 0x020202);
    EXPECT_EQ(assigned.GetPccColor(0, 1), 0x010101U);
    EXPECT_FALSE(assigned.GetValueVisible(7));
    EXPECT_EQ(CustomPairOf(assigned), std::make_pair(1U, 2U));

    AuxAttributes& self = assigned;
    // An assignment that dropped its own data before copying would lose the colour checked below.
    assigned = self;
    EXPECT_EQ(assigned.GetPccColor(0, 1), 0x010101U);
}

TEST(AuxAttributesSetupTest, RangesRunToTheNextSetupOrFollowTheOneBefore) {
    struct Case {
        const char* trace;
        std::vector<std::pair<const char*, const char*>> setups;
        std::vector<std::pair<std::uint32_t, std::uint32_t>> ranges;
        std::vector<bool> single;
    };
    // A range is half-open and ends where the next setup starts. The last setup has no next one:
    // alone or after a single-value range it takes one value, as 12 gives {12, 13}; after a wide
    // range it runs to 65536, as 100 does behind {0, 100}.
    const Case cases[] = {
        {"single values",
         {{"10", "A"}, {"11", "B"}, {"12", "C"}},
         {{10, 11}, {11, 12}, {12, 13}},
         {true, true, true}},
        {"wide ranges", {{"0", "A"}, {"100", "B"}}, {{0, 100}, {100, 65536}}, {false, false}},
        {"only setup", {{"5", "A"}}, {{5, 6}}, {true}},
        {"wide before single",
         {{"0", "A"}, {"1", "B"}, {"100", "C"}},
         {{0, 1}, {1, 100}, {100, 65536}},
         {true, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trace);
        const AuxAttributes attributes = WithSetups(c.setups);
        const std::vector<SetupRange>& ranges = attributes.GetSetupRanges();
        ASSERT_EQ(ranges.size(), c.ranges.size());
        for (std::size_t i = 0; i < ranges.size(); ++i) {
            EXPECT_EQ(ranges[i].name, c.setups[i].second);
            EXPECT_EQ(std::make_pair(ranges[i].first, ranges[i].end), c.ranges[i]);
            EXPECT_EQ(ranges[i].single, c.single[i]);
        }
    }
}

// GetSetupVisible compares the values of the range with the setup's own flag, and one value that
// differs turns the answer round. SetSetupVisible sets the flag and the values together, so right
// after it they agree.
TEST(AuxAttributesSetupTest, SetupVisibilityLooksAtTheValuesOfItsRange) {
    AuxAttributes attributes = WithSetups({{"0", "A"}, {"10", "B"}, {"20", "C"}});
    EXPECT_TRUE(attributes.GetSetupVisible(1));
    attributes.SetValueVisible(15, false);
    EXPECT_FALSE(attributes.GetSetupVisible(1));  // a visible setup with one hidden value
    attributes.SetSetupVisible(0, false);
    EXPECT_FALSE(attributes.GetSetupVisible(0));
    attributes.SetValueVisible(9, true);
    EXPECT_TRUE(attributes.GetSetupVisible(0));  // a hidden setup with one visible value
    EXPECT_FALSE(attributes.GetSetupVisible(3));
}

TEST(AuxAttributesSetupTest, SetupIdsBeyondThePointValuesStayInsideTheFlags) {
    // Setup 0 spans 65535 up to 70000, but point values end at 65535, so hiding it may touch just
    // that one value. Setup 1 lies wholly past them, and hiding it still succeeds through its own
    // flag.
    AuxAttributes attributes = WithSetups({{"65535", "Last"}, {"70000", "Beyond"}});
    const std::vector<SetupRange>& ranges = attributes.GetSetupRanges();
    ASSERT_EQ(ranges.size(), 2U);
    EXPECT_EQ(ranges[1].first, 70000U);
    EXPECT_TRUE(attributes.SetSetupVisible(1, false));
    EXPECT_FALSE(attributes.GetSetupVisible(1));  // no value of its range exists to differ
    EXPECT_TRUE(attributes.SetSetupVisible(0, false));
    EXPECT_FALSE(attributes.GetValueVisible(65535));
    EXPECT_TRUE(attributes.GetValueVisible(65534));
}

TEST(AuxAttributesTimeTest, TimesComeFromTheEntryOfTheIndex) {
    PropertyContainer in;
    Put(in, "TimeStampData/TimeStart0", 5.0);
    Put(in, "TimeStampData/TimeStop0", 6.0);
    Put(in, "TimeStampData/TimeScale0", 0.5);
    Put(in, "TimeStampData/TimeStart1", 7.0);
    Put(in, "TimeStampData/TimeStop1", 9.0);
    Put(in, "TimeStampData/TimeScale1", 0.25);
    const AuxAttributes attributes = ReadFrom(in);
    EXPECT_EQ(attributes.GetNumTimeStamps(), 2U);
    // The range begins as {0, 0} and only widens, so the starts 5 and 7 leave the lower end at 0
    // and the stop 9 becomes the upper end.
    EXPECT_EQ(attributes.GetTimeRange(), std::make_pair(0.0, 9.0));
    EXPECT_EQ(attributes.GetTimeStamp(1), std::make_pair(7.0, 9.0));
    EXPECT_EQ(attributes.GetTimeStamp(2), std::make_pair(0.0, 0.0));
    // A point time is index * scale + start, here 4 * 0.5 + 5. The largest 32-bit index below must
    // be multiplied in double; its product 1073741823.75 is exact there, so a plain comparison
    // works.
    EXPECT_EQ(attributes.GetPointTime(0, 4), 7.0);
    EXPECT_EQ(attributes.GetPointTime(1, 0xFFFFFFFF), 0xFFFFFFFF * 0.25 + 7.0);
    EXPECT_EQ(attributes.GetPointTime(2, 4), 0.0);
}

TEST(AuxAttributesTimeTest, TheRangeWidensOnlyBeyondZero) {
    PropertyContainer in;
    // The start -3 lowers the range, while the stop -1 does not exceed the initial 0, which
    // therefore stays as the upper end.
    Put(in, "TimeStampData/TimeStart0", -3.0);
    Put(in, "TimeStampData/TimeStop0", -1.0);
    const AuxAttributes attributes = ReadFrom(in);
    EXPECT_EQ(attributes.GetTimeRange(), std::make_pair(-3.0, 0.0));
}

}  // namespace
}  // namespace Qel::InternalUtils
