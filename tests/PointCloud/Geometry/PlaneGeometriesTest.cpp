/*
 * Checks the point tests of HalfPlane and PlaneSlice and the three points each produces to
 * describe its plane. Both tests compare the dot product of the normal with the offset from the
 * plane's point, and the tolerance shifts that limit directly, without the factor and least width
 * of the fences. The three-point tests first compare exact values for each branch, then the
 * geometric properties for a range of normals, then the zero normal.
 */
#include "Qel/Tessik/PlaneGeometries.h"

#include <gtest/gtest.h>

#include <Eigen/Geometry>
#include <cmath>

#include "GeometryTestSupport.h"

namespace Qel::Tessik {
namespace {

using Testing::ExpectPointCases;
using Testing::ExpectVectorNear;
using Testing::PointCase;

const double kOrigin[3] = {0, 0, 0};

TEST(HalfPlaneTest, InsideOnTheNormalsSideWithThePlane) {
    HalfPlane plane(kOrigin, {0, 0, 1});
    // A point is inside when its dot product is at least minus the tolerance. A tolerance of -0.5
    // therefore demands 0.5: z = 0.5 just meets it and z = 0.4 does not.
    const PointCase cases[] = {
        {{0, 0, 0}, 0, true},  {{5, -5, 3}, 0, true},     {{0, 0, -1}, 0, false},
        {{0, 0, -1}, 1, true}, {{0, 0, 0.5}, -0.5, true}, {{0, 0, 0.4}, -0.5, false},
    };
    ExpectPointCases(plane, cases);
}

TEST(HalfPlaneTest, UnnormalisedNormalScalesTheComparedValue) {
    HalfPlane plane(kOrigin, {0, 0, 2});
    // The normal is not scaled to length 1, so z = -1 gives -2 and needs a tolerance of 2, not 1.
    const PointCase cases[] = {{{0, 0, -1}, 1, false}, {{0, 0, -1}, 2, true}};
    ExpectPointCases(plane, cases);
}

TEST(PlaneSliceTest, BothFacesAreInside) {
    PlaneSlice slice({0, 0, 1}, {0, 0, 1}, 0.5);
    // The third argument is the distance from the middle plane to each face, so the slice runs
    // from z = 0.5 to 1.5. Tolerance 0.2 extends the reach to 0.7, which admits 1.65; -0.1 cuts it
    // to 0.4, which drops 1.45 but keeps 1.35.
    const PointCase cases[] = {
        {{0, 0, 1.5}, 0, true},     {{3, 4, 0.5}, 0, true},    {{0, 0, 1.65}, 0, false},
        {{0, 0, 0.35}, 0, false},   {{0, 0, 1.65}, 0.2, true}, {{0, 0, 1.45}, -0.1, false},
        {{0, 0, 1.35}, -0.1, true},
    };
    ExpectPointCases(slice, cases);
}

TEST(PlaneGeometriesTest, RefuseGeometriesOfAnotherStruct) {
    HalfPlane plane(kOrigin, {0, 0, 1});
    PlaneSlice slice(kOrigin, {0, 0, 1}, 1);
    // The origin lies on both planes, so only the mismatched type can make these calls return
    // false.
    EXPECT_FALSE(HalfPlane::IsPointInsideGeometry(&slice, kOrigin, 0));
    EXPECT_FALSE(PlaneSlice::IsPointInsideGeometry(&plane, kOrigin, 0));
    EXPECT_EQ(plane.getAxisAlignedBox, nullptr);
    EXPECT_EQ(slice.getAxisAlignedBox, nullptr);
}

// Each case picks the in-plane direction by another branch: the first non-zero of n_z, n_y, n_x.
TEST(PlaneGeometriesTest, ThreePointsFollowTheFirstNonZeroNormalComponent) {
    const double root5 = std::sqrt(5.0);
    // For the normal (1, 2, 0) the direction (1, -1/2, 2) has the length sqrt(21) / 2.
    const double root21 = std::sqrt(21.0);
    // Two components of the direction are preset to 1 and 2 and the remaining one is solved or
    // left 0; b is that direction at length 1 and c is the normal crossed with b. For (0, 2, 0)
    // the direction is (1, 0, 2), and (0, 2, 0) x (1, 0, 2) / sqrt(5) gives c = (4, 0, -2) /
    // sqrt(5).
    const struct {
        double normal[3];
        double b[3];
        double c[3];
    } cases[] = {
        {{0, 0, 1}, {1 / root5, 2 / root5, 0}, {-2 / root5, 1 / root5, 0}},
        {{0, 2, 0}, {1 / root5, 0, 2 / root5}, {4 / root5, 0, -2 / root5}},
        {{1, 2, 0}, {2 / root21, -1 / root21, 4 / root21}, {8 / root21, -4 / root21, -5 / root21}},
        {{3, 0, 0}, {0, 1 / root5, 2 / root5}, {0, -6 / root5, 3 / root5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.normal[0] << ", " << c.normal[1] << ", " << c.normal[2]);
        const HalfPlane plane(kOrigin, c.normal);
        double a[3], b[3], third[3];
        ASSERT_TRUE(plane.GetPlaneAsThreePoints(a, b, third));
        ExpectVectorNear(a, {0, 0, 0});
        ExpectVectorNear(b, c.b);
        ExpectVectorNear(third, c.c);
    }
}

// Whatever branch picks the in-plane direction, the points lie on the plane, b at distance 1 and
// c at distance |n| from a, and they run counter-clockwise seen from the normal's side.
TEST(PlaneGeometriesTest, ThreePointsSpanThePlaneForEveryNormal) {
    const double point[3] = {1, -2, 3};
    const double normals[][3] = {{0, 0, 1},  {0, 0, -3}, {1, 2, 3}, {0, 2, 0},
                                 {0, -1, 5}, {3, 0, 0},  {-1, 4, 0}};
    for (const auto& normal : normals) {
        SCOPED_TRACE(::testing::Message() << normal[0] << ", " << normal[1] << ", " << normal[2]);
        const HalfPlane plane(point, normal);
        const PlaneSlice slice(point, normal, 1);
        double a[3], b[3], c[3];
        double sa[3], sb[3], sc[3];
        ASSERT_TRUE(plane.GetPlaneAsThreePoints(a, b, c));
        ASSERT_TRUE(slice.GetPlaneAsThreePoints(sa, sb, sc));
        const Eigen::Vector3d n(normal[0], normal[1], normal[2]);
        const Eigen::Vector3d va(a[0], a[1], a[2]);
        const Eigen::Vector3d ab = Eigen::Vector3d(b[0], b[1], b[2]) - va;
        const Eigen::Vector3d ac = Eigen::Vector3d(c[0], c[1], c[2]) - va;
        ExpectVectorNear(a, point);
        EXPECT_NEAR(ab.norm(), 1.0, 1e-12);
        EXPECT_NEAR(ac.norm(), n.norm(), 1e-12);
        EXPECT_NEAR(ab.dot(n), 0.0, 1e-12);
        EXPECT_NEAR(ac.dot(n), 0.0, 1e-12);
        // Since ac is n x ab and ab is a unit vector across n, ab x ac gives back n itself. A
        // reversed order of points would give -n and fail here.
        EXPECT_TRUE(ab.cross(ac).isApprox(n, 1e-12));
        ExpectVectorNear(sa, a);
        ExpectVectorNear(sb, b);
        ExpectVectorNear(sc, c);
    }
}

TEST(PlaneGeometriesTest, ZeroNormalGivesNoPoints) {
    const HalfPlane plane(kOrigin, {0, 0, 0});
    const PlaneSlice slice(kOrigin, {0, 0, 0}, 1);
    // The sevens are markers: they must survive, since a refused call leaves its outputs
    // untouched.
    double a[3] = {7, 7, 7}, b[3] = {7, 7, 7}, c[3] = {7, 7, 7};
    EXPECT_FALSE(plane.GetPlaneAsThreePoints(a, b, c));
    EXPECT_FALSE(slice.GetPlaneAsThreePoints(a, b, c));
    for (const auto* written : {&a, &b, &c}) {
        ExpectVectorNear(*written, {7, 7, 7});
    }
}

}  // namespace
}  // namespace Qel::Tessik
