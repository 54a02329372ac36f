#pragma once

#include <algorithm>
#include <cstdint>

#include "Geometry/GeometryMath.h"
#include "Geometry/VertexExtent.h"
#include "Qel/Tessik/GeometryBase.h"

// The steps that all fences share: projection into the fence plane with the depth range, the
// conversion of a point tolerance into fence units, and the polygon test.
namespace Qel::Tessik::FenceTest {

// Writes the fence-plane position of `point`; false when its depth lies outside the range.
// (Inline, so that the position stays in registers and the work on the vertices that does not
// need it overlaps with it.)
inline bool ProjectIntoFence(const double (&matrix)[4][4], double minDepth, double maxDepth,
                             const double (&point)[3], double (&position)[2]) {
    // Column by column into scalars: the depth test needs only two of them first.
    const auto projected = [&](int column) {
        return point[0] * matrix[0][column] + point[1] * matrix[1][column] +
               point[2] * matrix[2][column] + matrix[3][column];
    };
    const double w = projected(3);
    const double depth = projected(2) / w;
    if (minDepth > depth || depth > maxDepth) {
        return false;
    }
    position[0] = projected(0) / w;
    position[1] = projected(1) / w;
    return true;
}

// At least 2 fence units outwards for t >= 0 (-0 included), at least 2 inwards for t < 0.
inline double ToFenceTolerance(double tolerance) {
    return tolerance >= 0 ? std::max(5.0 * tolerance, 2.0) : std::min(5.0 * tolerance, -2.0);
}

// The polygon test past its answer without a walk: winds the position and the corners of its
// tolerance square.
bool IsInsidePolygonByWinding(const double (*vertices)[2], std::uint64_t count, double x, double y,
                              double fenceTolerance);

// Whether the position (x, y), with the fence tolerance, lies in the polygon of `count` vertices.
// (The position comes by value: read from memory just after the projection stored it, it stalls.
// Inline, the vertices' box needs no position and is ready when the projection is.)
inline bool IsInsidePolygon(const double (*vertices)[2], std::uint64_t count, double x, double y,
                            double fenceTolerance) {
    // As in within, fewer than three vertices enclose nothing.
    if (count < 3) {
        return false;
    }
    // Clearly outside, the square decides before any walk: all of it for t >= 0, one corner
    // for t < 0.
    if (VertexExtent(vertices, count).IsSquareClearlyOutside(x, y, fenceTolerance)) {
        return false;
    }
    return IsInsidePolygonByWinding(vertices, count, x, y, fenceTolerance);
}

// The test of a fence of struct `Fence`: the kind test, the projection, then
// isInsideShape(fence, position, fence tolerance).
template <typename Fence, typename ShapeTest>
bool IsInsideFence(const GeometryBase* geometry, const double (&point)[3], double tolerance,
                   ShapeTest isInsideShape) {
    const Fence* fence = GeometryMath::AsGeometry<Fence>(geometry);
    double position[2];
    if (fence == nullptr || !ProjectIntoFence(fence->projectionMatrix, fence->minDepth,
                                              fence->maxDepth, point, position)) {
        return false;
    }
    return isInsideShape(*fence, position, ToFenceTolerance(tolerance));
}

}  // namespace Qel::Tessik::FenceTest
