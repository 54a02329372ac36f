#pragma once

#include <cstdint>

#include "Qel/Tessik/GeometryBase.h"

// Fences look at points through a 4x4 matrix: the row vector (x, y, z, 1) times
// projectionMatrix gives (X, Y, Z, W); the point is inside when its depth Z/W lies in
// [minDepth, maxDepth] and (X/W, Y/W) lies in the fence's 2-D shape, widened (or, for a negative
// tolerance t, narrowed) by max(5t, 2) (or min(5t, -2)) fence units. No fence has extents.
namespace Qel::Tessik {

// Owns a copy of the caller's vertices; copies are deep, so each fence frees only its own array.
// Construction throws std::bad_alloc when the array cannot be allocated.
struct TESSIK_API PolygonFence : GeometryBase {
    PolygonFence(const double (*verticesIn)[2], std::uint64_t numVerticesIn,
                 const double (&projectionMatrixIn)[4][4], double minDepthIn, double maxDepthIn);
    PolygonFence(const PolygonFence& other);
    PolygonFence& operator=(const PolygonFence& other);
    ~PolygonFence() override;

    static bool IsPointInsideGeometry(GeometryBase* geometry, const double (&point)[3],
                                      double tolerance);

    double (*vertices)[2];
    std::uint64_t numVertices;
    double projectionMatrix[4][4];
    double minDepth;
    double maxDepth;
};

// The open disc: a position at exactly radius + T from the center is outside.
struct TESSIK_API CircleFence : GeometryBase {
    CircleFence(const double (&centerIn)[2], double radiusIn,
                const double (&projectionMatrixIn)[4][4], double minDepthIn, double maxDepthIn);
    ~CircleFence() override;

    static bool IsPointInsideGeometry(GeometryBase* geometry, const double (&point)[3],
                                      double tolerance);

    double center[2];
    double radius;
    double projectionMatrix[4][4];
    double minDepth;
    double maxDepth;
};

// A rectangle whose edges rows are the full vectors of its two pairs of sides.
struct TESSIK_API OrientedRectangleFence : GeometryBase {
    OrientedRectangleFence(const double (&centerIn)[2], const double (&edgesIn)[2][2],
                           const double (&projectionMatrixIn)[4][4], double minDepthIn,
                           double maxDepthIn);
    ~OrientedRectangleFence() override;

    static bool IsPointInsideGeometry(GeometryBase* geometry, const double (&point)[3],
                                      double tolerance);

    // c - u/2 - v/2, c + u/2 - v/2, c + u/2 + v/2, c - u/2 + v/2 with u, v the two edges.
    bool GetFenceAsPolygon(double (&corners)[4][2]) const;

    double center[2];
    double edges[2][2];
    double projectionMatrix[4][4];
    double minDepth;
    double maxDepth;
};

// A rectangle along the fence plane's axes; size holds the full side lengths.
struct TESSIK_API AxisAlignedRectangleFence : GeometryBase {
    AxisAlignedRectangleFence(const double (&centerIn)[2], const double (&sizeIn)[2],
                              const double (&projectionMatrixIn)[4][4], double minDepthIn,
                              double maxDepthIn);
    ~AxisAlignedRectangleFence() override;

    static bool IsPointInsideGeometry(GeometryBase* geometry, const double (&point)[3],
                                      double tolerance);

    // The corners counter-clockwise from (min x, min y).
    bool GetFenceAsPolygon(double (&corners)[4][2]) const;

    double center[2];
    double size[2];
    double projectionMatrix[4][4];
    double minDepth;
    double maxDepth;
};

// Only stores its parameters, whose meaning is the host's: it has neither point test nor extents.
struct TESSIK_API CameraFrustum : GeometryBase {
    CameraFrustum(const double (&firstVectorIn)[2], const double (&firstMatrixIn)[3][3],
                  const double (&secondMatrixIn)[3][3], double firstScalarIn,
                  double secondScalarIn);
    ~CameraFrustum() override;

    double firstVector[2];
    double firstMatrix[3][3];
    double secondMatrix[3][3];
    double firstScalar;
    double secondScalar;
};

}  // namespace Qel::Tessik
