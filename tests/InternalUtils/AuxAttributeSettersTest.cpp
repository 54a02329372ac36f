/*
 * Checks the setters of AuxAttributes and the three updates that take class keys from a container.
 * The setters answer with a bool or a Status, and a refused call leaves the value it was meant to
 * change as it was. Some class setters select the model they are given before they look at the
 * class, so the active model can change even when the call is refused. The class updates work on
 * the active model, so a test has to select that model first and again after using such a setter.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "AuxAttributesTestSupport.h"
#include "Qel/InternalUtils/AuxAttributes.h"
#include "StatusAssertions.h"

namespace Qel::InternalUtils {
namespace {

using Qel::Testing::StatusIs;
using namespace Testing;

constexpr const char* kSetActive = "Qel::InternalUtils::AuxAttributes::SetActivePccModel";
constexpr const char* kSetHdrGain = "Qel::InternalUtils::AuxAttributes::SetHdrGain";

// The models have four and three classes, so class 3 exists in model 0 but not in model 1. No
// active index is given, and the tests start from model 0.
AuxAttributes TwoModels() {
    return ReadFrom(WithModels({GreyModel(4, "First"), GreyModel(3, "Second")}));
}

// Index 2 is the first one beyond the two models. The refusal must keep the earlier choice of 1
// and not fall back to 0.
TEST(AuxAttributeSettersTest, TheActiveModelMustExist) {
    AuxAttributes attributes = TwoModels();
    EXPECT_TRUE(StatusIs(attributes.SetActivePccModel(1), 0, nullptr, kSetActive));
    EXPECT_EQ(attributes.GetActivePccModel(), 1U);
    EXPECT_TRUE(
        StatusIs(attributes.SetActivePccModel(2), -1, "PCC model index out of range", kSetActive));
    EXPECT_EQ(attributes.GetActivePccModel(), 1U);
}

// Negative zero is accepted because it compares equal to zero. NaN is refused, although a check
// for gain < 0 would let it through, since every ordering comparison with NaN is false.
TEST(AuxAttributeSettersTest, TheHdrGainNeedsRgbeColoursAndNoNegativeValue) {
    struct Case {
        bool rgbe;
        float gain;
        bool accepted;
    };
    const Case cases[] = {
        {true, 0.0F, true},
        {true, -0.0F, true},
        {true, 3.5F, true},
        {true, -0.5F, false},
        {true, std::numeric_limits<float>::quiet_NaN(), false},
        {true, -std::numeric_limits<float>::infinity(), false},
        {false, 1.5F, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.gain) + (c.rgbe ? " rgbe" : " plain"));
        PropertyContainer in;
        Put(in, "HasRgbeColor", c.rgbe);
        // Read takes the gain with or without RGBE colours, so each case starts from 2.0, a value
        // no case tries to set, and a refused call has to leave it there.
        Put(in, "HdrGain", 2.0F);
        AuxAttributes attributes = ReadFrom(in);
        const Status result = attributes.SetHdrGain(c.gain);
        if (c.accepted) {
            EXPECT_TRUE(StatusIs(result, 0, nullptr, kSetHdrGain));
            EXPECT_EQ(attributes.GetHdrGain(), c.gain);
        } else {
            EXPECT_TRUE(StatusIs(result, -1, "HDR Gain setting failed", kSetHdrGain));
            EXPECT_EQ(attributes.GetHdrGain(), 2.0F);
        }
    }
}

// Each row pairs a setter with a check that is true for the new value and false for the value a
// grey model starts with. The same steps then run for all five fields.
TEST(AuxAttributeSettersTest, ClassSettersRefuseIndicesOutOfRange) {
    struct Case {
        const char* trace;
        bool (*set)(AuxAttributes&, std::uint64_t model, std::uint64_t cls);
        bool (*check)(const AuxAttributes&, std::uint64_t model, std::uint64_t cls);
        // True for setters that select the model before checking the class. With a valid model and
        // a class out of range they return false but have already changed the active model.
        bool activatesOnRefusedClass;
    };
    const Case cases[] = {
        {"colour", [](AuxAttributes& a, auto m, auto c) { return a.SetPccColor(m, c, 0xABC); },
         [](const AuxAttributes& a, auto m, auto c) { return a.GetPccColor(m, c) == 0xABC; },
         false},
        {"name", [](AuxAttributes& a, auto m, auto c) { return a.SetPccName(m, c, "New"); },
         [](const AuxAttributes& a, auto m, auto c) { return a.GetPccName(m, c) == "New"; }, false},
        {"visible", [](AuxAttributes& a, auto m, auto c) { return a.SetPccVisible(m, c, false); },
         [](const AuxAttributes& a, auto m, auto c) { return !a.GetPccVisible(m, c); }, true},
        {"override", [](AuxAttributes& a, auto m, auto c) { return a.SetPccOverride(m, c, true); },
         [](const AuxAttributes& a, auto m, auto c) { return a.GetPccOverride(m, c); }, true},
        {"4C2c", [](AuxAttributes& a, auto m, auto c) { return a.SetPccUse4Reg(m, c, false); },
         [](const AuxAttributes& a, auto m, auto c) { return !a.GetPccUse4Reg(m, c); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trace);
        AuxAttributes attributes = TwoModels();
        // There is no model 2, so the active model stays 0 for all five setters, including those
        // that select a model.
        EXPECT_FALSE(c.set(attributes, 2, 0));
        EXPECT_EQ(attributes.GetActivePccModel(), 0U);
        EXPECT_FALSE(c.set(attributes, 1, 3));  // model 1 has three classes
        EXPECT_EQ(attributes.GetActivePccModel(), c.activatesOnRefusedClass ? 1U : 0U);

        AuxAttributes fresh = TwoModels();
        EXPECT_TRUE(c.set(fresh, 1, 2));
        AuxAttributes probe = fresh;
        EXPECT_TRUE(c.check(probe, 1, 2));
        // Class 2 exists in model 0 as well, so this shows that the setter went by the model index
        // and did not write to the active model.
        EXPECT_FALSE(c.check(probe, 0, 2));
    }
}

// Values have 16 bits, so 65535 is the last one with a flag. Asking beyond it gives true, which
// means the getter alone cannot tell whether the refused call did anything.
TEST(AuxAttributeSettersTest, ValueFlagsStopAtTheLastPointValue) {
    AuxAttributes attributes;
    EXPECT_TRUE(attributes.SetValueVisible(65535, false));
    EXPECT_FALSE(attributes.GetValueVisible(65535));
    EXPECT_FALSE(attributes.SetValueVisible(65536, false));
    EXPECT_TRUE(attributes.GetValueVisible(65536));
}

// The flag of a setup is spread over the flags of its values: hiding setup 1 hides 100 to 65535,
// and 99 still belongs to setup 0.
TEST(AuxAttributeSettersTest, ASetupFlagCoversEveryValueOfItsRange) {
    AuxAttributes attributes = WithSetups({{"0", "A"}, {"100", "B"}});
    EXPECT_TRUE(attributes.SetSetupVisible(1, false));
    EXPECT_TRUE(attributes.GetValueVisible(99));
    for (std::uint64_t value = 100; value < 65536; ++value) {
        // An ASSERT ends the test at the first wrong value, where an EXPECT could print tens of
        // thousands of failures.
        ASSERT_FALSE(attributes.GetValueVisible(value)) << value;
    }
    EXPECT_FALSE(attributes.GetSetupVisible(1));
    EXPECT_TRUE(attributes.GetSetupVisible(0));
    EXPECT_FALSE(attributes.SetSetupVisible(2, false));
}

// The last setup's range is one value wide after single-value setups, and the rest otherwise.
TEST(AuxAttributeSettersTest, ASetupFlagTouchesNoValueOutsideItsRange) {
    struct Case {
        const char* trace;
        std::vector<std::pair<const char*, const char*>> setups;
        std::uint64_t setup;
        std::uint64_t first;
        std::uint64_t end;
    };
    // After 10 and 11, each one value wide, the last setup is taken to be one wide too, so 12 ends
    // at 13. With the ids 0 and 100, the first setup covers 0 to 99.
    const Case cases[] = {
        {"last of single values", {{"10", "A"}, {"11", "B"}, {"12", "C"}}, 2, 12, 13},
        {"first of single values", {{"10", "A"}, {"11", "B"}, {"12", "C"}}, 0, 10, 11},
        {"first of wide ones", {{"0", "A"}, {"100", "B"}}, 0, 0, 100},
        {"only setup", {{"5", "A"}}, 0, 5, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trace);
        AuxAttributes attributes = WithSetups(c.setups);
        ASSERT_TRUE(attributes.SetSetupVisible(c.setup, false));
        EXPECT_FALSE(attributes.GetSetupVisible(c.setup));
        // Goes through all 65536 values and not just the borders, so a write anywhere outside the
        // range is found.
        for (std::uint64_t value = 0; value < 65536; ++value) {
            const bool inRange = value >= c.first && value < c.end;
            ASSERT_EQ(attributes.GetValueVisible(value), !inRange) << value;
        }
        // Showing the setup again must undo the hiding, both in its own flag and in the flags of
        // its values.
        ASSERT_TRUE(attributes.SetSetupVisible(c.setup, true));
        EXPECT_TRUE(attributes.GetSetupVisible(c.setup));
        EXPECT_TRUE(attributes.GetValueVisible(c.first));
    }
}

// The three updates have the same signature, so pointers to members let one loop check them all,
// each with its own function name in the status.
TEST(AuxAttributeClassUpdateTest, AnActiveModelWithoutClassesIsRefused) {
    const std::vector<std::pair<const char*, Status (AuxAttributes::*)(const PropertyContainer&)>>
        updates = {
            {"Qel::InternalUtils::AuxAttributes::UpdateClassColors",
             &AuxAttributes::UpdateClassColors},
            {"Qel::InternalUtils::AuxAttributes::UpdateClassVisibles",
             &AuxAttributes::UpdateClassVisibles},
            {"Qel::InternalUtils::AuxAttributes::UpdateUse4C2c", &AuxAttributes::UpdateUse4C2c},
        };
    PropertyContainer in;
    Put(in, "ClassColor0", std::uint32_t{1});
    // A size of -1 gives a model that exists but has no classes, which is a different case from
    // having no model.
    PropertyContainer empty = ModelContainer(GreyModel(1, "Empty"));
    Put(empty, "Size", std::int32_t{-1});
    PropertyContainer withEmptyModel;
    withEmptyModel.SetPropertyContainer("PccModelsData/0", empty);
    for (const auto& [function, update] : updates) {
        SCOPED_TRACE(function);
        // Three ways to have no class to update: no models at all, an active index of 1 with a
        // single model, which Read accepts unchecked, and an active model that is empty.
        AuxAttributes noModels;
        EXPECT_TRUE(StatusIs((noModels.*update)(in), -1, "PCC model has no class", function));
        AuxAttributes beyond = ReadFrom(WithModels({GreyModel(2)}, 1));
        EXPECT_TRUE(StatusIs((beyond.*update)(in), -1, "PCC model has no class", function));
        AuxAttributes noClasses = ReadFrom(withEmptyModel);
        EXPECT_TRUE(StatusIs((noClasses.*update)(in), -1, "PCC model has no class", function));
        // The container holds a colour key and nothing for the other two updates, so finding no
        // matching key is a success.
        AuxAttributes fine = TwoModels();
        EXPECT_TRUE(StatusIs((fine.*update)(in), 0, nullptr, function));
    }
}

// The keys carry a class number but no model, so the active model decides where they go. Model 0
// has the same classes and must keep its values.
TEST(AuxAttributeClassUpdateTest, KeysChangeOnlyTheirClassOfTheActiveModel) {
    AuxAttributes attributes = TwoModels();
    attributes.SetActivePccModel(1);
    attributes.SetPccUse4Reg(1, 1, false);
    // Selects model 1 once more, as the setter before it can change the active model and the
    // updates below depend on it.
    attributes.SetActivePccModel(1);
    PropertyContainer in;
    Put(in, "ClassColor2", std::uint32_t{0x00FF00});
    Put(in, "ClassColor3", std::uint32_t{0x0000FF});  // beyond the model: the setter refuses
    Put(in, "ClassVisible0", false);
    Put(in, "ClassOverride2", true);
    // Text that cannot be read as a truth value leaves the flag as it was, and the update as a
    // whole still succeeds.
    PutText(in, "ClassVisible1", "not a truth value");
    // The flags come as integers here: 7 stands for any value other than zero and sets the flag,
    // while 0 clears it.
    Put(in, "Class4C2c0", std::int32_t{7});
    Put(in, "Class4C2c2", std::int32_t{0});
    EXPECT_TRUE(attributes.UpdateClassColors(in).IsOk());
    EXPECT_TRUE(attributes.UpdateClassVisibles(in).IsOk());
    EXPECT_TRUE(attributes.UpdateUse4C2c(in).IsOk());

    EXPECT_EQ(attributes.GetPccColor(1, 2), 0x00FF00U);
    EXPECT_EQ(attributes.GetPccColor(1, 1), 0x777777U);
    EXPECT_FALSE(attributes.GetPccVisible(1, 0));
    EXPECT_TRUE(attributes.GetPccVisible(1, 1));
    EXPECT_TRUE(attributes.GetPccOverride(1, 2));
    EXPECT_FALSE(attributes.GetPccOverride(1, 0));
    EXPECT_TRUE(attributes.GetPccUse4Reg(1, 0));
    EXPECT_FALSE(attributes.GetPccUse4Reg(1, 1));  // no key: kept
    EXPECT_FALSE(attributes.GetPccUse4Reg(1, 2));
    // Model 0 is untouched.
    EXPECT_EQ(attributes.GetPccColor(0, 2), 0x777777U);
    EXPECT_TRUE(attributes.GetPccVisible(0, 0));
}

}  // namespace
}  // namespace Qel::InternalUtils
