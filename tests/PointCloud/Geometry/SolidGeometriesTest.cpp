#include "Qel/Tessik/SolidGeometries.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "GeometryTestSupport.h"
#include "StatusAssertions.h"

namespace Qel::Tessik {
namespace {

using Testing::ExpectPointCases;
using Testing::ExpectVectorNear;
using Testing::PointCase;

const double kOrigin[3] = {0, 0, 0};

TEST(AxisAlignedBoxTest, BoundaryIsInsideAndToleranceMovesIt) {
    AxisAlignedBox box(kOrigin, {2, 2, 2});
    const PointCase cases[] = {
        {{1, 0, 0}, 0, true},        {{-1, -1, -1}, 0, true},   {{1.5, 0, 0}, 0, false},
        {{1.5, 0, 0}, 0.5, true},    {{0, 0, 1.6}, 0.5, false}, {{0.9, 0, 0}, -0.1, true},
        {{0.95, 0, 0}, -0.1, false}, {{0, -1.01, 0}, 0, false}, {{0, 0, 0}, -1, true},
    };
    ExpectPointCases(box, cases);
}

TEST(SphereTest, SurfaceIsOutsideAndToleranceMovesIt) {
    Sphere sphere(kOrigin, 1);
    const PointCase cases[] = {
        {{0, 0, 0}, 0, true},      {{1, 0, 0}, 0, false},      {{1, 0, 0}, 1e-9, true},
        {{0, 0.99, 0}, 0, true},   {{0.5, 0, 0}, -0.5, false}, {{0.5, 0, 0}, -0.4, true},
        {{0, 0, -1.5}, 0.6, true}, {{0.8, 0.8, 0}, 0, false},
    };
    ExpectPointCases(sphere, cases);
}

TEST(SphereTest, ZeroRadiusHoldsNothing) {
    Sphere point({1, 2, 3}, 0);
    const PointCase cases[] = {{{1, 2, 3}, 0, false}, {{1, 2, 3}, 1e-9, true}};
    ExpectPointCases(point, cases);
}

TEST(CylinderTest, CapsAndMantleMoveWithTolerance) {
    Cylinder cylinder(kOrigin, {0, 0, 2}, 1);
    const PointCase cases[] = {
        {{0, 0, -0.1}, 0, false},     {{0, 0, -0.1}, 0.1, true},   {{1, 0, 1}, 0, true},
        {{0, 0, 2}, 0, true},         {{0, 0, 2.1}, 0, false},     {{0, 0, 2.1}, 0.2, true},
        {{1.1, 0, 1}, 0, false},      {{1.1, 0, 1}, 0.2, true},    {{0.8, 0.8, 1}, 0, false},
        {{0.5, 0, 0.1}, -0.2, false}, {{0.5, 0, 0.5}, -0.2, true},
    };
    ExpectPointCases(cylinder, cases);
}

TEST(CylinderTest, SlantedAxisMeasuresAlongTheAxis) {
    // Axis from (0,0,0) to (2,2,0), radius 0.5.
    Cylinder cylinder(kOrigin, {2, 2, 0}, 0.5);
    const PointCase cases[] = {
        {{1, 1, 0}, 0, true},     {{1, 1, 0.49}, 0, true},   {{1, 1, 0.51}, 0, false},
        {{1.3, 0.7, 0}, 0, true}, {{2.1, 2.1, 0}, 0, false}, {{-0.1, -0.1, 0}, 0, false},
    };
    ExpectPointCases(cylinder, cases);
}

TEST(CylinderTest, ZeroAxisNeedsANonNegativeToleranceAndTheRadius) {
    Cylinder disc(kOrigin, {0, 0, 0}, 1);
    const PointCase cases[] = {
        {{0.5, 0, 0}, 0, true},   {{0.5, 0, 0}, -0.1, false}, {{0, 0, 1.5}, 0, false},
        {{0, 0, 1.5}, 0.5, true}, {{0, 1, 0}, 0, true},
    };
    ExpectPointCases(disc, cases);
}

// A box turned by 45 degrees about z, size (2, 4, 6) along its own axes.
const double kTurnedAxes[3][3] = {{M_SQRT1_2, M_SQRT1_2, 0}, {-M_SQRT1_2, M_SQRT1_2, 0}, {0, 0, 1}};

TEST(OrientedBoxTest, MeasuresAlongItsOwnAxesWhateverTheirLength) {
    const double longAxes[3][3] = {
        {2 * M_SQRT1_2, 2 * M_SQRT1_2, 0}, {-2 * M_SQRT1_2, 2 * M_SQRT1_2, 0}, {0, 0, 2}};
    const auto along = [](int axis, double distance) {
        return PointCase{{distance * kTurnedAxes[axis][0], distance * kTurnedAxes[axis][1],
                          distance * kTurnedAxes[axis][2]},
                         0,
                         false};
    };
    PointCase cases[] = {along(0, 0.999),  along(0, 1.001),  along(1, 1.999), along(1, 2.001),
                         along(2, -2.999), along(2, -3.001), along(0, 1.1)};
    const bool expected[] = {true, false, true, false, true, false, true};
    cases[6].tolerance = 0.2;
    for (int i = 0; i < 7; ++i) {
        cases[i].inside = expected[i];
    }
    OrientedBox unitRows(kOrigin, kTurnedAxes, {2, 4, 6});
    OrientedBox longRows(kOrigin, longAxes, {2, 4, 6});
    ExpectPointCases(unitRows, cases);
    ExpectPointCases(longRows, cases);
}

TEST(OrientedBoxTest, BoundaryIsInside) {
    const double identity[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    OrientedBox box({1, 1, 1}, identity, {2, 2, 2});
    const PointCase cases[] = {
        {{2, 2, 2}, 0, true},      {{0, 1, 1}, 0, true},      {{2.5, 1, 1}, 0.5, true},
        {{2.5, 1, 1}, 0.4, false}, {{1.9, 1, 1}, -0.1, true}, {{1.95, 1, 1}, -0.1, false},
    };
    ExpectPointCases(box, cases);
}

struct ExtentsCase {
    const char* name;
    GeometryBase* geometry;
    double center[3];
    double size[3];
};

TEST(SolidExtentsTest, EncloseEachSolid) {
    const double scaledRows[3][3] = {{-2, 0, 0}, {0, 0, 3}, {0, 0.5, 0}};
    AxisAlignedBox box({1, 2, 3}, {2, 4, 6});
    Sphere sphere({1, 2, 3}, 0.5);
    Cylinder upright(kOrigin, {0, 0, 2}, 1);
    Cylinder slanted(kOrigin, {2, 0, 2}, 1);
    OrientedBox turned(kOrigin, kTurnedAxes, {2, 2, 2});
    // Wholly at negative x: both ends of the x range are negative.
    OrientedBox farLeft({-10, 0, 0}, scaledRows, {2, 4, 6});
    const ExtentsCase cases[] = {
        {"axis-aligned box", &box, {1, 2, 3}, {2, 4, 6}},
        {"sphere", &sphere, {1, 2, 3}, {1, 1, 1}},
        {"upright cylinder", &upright, {0, 0, 1}, {2, 2, 2}},
        {"slanted cylinder", &slanted, {1, 0, 1}, {2 + M_SQRT2, 2, 2 + M_SQRT2}},
        {"turned box", &turned, {0, 0, 0}, {2 * M_SQRT2, 2 * M_SQRT2, 2}},
        {"box at negative x", &farLeft, {-10, 0, 0}, {2, 6, 4}},
    };
    for (const ExtentsCase& c : cases) {
        SCOPED_TRACE(c.name);
        double center[3] = {99, 99, 99};
        double size[3] = {99, 99, 99};
        ASSERT_TRUE(c.geometry->getAxisAlignedBox(c.geometry, center, size).IsOk());
        ExpectVectorNear(center, c.center);
        ExpectVectorNear(size, c.size);
    }
}

TEST(SolidExtentsTest, OrientedBoxKeepsItsStoredCenter) {
    const double identity[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    OrientedBox box({5, -4, 3}, identity, {1, 1, 1});
    double center[3];
    double size[3];
    ASSERT_TRUE(box.getAxisAlignedBox(&box, center, size).IsOk());
    ExpectVectorNear(center, {5, -4, 3});
}

// One solid of each kind around the origin.
struct OneSolidOfEachKind {
    static constexpr double kIdentityRows[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

    AxisAlignedBox box{kOrigin, {2, 2, 2}};
    Sphere sphere{kOrigin, 1};
    Cylinder cylinder{kOrigin, {0, 0, 1}, 1};
    OrientedBox oriented{kOrigin, kIdentityRows, {2, 2, 2}};
};

TEST(SolidGeometriesTest, RefuseGeometriesOfAnotherStruct) {
    OneSolidOfEachKind solids;
    GeometryBase bare(GeometryTypeEnum::Sphere);
    const struct {
        GeometryBase* asking;
        GeometryBase* other;
        const char* function;
    } cases[] = {
        {&solids.box, &solids.sphere, "Qel::Tessik::AxisAlignedBox::GetAxisAlignedBox"},
        {&solids.sphere, &solids.box, "Qel::Tessik::Sphere::GetAxisAlignedBox"},
        {&solids.sphere, &bare, "Qel::Tessik::Sphere::GetAxisAlignedBox"},
        {&solids.cylinder, &solids.oriented, "Qel::Tessik::Cylinder::GetAxisAlignedBox"},
        {&solids.oriented, &solids.box, "Qel::Tessik::OrientedBox::GetAxisAlignedBox"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.function);
        const double center[3] = {0, 0, 0};
        EXPECT_FALSE(c.asking->isPointInsideGeometry(c.other, center, 1.0));
        double outCenter[3] = {7, 7, 7};
        double outSize[3] = {7, 7, 7};
        EXPECT_TRUE(Testing::StatusIs(c.asking->getAxisAlignedBox(c.other, outCenter, outSize), -1,
                                      "", c.function));
        ExpectVectorNear(outCenter, {7, 7, 7});
        ExpectVectorNear(outSize, {7, 7, 7});
    }
}

TEST(SolidGeometriesTest, ConstructorsSetKindAndBothQueries) {
    OneSolidOfEachKind solids;
    const struct {
        GeometryBase* geometry;
        GeometryTypeEnum type;
    } cases[] = {{&solids.cylinder, GeometryTypeEnum::Cylinder},
                 {&solids.sphere, GeometryTypeEnum::Sphere},
                 {&solids.oriented, GeometryTypeEnum::OrientedBox},
                 {&solids.box, GeometryTypeEnum::AxisAlignedBox}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        EXPECT_EQ(c.geometry->type, c.type);
        EXPECT_NE(c.geometry->getAxisAlignedBox, nullptr);
        EXPECT_NE(c.geometry->isPointInsideGeometry, nullptr);
    }
    const GeometryBase bare(GeometryTypeEnum::CameraFrustum);
    EXPECT_EQ(bare.getAxisAlignedBox, nullptr);
    EXPECT_EQ(bare.isPointInsideGeometry, nullptr);
}

TEST(AxisAlignedBoxTest, GivesItsTwoCorners) {
    const AxisAlignedBox box({1, 2, 3}, {2, 4, 6});
    double minCorner[3];
    double maxCorner[3];
    EXPECT_TRUE(box.GetBoxAsTwoCornerPoints(minCorner, maxCorner));
    ExpectVectorNear(minCorner, {0, 0, 0});
    ExpectVectorNear(maxCorner, {2, 4, 6});
}

// rotation = Rz(z) * Ry(y) * Rx(x), optionally scaled.
void ComposeRotation(double x, double y, double z, double scale, double (&r)[3][3]) {
    const double cx = std::cos(x), sx = std::sin(x);
    const double cy = std::cos(y), sy = std::sin(y);
    const double cz = std::cos(z), sz = std::sin(z);
    const double rows[3][3] = {{cz * cy, cz * sy * sx - sz * cx, cz * sy * cx + sz * sx},
                               {sz * cy, sz * sy * sx + cz * cx, sz * sy * cx - cz * sx},
                               {-sy, cy * sx, cy * cx}};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            r[i][j] = scale * rows[i][j];
        }
    }
}

TEST(OrientedBoxTest, RotationAnglesFromTheStoredRows) {
    const struct {
        const char* name;
        double angles[3];
        double scale;
        double expected[3];
    } cases[] = {
        {"identity", {0, 0, 0}, 1, {0, 0, 0}},
        {"general", {0.1, 0.2, 0.3}, 1, {0.1, 0.2, 0.3}},
        {"negative", {-1.0, -0.5, 2.5}, 1, {-1.0, -0.5, 2.5}},
        // Rows of length 2 are not normalised: the sine of y doubles.
        {"scaled rows", {0, 0.2, 0}, 2, {0, std::asin(2 * std::sin(0.2)), 0}},
        {"gimbal lock, y up", {0.3, M_PI / 2, 0}, 1, {0.3, M_PI / 2, 0}},
        {"gimbal lock, y down", {0.3, -M_PI / 2, 0}, 1, {0.3, -M_PI / 2, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        double rotation[3][3];
        ComposeRotation(c.angles[0], c.angles[1], c.angles[2], c.scale, rotation);
        const OrientedBox box(kOrigin, rotation, {1, 1, 1});
        double angles[3] = {9, 9, 9};
        EXPECT_TRUE(box.GetRotAnglesRad(angles));
        ExpectVectorNear(angles, c.expected, 1e-9);
    }
}

// Within 1e-10 of -1 the rotation counts as locked: theta is exactly pi/2 and the x angle comes
// from the first row. Just beyond the margin the general reading applies.
TEST(OrientedBoxTest, GimbalLockMargin) {
    const auto anglesFor = [](double r20) {
        const double rows[3][3] = {
            {0, std::sin(0.3), std::cos(0.3)}, {0, std::cos(0.3), -std::sin(0.3)}, {r20, 0, 0}};
        const OrientedBox box(kOrigin, rows, {1, 1, 1});
        double angles[3] = {9, 9, 9};
        EXPECT_TRUE(box.GetRotAnglesRad(angles));
        return std::array<double, 3>{angles[0], angles[1], angles[2]};
    };
    const auto locked = anglesFor(-1 + 5e-11);
    EXPECT_NEAR(locked[0], 0.3, 1e-12);
    EXPECT_EQ(locked[1], M_PI / 2);
    EXPECT_EQ(locked[2], 0.0);
    const double beyond = -1 + 1e-9;
    EXPECT_NEAR(anglesFor(beyond)[1], -std::asin(beyond), 1e-12);
    EXPECT_GT(std::abs(anglesFor(beyond)[1] - M_PI / 2), 1e-6);
}

// A zero axis divides 0 by 0 in the reach of the caps: the box is not a number, not a guess.
TEST(SolidExtentsTest, CylinderWithZeroAxisHasNoNumericBox) {
    Cylinder disc({1, 2, 3}, {0, 0, 0}, 1);
    double center[3];
    double size[3];
    ASSERT_TRUE(disc.getAxisAlignedBox(&disc, center, size).IsOk());
    ExpectVectorNear(center, {1, 2, 3});
    for (double extent : size) {
        EXPECT_TRUE(std::isnan(extent));
    }
}

}  // namespace
}  // namespace Qel::Tessik
