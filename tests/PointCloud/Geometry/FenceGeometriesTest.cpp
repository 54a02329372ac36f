/*
 * Pins down how fences decide whether a point is inside. A point is projected by a 4x4 matrix, its
 * depth is checked against a closed range, and its position is tested against a polygon, circle or
 * rectangle after the tolerance has been turned into a fence tolerance T. The polygon and
 * rectangle cases test the position and the corners of a square reaching T to each side of it,
 * while the circle cases change the radius. Further tests cover vertex ownership, mismatched
 * geometry types and the frustum, which only stores its parameters.
 */
#include "Qel/Tessik/FenceGeometries.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <new>

#include "GeometryTestSupport.h"

namespace Qel::Tessik {
namespace {

using Testing::ExpectPointCases;
using Testing::kIdentity;
using Testing::PointCase;

const double kCenter[2] = {0, 0};

// Sides of 10 around the origin put the boundary at x, y = +-5, the number the tolerance cases
// count from.
AxisAlignedRectangleFence SquareFence() {
    return AxisAlignedRectangleFence(kCenter, {10, 10}, kIdentity, -1, 1);
}

// One fence of each kind with the identity matrix and the depth range [-1, 1], each holding the
// origin well inside.
struct OneFenceOfEachKind {
    static constexpr double kTriangle[3][2] = {{-10, -10}, {10, -10}, {0, 10}};
    // Full side vectors centred on kCenter, so the rectangle reaches from -2 to 2 on both axes.
    static constexpr double kEdges[2][2] = {{4, 0}, {0, 4}};

