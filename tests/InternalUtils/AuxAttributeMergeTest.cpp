/*
 * Merges one AuxAttributes, or a container, into another with Update and checks which fields are
 * taken over. A status of 0 means something changed, and -1 with the text in kNoChanges means
 * nothing that counts did. The fixtures come from BaseKeys: a test alters one field of it, turns
 * it into a set and merges that into an unaltered set. While the counts of models, classes and
 * setups agree, the merge goes field by field and leaves labels, masks and ids alone. A different
 * count replaces all models or the whole setup table.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "AuxAttributesTestSupport.h"
#include "Qel/InternalUtils/AuxAttributes.h"
#include "StatusAssertions.h"

namespace Qel::InternalUtils {
namespace {

using Qel::Testing::StatusIs;
using namespace Testing;

constexpr const char* kUpdate = "Qel::InternalUtils::AuxAttributes::Impl::Update";
// Comes with status -1, so a caller must not take every negative status of Update for a failed
// merge.
constexpr const char* kNoChanges = "No AuxAttributes changes";

// The container behind every merge fixture: RGBE colours, two setups, two models, a time stamp.
struct BaseKeys {
    // The values are chosen to be valid but different from the defaults where a test needs to see
    // a reset, such as the gain, which falls back to 1.0.
    float gain = 2.0F;
    double correction00 = 1.0;
    // Gives the ranges 0 to 99 and 100 to 65535, which the tests of the setup flags rely on.
    std::vector<std::pair<const char*, const char*>> setups = {{"0", "A"}, {"100", "B"}};
    std::vector<ModelSpec> models = {GreyModel(4, "First"), GreyModel(3, "Second")};
    std::uint64_t active = 0;
    double timeStart = 1.0;

    PropertyContainer Container() const {
        PropertyContainer in = WithModels(models, active);
        Put(in, "HasRgbeColor", true);
        Put(in, "HdrGain", gain);
        // Only the first element can differ from the identity, so the default 1.0 gives exactly
        // the identity.
        HdrChromaticMatrix correction = kIdentity;
        correction[0][0] = correction00;
        in.Set("HdrChromaticCorrection", TypeInfo::Make<double>(3, 3), &correction);
        in.SetPropertyContainer("SetupLUT", SetupTable(setups));
        Put(in, "TimeStampData/TimeStart0", timeStart);
        return in;
    }
    // Builds a new set from the keys on each call, so two calls share no state and one can be
    // changed without the other.
    AuxAttributes Set() const { return ReadFrom(Container()); }
};

// Covers a copy as well as the object merged into itself, where source and target are the same.
TEST(AuxAttributeMergeTest, AnIdenticalCopyChangesNothing) {
    AuxAttributes attributes = BaseKeys().Set();
    const AuxAttributes copy = attributes;
    EXPECT_TRUE(StatusIs(attributes.Update(copy), -1, kNoChanges, kUpdate));
    EXPECT_TRUE(StatusIs(attributes.Update(attributes), -1, kNoChanges, kUpdate));
    PropertyContainer before;
    PropertyContainer after;
    // The sets are compared through the keys they write, so this covers the fields that Write
    // carries and no others.
    copy.Write(before);
    attributes.Write(after);
    EXPECT_TRUE(before == after);
}

// The pair is copied although the status says nothing changed. A caller that stops at -1 would
// miss that the object is no longer the same.
TEST(AuxAttributeMergeTest, TheCustomPairIsTakenButIsNoChange) {
    AuxAttributes attributes = BaseKeys().Set();
    AuxAttributes other = attributes;
    other.SetCustomPair(11, 12);
    EXPECT_TRUE(StatusIs(attributes.Update(other), -1, kNoChanges, kUpdate));
    EXPECT_EQ(CustomPairOf(attributes), std::make_pair(11U, 12U));
}

// Each change keeps the counts of models, classes and setups as they are. That matters, because
// another count would replace the models or the setup table and bring the renamed label or the new
// id along.
TEST(AuxAttributeMergeTest, FieldsOutsideTheMergeAreNotTaken) {
    struct Case {
        const char* trace;
        void (*change)(BaseKeys&);
    };
    const Case cases[] = {
        {"chromatic correction", [](BaseKeys& k) { k.correction00 = 0.5; }},
        {"time stamp", [](BaseKeys& k) { k.timeStart = 8.0; }},
        {"model label", [](BaseKeys& k) { k.models[1].label = "Renamed"; }},
        {"model mask", [](BaseKeys& k) { k.models[1].mask = 0x0F; }},
        {"setup name", [](BaseKeys& k) { k.setups[1].second = "Renamed"; }},
        {"setup id", [](BaseKeys& k) { k.setups[1].first = "200"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trace);
        const BaseKeys base;
        BaseKeys changed;
        c.change(changed);
        AuxAttributes attributes = base.Set();
        EXPECT_TRUE(StatusIs(attributes.Update(changed.Set()), -1, kNoChanges, kUpdate));
        PropertyContainer before;
        PropertyContainer after;
        // Writes a newly built base set as the reference, as the set under test has already been
        // through Update.
        base.Set().Write(before);
        attributes.Write(after);
        EXPECT_TRUE(before == after);
    }
}

// The source also has a new label, which must stay behind even though the same model has a class
// colour that is taken.
TEST(AuxAttributeMergeTest, OneDifferentClassColourIsTakenAlone) {
    BaseKeys changed;
    changed.models[1].classes[2].color = 0x123456;
    changed.models[1].label = "NotTaken";
    AuxAttributes attributes = BaseKeys().Set();
    EXPECT_TRUE(StatusIs(attributes.Update(changed.Set()), 0, nullptr, kUpdate));
    EXPECT_EQ(attributes.GetPccColor(1, 2), 0x123456U);
    EXPECT_EQ(attributes.GetPccColor(1, 1), 0x777777U);
    EXPECT_EQ(attributes.GetPccLabels(), (std::vector<String>{"First", "Second"}));
}

TEST(AuxAttributeMergeTest, EveryPerClassFieldIsMerged) {
    AuxAttributes attributes = BaseKeys().Set();
    // Starts as a copy, so the setters below make the only differences between the two sets.
    AuxAttributes other = attributes;
    other.SetPccVisible(0, 1, false);
    other.SetPccOverride(0, 2, true);
    other.SetPccName(1, 0, "Named");
    other.SetPccUse4Reg(1, 2, false);
    // A class setter can also select the model it is given, so the active index goes back to 0.
    // Otherwise the change of model could account for the status 0.
    other.SetActivePccModel(0);
    EXPECT_TRUE(StatusIs(attributes.Update(other), 0, nullptr, kUpdate));
    EXPECT_FALSE(attributes.GetPccVisible(0, 1));
    EXPECT_TRUE(attributes.GetPccOverride(0, 2));
    EXPECT_EQ(attributes.GetPccName(1, 0), "Named");
    EXPECT_FALSE(attributes.GetPccUse4Reg(1, 2));
}

// One count that differs is enough for all models to be taken. In the second case just model 0 has
// another size, yet the new label of model 1 comes along, which the merge class by class would
// have left out.
TEST(AuxAttributeMergeTest, DifferentModelCountsOrClassCountsTakeAllModels) {
    struct Case {
        const char* trace;
        void (*change)(BaseKeys&);
    };
    const Case cases[] = {
        {"one model more", [](BaseKeys& k) { k.models.push_back(GreyModel(2, "Third")); }},
        {"one class more",
         [](BaseKeys& k) {
             k.models[0] = GreyModel(5, "Wider");
             k.models[1].label = "AlsoTaken";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trace);
        BaseKeys changed;
        c.change(changed);
        const AuxAttributes other = changed.Set();
        AuxAttributes attributes = BaseKeys().Set();
        EXPECT_TRUE(StatusIs(attributes.Update(other), 0, nullptr, kUpdate));
        EXPECT_EQ(attributes.GetPccLabels(), other.GetPccLabels());
        EXPECT_EQ(attributes.GetNumPccClasses(0), other.GetNumPccClasses(0));
    }
}

// Two independent fields change at once, so finding the first difference must not end the merge
// before the second one is taken.
TEST(AuxAttributeMergeTest, GainAndActiveModelAreTaken) {
    BaseKeys changed;
    changed.gain = 0.5F;
    changed.active = 1;
    AuxAttributes attributes = BaseKeys().Set();
    EXPECT_TRUE(StatusIs(attributes.Update(changed.Set()), 0, nullptr, kUpdate));
    EXPECT_EQ(attributes.GetHdrGain(), 0.5F);
    EXPECT_EQ(attributes.GetActivePccModel(), 1U);
}

// NaN does not compare equal to itself, so two sets with the same NaN gain still differ, and
// repeating the merge reports a change each time.
TEST(AuxAttributeMergeTest, ANaNGainAlwaysCountsAsAChange) {
    BaseKeys nan;
    nan.gain = std::numeric_limits<float>::quiet_NaN();
    AuxAttributes attributes = nan.Set();
    EXPECT_TRUE(StatusIs(attributes.Update(nan.Set()), 0, nullptr, kUpdate));
    EXPECT_TRUE(std::isnan(attributes.GetHdrGain()));
}

// Hiding setup 0 hides the values 0 to 99, so value 99 shows that the value flags came along with
// the flag of the setup.
TEST(AuxAttributeMergeTest, SetupFlagsAreTakenWithTheValueFlags) {
    AuxAttributes attributes = BaseKeys().Set();
    AuxAttributes other = attributes;
    other.SetSetupVisible(0, false);
    EXPECT_TRUE(StatusIs(attributes.Update(other), 0, nullptr, kUpdate));
    EXPECT_FALSE(attributes.GetSetupVisible(0));
    EXPECT_FALSE(attributes.GetValueVisible(99));

    // Both sets now have value 99 hidden. Showing this single value in the source is enough for
    // the next merge to report a change.
    other.SetValueVisible(99, true);
    EXPECT_TRUE(StatusIs(attributes.Update(other), 0, nullptr, kUpdate));
    EXPECT_TRUE(attributes.GetValueVisible(99));
}

TEST(AuxAttributeMergeTest, ADifferentSetupCountTakesTheWholeTable) {
    struct Case {
        const char* trace;
        std::vector<std::pair<const char*, const char*>> setups;
        std::vector<std::pair<std::uint32_t, std::uint32_t>> ranges;
    };
    // A range ends where the next setup begins. The last one runs to 65536 after wide ranges,
    // while a setup on its own is one value wide, so 7 ends at 8.
    const Case cases[] = {
        {"more setups", {{"0", "X"}, {"10", "Y"}, {"20", "Z"}}, {{0, 10}, {10, 20}, {20, 65536}}},
        {"fewer setups", {{"7", "X"}}, {{7, 8}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trace);
        BaseKeys changed;
        changed.setups = c.setups;
        AuxAttributes attributes = BaseKeys().Set();
        // Asking for the ranges before the merge matters: if Update kept what was worked out here,
        // the old ranges would be returned further down.
        ASSERT_EQ(attributes.GetSetupRanges().size(), 2U);  // fills the cache
        EXPECT_TRUE(StatusIs(attributes.Update(changed.Set()), 0, nullptr, kUpdate));
        const std::vector<SetupRange>& ranges = attributes.GetSetupRanges();
        ASSERT_EQ(ranges.size(), c.ranges.size());
        for (std::size_t i = 0; i < ranges.size(); ++i) {
            EXPECT_EQ(ranges[i].name, c.setups[i].second);
            EXPECT_EQ(std::make_pair(ranges[i].first, ranges[i].end), c.ranges[i]);
        }
    }
}

// Read answers such a container with -1, but Update treats it as a set of defaults and merges
// that, so models, setups, gain and flags are all reset and the status is 0.
TEST(AuxAttributeMergeTest, AContainerWithoutGroupsResetsToTheDefaults) {
    AuxAttributes attributes = BaseKeys().Set();
    attributes.SetValueVisible(5000, false);
    attributes.SetSetupVisible(0, false);
    PropertyContainer in;
    PutText(in, "TessikPointAttributeSpec", "Position");
    EXPECT_TRUE(StatusIs(attributes.Update(in), 0, nullptr, kUpdate));
    EXPECT_FALSE(attributes.HasPccModels());
    EXPECT_FALSE(attributes.HasSetups());
    EXPECT_EQ(attributes.GetActivePccModel(), 0U);
    EXPECT_EQ(attributes.GetHdrGain(), 1.0F);
    // Value 0 was hidden through its setup and 5000 directly, while 65535 is the last value there
    // is.
    for (const std::uint64_t value : {0, 5000, 65535}) {
        EXPECT_TRUE(attributes.GetValueVisible(value)) << value;
    }
    // Not merged at all.
    EXPECT_TRUE(attributes.HasRgbeColor());
    EXPECT_TRUE(attributes.HasTimeStamps());
}

// The overload that takes a container must reach the same verdict as the one that takes a set, so
// reading equal keys again is no change.
TEST(AuxAttributeMergeTest, AContainerWithTheSameKeysChangesNothing) {
    AuxAttributes attributes = BaseKeys().Set();
    EXPECT_TRUE(StatusIs(attributes.Update(BaseKeys().Container()), -1, kNoChanges, kUpdate));
}

}  // namespace
}  // namespace Qel::InternalUtils
