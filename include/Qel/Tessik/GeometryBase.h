#pragma once

#include <cstdint>

#include "Qel/Status.h"
#include "Qel/Tessik/TessikExport.h"

namespace Qel::Tessik {

// The kind of a geometry; the values are stored by hosts and must not change.
enum class GeometryTypeEnum : std::int32_t {
    Cylinder = 1,
    Sphere = 2,
    OrientedBox = 3,
    AxisAlignedBox = 4,
    HalfPlane = 5,
    PlaneSlice = 6,
    PolygonFence = 7,
    CircleFence = 8,
    OrientedRectangleFence = 9,
    AxisAlignedRectangleFence = 10,
    CameraFrustum = 11,
};

// The base of every geometry: a plain structure of parameters that the host creates and a filter
// node may later own and delete through this base. Queries go through the two function pointers,
// which a kind without that query leaves null; no operation validates the parameters.
struct TESSIK_API GeometryBase {
    using AxisAlignedBoxFunction = Qel::Status (*)(GeometryBase* geometry, double (&center)[3],
                                                   double (&size)[3]);
    using PointInsideFunction = bool (*)(GeometryBase* geometry, const double (&point)[3],
                                         double tolerance);

    explicit GeometryBase(GeometryTypeEnum kind);
    GeometryBase(const GeometryBase&) = default;
    GeometryBase& operator=(const GeometryBase&) = default;
    virtual ~GeometryBase();

    GeometryTypeEnum type;
    AxisAlignedBoxFunction getAxisAlignedBox = nullptr;
    PointInsideFunction isPointInsideGeometry = nullptr;
};

}  // namespace Qel::Tessik