    PolygonFence polygon{kTriangle, 3, kIdentity, -1, 1};
    CircleFence circle{kCenter, 1, kIdentity, -1, 1};
    OrientedRectangleFence oriented{kCenter, kEdges, kIdentity, -1, 1};
    AxisAlignedRectangleFence aligned = SquareFence();
};

TEST(FenceGeometriesTest, DepthRangeIncludesBothEnds) {
    OneFenceOfEachKind fences;
    // The last case shows that the tolerance acts in the fence plane only: 5 gives T = 25, yet a
    // depth of 1.01 is still beyond the maximum of 1.
    const PointCase cases[] = {
        {{0, 0, 2}, 0, false}, {{0, 0, -2}, 0, false},   {{0, 0, 1}, 0, true},
        {{0, 0, -1}, 0, true}, {{0, 0, 1.01}, 5, false},
    };
    for (GeometryBase* fence : std::initializer_list<GeometryBase*>{
             &fences.polygon, &fences.circle, &fences.oriented, &fences.aligned}) {
        SCOPED_TRACE(static_cast<int>(fence->type));
        ExpectPointCases(*fence, cases);
        EXPECT_EQ(fence->getAxisAlignedBox, nullptr);
    }
}

TEST(FenceGeometriesTest, InvertedDepthRangeHoldsNothing) {
    // The minimum 1 is above the maximum -1, so no depth meets both limits. Even z = 1, which
    // satisfies the minimum, fails the maximum.
    CircleFence circle(kCenter, 100, kIdentity, 1, -1);
    const PointCase cases[] = {{{0, 0, 0}, 0, false}, {{0, 0, 1}, 0, false}};
    ExpectPointCases(circle, cases);
}

TEST(FenceToleranceTest, WidensByFiveTimesTheToleranceButAtLeastTwoUnits) {
    // With a circle of radius 10 the fence tolerance T shows as the radius 10 + T.
    CircleFence circle(kCenter, 10, kIdentity, -1, 1);
    // The two rules meet at 0.4, where 5 * 0.4 is exactly the least width of 2. Negative zero
    // counts as non-negative and therefore widens by 2 instead of shrinking.
    const struct {
        double tolerance;
        double fenceTolerance;
    } cases[] = {{0, 2}, {-0.0, 2}, {0.1, 2}, {0.4, 2}, {1, 5}, {-0.1, -2}, {-0.4, -2}, {-1, -5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tolerance);
        const double reach = 10 + c.fenceTolerance;
        EXPECT_TRUE(Testing::IsInside(circle, {reach - 1e-6, 0, 0}, c.tolerance));
        EXPECT_FALSE(Testing::IsInside(circle, {reach + 1e-6, 0, 0}, c.tolerance));
    }
}

TEST(AxisAlignedRectangleFenceTest, CornersOfTheToleranceSquareMustBeStrictlyInside) {
    AxisAlignedRectangleFence fence = SquareFence();
    // For T >= 0 one strictly inside point among the position and its corners is enough; for T < 0
    // all four corners must be inside. With tolerance 0, T is 2, so (-6.9, 6.9) passes through its
    // corner (-4.9, 4.9). With -0.1, T is -2, and (2.9, 2.9) passes because its corners lie
    // between 0.9 and 4.9.
    const PointCase cases[] = {
        {{0, 0, 0}, 0, true},
        {{6.9, 0, 0}, 0, true},  // the corner at x = 4.9 is inside
        {{7, 0, 0}, 0, false},   // its inner corners lie on the boundary
        {{-6.9, 6.9, 0}, 0, true},
        {{9.9, 1, 0}, 1, true},   // T = 5: the corner (4.9, -4) is inside
        {{9.9, 0, 0}, 1, false},  // all four corners lie on y = +-5
        {{2.9, 2.9, 0}, -0.1, true},
        {{3, 0, 0}, -0.1, false},  // T = -2: |x| and |y| must stay below 3
        {{0, -3, 0}, -0.1, false},
        {{2.9, -2.9, 0}, -0.1, true},
    };
    ExpectPointCases(fence, cases);
}

TEST(OrientedRectangleFenceTest, TurnedSquare) {
    // Corners (0,-2), (2,0), (0,2), (-2,0).
    const double edges[2][2] = {{2, 2}, {-2, 2}};
    OrientedRectangleFence fence(kCenter, edges, kIdentity, -1, 1);
    // The interior is |x| + |y| < 2. At tolerance -0.1 the origin fails although it is the centre,
    // because its corners (+-2, +-2) are all outside. At tolerance 0 the point (2.5, 0) has its
    // nearest corners at (0.5, +-2), where the sum is 2.5.
    const PointCase cases[] = {
        {{-1, 0, 0}, 0, true},      {{1, 0, 0}, 0, true},   {{0, -1, 0}, 0, true},
        {{0, 1, 0}, 0, true},       {{-1, 5, 0}, 0, false}, {{0, 0, 0}, -0.1, false},
        {{0.5, 0, 0}, -0.1, false}, {{2, 2, 0}, 0, true},  // the corner (0, 0) is inside
        {{2.5, 0, 0}, 0, false},                           // beyond the tip every corner is outside
    };
    ExpectPointCases(fence, cases);
}

TEST(RectangleFencesTest, CornersAsPolygon) {
    const double edges[2][2] = {{2, 2}, {-2, 2}};
    const OrientedRectangleFence oriented({1, 1}, edges, kIdentity, -1, 1);
    const AxisAlignedRectangleFence aligned({1, 1}, {4, 2}, kIdentity, -1, 1);
    const struct {
        const char* name;
        const GeometryBase* fence;
        double corners[4][2];
    } cases[] = {
        {"oriented", &oriented, {{1, -1}, {3, 1}, {1, 3}, {-1, 1}}},
        {"axis-aligned", &aligned, {{-1, 0}, {3, 0}, {3, 2}, {-1, 2}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        double corners[4][2];
        const bool ok = c.fence == &oriented ? oriented.GetFenceAsPolygon(corners)
                                             : aligned.GetFenceAsPolygon(corners);
        EXPECT_TRUE(ok);
        for (int i = 0; i < 4; ++i) {
            EXPECT_DOUBLE_EQ(corners[i][0], c.corners[i][0]) << "corner " << i;
            EXPECT_DOUBLE_EQ(corners[i][1], c.corners[i][1]) << "corner " << i;
        }
    }
}

TEST(CircleFenceTest, OpenDiscWidenedByTheFenceTolerance) {
    CircleFence fence(kCenter, 1, kIdentity, -1, 1);
    // The squared distance must be below (radius + T) squared. At tolerance -0.1 that is (1 - 2)
    // squared = 1, so the disc keeps its radius of 1 instead of vanishing: 0.9 is inside and 1 is
    // not.
    const PointCase cases[] = {
        {{2.9, 0, 0}, 0, true},
        {{3, 0, 0}, 0, false},
        {{0, -2.9, 0}, 0, true},
        {{0.9, 0, 0}, -0.1, true},
        {{1, 0, 0}, -0.1, false},
        {{0, 0, 0}, -0.1, true},
        // T = -5 exceeds the radius: the squared reach makes it a circle of radius 4.
        {{3.9, 0, 0}, -1, true},
        {{4.1, 0, 0}, -1, false},
    };
    ExpectPointCases(fence, cases);
}

TEST(FenceProjectionTest, TranslationAndPerspectiveDivide) {
    // Points are multiplied as row vectors, so the translation sits in the last row and x becomes
    // x + 10. With a reach of 1 + 2 = 3, x = -7.1 lands at 2.9 inside and x = -6.9 at 3.1 outside.
    double translated[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {10, 0, 0, 1}};
    CircleFence shifted(kCenter, 1, translated, -1, 1);
    // W = z and Z = z, so the depth is 1 and the position is (x/z, y/z).
    double perspective[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 1}, {0, 0, 0, 0}};
    CircleFence divided(kCenter, 1, perspective, -1, 1);
    const PointCase shiftedCases[] = {{{-10, 0, 0}, 0, true},
                                      {{0, 0, 0}, 0, false},
                                      {{-7.1, 0, 0}, 0, true},
                                      {{-6.9, 0, 0}, 0, false}};
    // The divide decides these cases: (4, 0, 2) lands at x = 2, within the reach of 3, while its
    // undivided x of 4 would be outside. Likewise y = 29 and 31 at z = 10 land at 2.9 and 3.1.
    const PointCase dividedCases[] = {{{4, 0, 2}, 0, true},
                                      {{8, 0, 2}, 0, false},
                                      {{0, 29, 10}, 0, true},
                                      {{0, 31, 10}, 0, false}};
    ExpectPointCases(shifted, shiftedCases);
    ExpectPointCases(divided, dividedCases);
}

TEST(PolygonFenceTest, FewerThanThreeVerticesHoldNothing) {
    const double vertices[3][2] = {{-10, -10}, {10, -10}, {0, 10}};
    for (std::uint64_t count = 0; count < 3; ++count) {
        SCOPED_TRACE(count);
        PolygonFence fence(vertices, count, kIdentity, -1, 1);
        // This point lies midway between the first two vertices, so with count 2 it is on the
        // segment they span and still gets no.
        EXPECT_FALSE(Testing::IsInside(fence, {0, -10, 0}, 0));
        // Tolerance 10 gives T = 50, which shows that widening cannot give area to a fence without
        // any.
        EXPECT_FALSE(Testing::IsInside(fence, {0, 0, 0}, 10));
    }
    PolygonFence triangle(vertices, 3, kIdentity, -1, 1);
    // The same array with one more vertex counted does hold the origin, so the refusals above come
    // from the count.
    EXPECT_TRUE(Testing::IsInside(triangle, {0, 0, 0}, 0));
}

TEST(PolygonFenceTest, OrientationAndARepeatedFirstVertexDoNotMatter) {
    const double counterClockwise[3][2] = {{0, 0}, {10, 0}, {0, 10}};
    const double clockwise[3][2] = {{0, 0}, {0, 10}, {10, 0}};
    const double repeated[4][2] = {{0, 0}, {10, 0}, {0, 10}, {0, 0}};
    // The hypotenuse is x + y = 10. For (6, 6) the corner (4, 4) is inside, while the nearest
    // corner of (7, 7) is (5, 5), exactly on the edge, which does not count.
    const PointCase cases[] = {
        {{2.5, 2.5, 0}, -0.1, true},  // all corners (0.5..4.5) strictly inside
        {{1, 1, 0}, -0.1, false},     // the corner (-1, -1) is outside
        {{-1, -1, 0}, 0, true},       // the corner (1, 1) is inside
        {{-2, 5, 0}, 0, false},       // corners on x = 0, the boundary
        {{6, 6, 0}, 0, true},        {{7, 7, 0}, 0, false},
    };
    PolygonFence fences[] = {PolygonFence(counterClockwise, 3, kIdentity, -1, 1),
                             PolygonFence(clockwise, 3, kIdentity, -1, 1),
                             PolygonFence(repeated, 4, kIdentity, -1, 1)};
    for (PolygonFence& fence : fences) {
        SCOPED_TRACE(fence.numVertices);
        ExpectPointCases(fence, cases);
    }
}

TEST(PolygonFenceTest, OwnsACopyOfTheVertices) {
    auto vertices = std::make_unique<double[][2]>(3);
    const double triangle[3][2] = {{0, 0}, {10, 0}, {0, 10}};
    std::copy(&triangle[0][0], &triangle[0][0] + 6, &vertices[0][0]);
    PolygonFence fence(vertices.get(), 3, kIdentity, -1, 1);
    // Frees the source before the first query, so a fence that kept the caller's pointer would
    // read released memory.
    vertices.reset();
    EXPECT_TRUE(Testing::IsInside(fence, {3, 3, 0}, 0));
    EXPECT_EQ(fence.vertices[1][0], 10);
}

TEST(PolygonFenceTest, CopiesAreDeepAndOutliveTheirOriginal) {
    const double square[4][2] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const double triangle[3][2] = {{0, 0}, {1, 0}, {0, 1}};
    auto original = std::make_unique<PolygonFence>(square, 4, kIdentity, -1, 1);
    PolygonFence copied(*original);
    // Starts with another vertex count and depth range, so the assignment has to replace the
    // vertex array as well as the plain fields.
    PolygonFence assigned(triangle, 3, kIdentity, 5, 6);
    assigned = *original;
    EXPECT_NE(copied.vertices, original->vertices);
    EXPECT_NE(assigned.vertices, original->vertices);
    // Both copies must answer from their own vertices once the original has released its array.
    original.reset();
    for (PolygonFence* fence : {&copied, &assigned}) {
        EXPECT_EQ(fence->numVertices, 4u);
        EXPECT_EQ(fence->minDepth, -1);
        EXPECT_TRUE(Testing::IsInside(*fence, {5, 5, 0}, -0.1));
        EXPECT_FALSE(Testing::IsInside(*fence, {5, 5, 2}, 0));
    }
    // Self-assignment: releasing the old vertices before copying them would lose the data, so the
    // fence must answer as before.
    const PolygonFence& sameFence = copied;
    copied = sameFence;
    EXPECT_TRUE(Testing::IsInside(copied, {5, 5, 0}, -0.1));
}

TEST(PolygonFenceTest, RefusesAVertexCountWhoseByteSizeOverflows) {
    const double triangle[3][2] = {{0, 0}, {1, 0}, {0, 1}};
    EXPECT_THROW(
        PolygonFence(triangle, std::numeric_limits<std::uint64_t>::max(), kIdentity, -1, 1),
        std::bad_alloc);
    // A vertex takes 16 bytes, so (2^60 + 1) * 16 wraps around 64 bits to just 16. Without an
    // overflow check the allocation would succeed with room for one vertex and the copy would run
    // past it.
    EXPECT_THROW(PolygonFence(triangle, (std::uint64_t{1} << 60) + 1, kIdentity, -1, 1),
                 std::bad_alloc);
}

TEST(FenceGeometriesTest, RefuseGeometriesOfAnotherStruct) {
    OneFenceOfEachKind fences;
    const double origin[3] = {0, 0, 0};
    // The origin is inside all four fences, so a refusal here can only come from the mismatched
    // kind, not from the position.
    EXPECT_FALSE(PolygonFence::IsPointInsideGeometry(&fences.circle, origin, 0));
    EXPECT_FALSE(CircleFence::IsPointInsideGeometry(&fences.polygon, origin, 0));
    EXPECT_FALSE(OrientedRectangleFence::IsPointInsideGeometry(&fences.aligned, origin, 0));
    EXPECT_FALSE(AxisAlignedRectangleFence::IsPointInsideGeometry(&fences.oriented, origin, 0));
}

TEST(CameraFrustumTest, StoresItsParametersAndAnswersNoQuery) {
    const double matrix[3][3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
    const double other[3][3] = {{9, 8, 7}, {6, 5, 4}, {3, 2, 1}};
    const CameraFrustum frustum({0.5, 0.25}, matrix, other, 0.1, 100);
    EXPECT_EQ(frustum.type, GeometryTypeEnum::CameraFrustum);
    // Both function pointers are null, so code that queries through the base must test them before
    // calling.
    EXPECT_EQ(frustum.isPointInsideGeometry, nullptr);
    EXPECT_EQ(frustum.getAxisAlignedBox, nullptr);
    EXPECT_EQ(frustum.firstVector[1], 0.25);
    // The elements picked are off the diagonal, so transposed or swapped matrices would show: a
    // transposed first matrix would give 8 here instead of 6.
    EXPECT_EQ(frustum.firstMatrix[1][2], 6);
    EXPECT_EQ(frustum.secondMatrix[2][0], 3);
    EXPECT_EQ(frustum.firstScalar, 0.1);
    EXPECT_EQ(frustum.secondScalar, 100);
}

}  // namespace
}  // namespace Qel::Tessik
