#include <algorithm>
#include <cmath>

#include "Geometry/FenceTest.h"
#include "Qel/Tessik/FenceGeometries.h"

namespace Qel::Tessik {
namespace {

void SetCorner(double (&corner)[2], double x, double y) {
    corner[0] = x;
    corner[1] = y;
}

// Whether the position lies so clearly inside the axis-aligned rectangle of corners
// (L, B), (R, B), (R, T), (L, T) that within puts it inside: with all coordinates finite and M the
// largest of 1, |L|, |R|, |B| and |T| (below 2^500, so no product overflows), x - L, R - x, y - B
// and T - y (computed as within computes them) each above 16uM, and (R - L)(y - B) and
// (R - L)(T - y) above 16uM.
// - x lies between L and R and differs from both by more than within's tolerance on x,
//   eps * max(1, |x|, |L|) <= 2uM: the vertical edges count nothing, the horizontal ones cross.
// - No two points of a side test are equal, which would make it 0: their x differ.
// - The bottom edge's test takes (L, B) first (smallest x); its determinant is
//   (R - L)(y - B) - 0 (x - L), rounded once, the top edge's likewise (T - y)(R - L). Its tolerance
//   is eps * max(1, |R - L|, |x - L|, |y - B|) (or |y - T|), at most 4uM as each is at most 2M.
//   So the point is on the left of both: the bottom edge adds 2, the top edge nothing, and the
//   count of 2 puts the point within.
// A negative or zero size (R <= L) and anything not finite fail the comparisons.
bool IsClearlyInsideAlignedRectangle(const double (&corners)[4][2], double x, double y) {
    const double(&lowCorner)[2] = corners[0];
    const double(&highCorner)[2] = corners[2];
    const double magnitude = std::max({1.0, std::abs(lowCorner[0]), std::abs(highCorner[0]),
                                       std::abs(lowCorner[1]), std::abs(highCorner[1])});
    const double threshold = 16 * FenceTest::kUnitRoundoff * magnitude;
    const double width = highCorner[0] - lowCorner[0];
    const double fromBottom = y - lowCorner[1];
    const double fromTop = highCorner[1] - y;
    return (x - lowCorner[0] > threshold) & (highCorner[0] - x > threshold) &
           (fromBottom > threshold) & (fromTop > threshold) & (width * fromBottom > threshold) &
           (width * fromTop > threshold) & (magnitude < 0x1p500);
}

}  // namespace

using namespace GeometryMath;

OrientedRectangleFence::OrientedRectangleFence(const double (&centerIn)[2],
                                               const double (&edgesIn)[2][2],
                                               const double (&projectionMatrixIn)[4][4],
                                               double minDepthIn, double maxDepthIn)
    : GeometryBase(GeometryTypeEnum::OrientedRectangleFence),
      minDepth(minDepthIn),
      maxDepth(maxDepthIn) {
    CopyArray(center, centerIn);
    CopyArray(edges, edgesIn);
    CopyArray(projectionMatrix, projectionMatrixIn);
    isPointInsideGeometry = &OrientedRectangleFence::IsPointInsideGeometry;
}

OrientedRectangleFence::~OrientedRectangleFence() = default;

bool OrientedRectangleFence::IsPointInsideGeometry(GeometryBase* geometry, const double (&point)[3],
                                                   double tolerance) {
    // Tested as the polygon of its four corners.
    return FenceTest::IsInsideFence<OrientedRectangleFence>(
        geometry, point, tolerance,
        [](const OrientedRectangleFence& fence, const double(&position)[2], double fenceTolerance) {
            double corners[4][2];
            fence.GetFenceAsPolygon(corners);
            return FenceTest::IsInsidePolygon(corners, 4, position[0], position[1], fenceTolerance);
        });
}

bool OrientedRectangleFence::GetFenceAsPolygon(double (&corners)[4][2]) const {
    const double(&u)[2] = edges[0];
    const double(&v)[2] = edges[1];
    const double(&c)[2] = center;
    SetCorner(corners[0], c[0] - u[0] / 2 - v[0] / 2, c[1] - u[1] / 2 - v[1] / 2);
    SetCorner(corners[1], c[0] + u[0] / 2 - v[0] / 2, c[1] + u[1] / 2 - v[1] / 2);
    SetCorner(corners[2], c[0] + u[0] / 2 + v[0] / 2, c[1] + u[1] / 2 + v[1] / 2);
    SetCorner(corners[3], c[0] - u[0] / 2 + v[0] / 2, c[1] - u[1] / 2 + v[1] / 2);
    return true;
}

AxisAlignedRectangleFence::AxisAlignedRectangleFence(const double (&centerIn)[2],
                                                     const double (&sizeIn)[2],
                                                     const double (&projectionMatrixIn)[4][4],
                                                     double minDepthIn, double maxDepthIn)
    : GeometryBase(GeometryTypeEnum::AxisAlignedRectangleFence),
      minDepth(minDepthIn),
      maxDepth(maxDepthIn) {
    CopyArray(center, centerIn);
    CopyArray(size, sizeIn);
    CopyArray(projectionMatrix, projectionMatrixIn);
    isPointInsideGeometry = &AxisAlignedRectangleFence::IsPointInsideGeometry;
}

AxisAlignedRectangleFence::~AxisAlignedRectangleFence() = default;

bool AxisAlignedRectangleFence::IsPointInsideGeometry(GeometryBase* geometry,
                                                      const double (&point)[3], double tolerance) {
    return FenceTest::IsInsideFence<AxisAlignedRectangleFence>(
        geometry, point, tolerance,
        [](const AxisAlignedRectangleFence& fence, const double(&position)[2],
           double fenceTolerance) {
            double corners[4][2];
            fence.GetFenceAsPolygon(corners);
            const double x = position[0];
            const double y = position[1];
            // The box of the corners is that of two opposite ones. Most points of a cloud lie
            // outside it, so it goes first.
            if (FenceTest::VertexExtent(corners[0], corners[2])
                    .IsSquareClearlyOutside(x, y, fenceTolerance)) {
                return false;
            }
            // The position within decides for t >= 0.
            if (fenceTolerance >= 0 && IsClearlyInsideAlignedRectangle(corners, x, y)) {
                return true;
            }
            return FenceTest::IsInsidePolygonByWinding(corners, 4, x, y, fenceTolerance);
        });
}

bool AxisAlignedRectangleFence::GetFenceAsPolygon(double (&corners)[4][2]) const {
    const double halfX = size[0] / 2;
    const double halfY = size[1] / 2;
    SetCorner(corners[0], center[0] - halfX, center[1] - halfY);
    SetCorner(corners[1], center[0] + halfX, center[1] - halfY);
    SetCorner(corners[2], center[0] + halfX, center[1] + halfY);
    SetCorner(corners[3], center[0] - halfX, center[1] + halfY);
    return true;
}

}  // namespace Qel::Tessik
