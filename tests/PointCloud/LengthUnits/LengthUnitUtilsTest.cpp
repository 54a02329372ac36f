#include "Qel/Tessik/LengthUnitUtils.h"

#include <gtest/gtest.h>

#include <string>

#include "Qel/Tessik/ReleaseVersion.h"

namespace Qel::Tessik::LengthUnitUtils {
namespace {

TEST(LengthUnitUtilsTest, NamesMatchExactly) {
    EXPECT_TRUE(CheckIfLengthUnitIsValid("Meter"));
    EXPECT_TRUE(CheckIfLengthUnitIsValid("Furlong"));
    for (const char* name :
         {"meter", "M", "Meter ", "Yard", "", static_cast<const char*>(nullptr)}) {
        EXPECT_FALSE(CheckIfLengthUnitIsValid(name));
    }
}

TEST(LengthUnitUtilsTest, ScaleConvertsFromTheFirstUnitToTheSecond) {
    const struct {
        const char* from;
        const char* to;
        double scale;
    } cases[] = {
        {"Kilometer", "Meter", 1000.0},
        {"Meter", "Kilometer", 0.001},
        {"Inch", "Centimeter", 2.54},
        {"Furlong", "Foot", 660.0},
        // The reciprocal is taken first, which shows in the last bit.
        {"Foot", "Foot", 0.9999999999999999},
        {"Inch", "Foot", 0.08333333333333331},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        double scale = 0.0;
        EXPECT_TRUE(GetLengthUnitScale(c.from, c.to, scale));
        EXPECT_DOUBLE_EQ(scale, c.scale);
    }
    double scale = 0.0;
    ASSERT_TRUE(GetLengthUnitScale("Foot", "Foot", scale));
    EXPECT_EQ(scale, 0.9999999999999999);
    ASSERT_TRUE(GetLengthUnitScale("Inch", "Foot", scale));
    EXPECT_EQ(scale, 0.08333333333333331);
}

TEST(LengthUnitUtilsTest, UnknownOrNullUnitsGiveFalseAndScaleOne) {
    const char* const null = nullptr;
    const struct {
        const char* from;
        const char* to;
    } cases[] = {{"Yard", "Meter"}, {"Meter", "Yard"}, {null, "Meter"}, {"Meter", null}};
    for (const auto& c : cases) {
        double scale = 42.0;
        EXPECT_FALSE(GetLengthUnitScale(c.from, c.to, scale));
        EXPECT_EQ(scale, 1.0);
    }
}

TEST(LengthUnitUtilsTest, ValidUnitsAreListedInTableOrder) {
    int count = 0;
    const char** units = GetValidLengthUnits(count);
    ASSERT_EQ(count, 7);
    const char* expected[] = {"Meter", "Kilometer", "Centimeter", "Millimeter",
                              "Inch",  "Foot",      "Furlong"};
    for (int i = 0; i < count; ++i) {
        EXPECT_STREQ(units[i], expected[i]);
        EXPECT_TRUE(CheckIfLengthUnitIsValid(units[i]));
    }
    int again = 0;
    EXPECT_EQ(GetValidLengthUnits(again), units);
}

TEST(ReleaseVersionTest, IsAStaticConstantText) {
    EXPECT_STREQ(GetTessikReleaseVersion(), "2024.2.1");
    EXPECT_EQ(GetTessikReleaseVersion(), GetTessikReleaseVersion());
}

}  // namespace
}  // namespace Qel::Tessik::LengthUnitUtils
