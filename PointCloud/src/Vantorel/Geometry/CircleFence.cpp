/*
 * Tests points against a circle in a projected plane, limited to a depth range. The shared fence
 * test does the cast, the projection, the depth check and the tolerance conversion, and calls the
 * lambda only for points that pass.
 */
#include "Geometry/FenceTest.h"
#include "Qel/Tessik/FenceGeometries.h"

namespace Qel::Tessik {

using namespace GeometryMath;

CircleFence::CircleFence(const double (&centerIn)[2], double radiusIn,
                         const double (&projectionMatrixIn)[4][4], double minDepthIn,
                         double maxDepthIn)
    : GeometryBase(GeometryTypeEnum::CircleFence),
      radius(radiusIn),
      minDepth(minDepthIn),
      maxDepth(maxDepthIn) {
    CopyArray(center, centerIn);
    CopyArray(projectionMatrix, projectionMatrixIn);
    isPointInsideGeometry = &CircleFence::IsPointInsideGeometry;
}

CircleFence::~CircleFence() = default;

bool CircleFence::IsPointInsideGeometry(GeometryBase* geometry, const double (&point)[3],
                                        double tolerance) {
    return FenceTest::IsInsideFence<CircleFence>(
        geometry, point, tolerance,
        [](const CircleFence& fence, const double(&position)[2], double fenceTolerance) {
            const double dx = position[0] - fence.center[0];
            const double dy = position[1] - fence.center[1];
            // Squared whatever its sign: a tolerance beyond the radius tests |radius + T|.
            const double reach = fence.radius + fenceTolerance;
            // Comparing squares saves a root, and the rim itself is outside. Radius 10 with point
            // tolerance 0.1 gives a fence tolerance of 2 and a reach of 12, so a distance of 11 is
            // inside and 12 is not.
            return reach * reach > dx * dx + dy * dy;
        });
}

}  // namespace Qel::Tessik
