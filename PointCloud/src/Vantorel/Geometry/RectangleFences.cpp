#include "Geometry/FenceTest.h"
#include "Qel/Tessik/FenceGeometries.h"

namespace Qel::Tessik {
namespace {

// The rectangle fences are tested as the polygon of their four corners.
template <typename RectangleFence>
bool IsInsideRectangleFence(const GeometryBase* geometry, const double (&point)[3],
                            double tolerance) {
    return FenceTest::IsInsideFence<RectangleFence>(
        geometry, point, tolerance,
        [](const RectangleFence& fence, const double(&position)[2], double fenceTolerance) {
            double corners[4][2];
            fence.GetFenceAsPolygon(corners);
            return FenceTest::IsInsidePolygon(corners, 4, position[0], position[1], fenceTolerance);
        });
}

void SetCorner(double (&corner)[2], double x, double y) {
    corner[0] = x;
    corner[1] = y;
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
    return IsInsideRectangleFence<OrientedRectangleFence>(geometry, point, tolerance);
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
    return IsInsideRectangleFence<AxisAlignedRectangleFence>(geometry, point, tolerance);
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
