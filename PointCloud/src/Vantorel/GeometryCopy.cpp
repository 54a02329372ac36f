#include "GeometryCopy.h"

#include <iterator>

#include "Qel/Tessik/FenceGeometries.h"
#include "Qel/Tessik/PlaneGeometries.h"
#include "Qel/Tessik/SolidGeometries.h"

namespace Qel::Tessik {
namespace {

// A geometry whose struct does not match its kind is copied as a bare base that keeps the kind and
// the query pointers; the library's own tests refuse that copy, as it is none of their structs.
template <typename Geometry>
GeometryBase* CopyAs(const GeometryBase& geometry) {
    if (const auto* typed = dynamic_cast<const Geometry*>(&geometry)) {
        return new Geometry(*typed);
    }
    return new GeometryBase(geometry);
}

using CopyFunction = GeometryBase* (*)(const GeometryBase&);

// Indexed by the kind's value.
constexpr CopyFunction kCopyByKind[] = {
    CopyAs<GeometryBase>,
    CopyAs<Cylinder>,
    CopyAs<Sphere>,
    CopyAs<OrientedBox>,
    CopyAs<AxisAlignedBox>,
    CopyAs<HalfPlane>,
    CopyAs<PlaneSlice>,
    CopyAs<PolygonFence>,
    CopyAs<CircleFence>,
    CopyAs<OrientedRectangleFence>,
    CopyAs<AxisAlignedRectangleFence>,
    CopyAs<CameraFrustum>,
};

}  // namespace

GeometryBase* CopyGeometry(const GeometryBase* geometry) {
    if (geometry == nullptr) {
        return nullptr;
    }
    const auto kind = static_cast<std::size_t>(geometry->type);
    const CopyFunction copy = kind < std::size(kCopyByKind) ? kCopyByKind[kind] : kCopyByKind[0];
    return copy(*geometry);
}

}  // namespace Qel::Tessik
