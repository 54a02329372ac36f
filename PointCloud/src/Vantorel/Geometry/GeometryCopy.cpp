#include "Geometry/GeometryCopy.h"

#include <iterator>
#include <typeinfo>

#include "Qel/Tessik/FenceGeometries.h"
#include "Qel/Tessik/PlaneGeometries.h"
#include "Qel/Tessik/SolidGeometries.h"

namespace Qel::Tessik {
namespace {

constexpr double kZero2[2] = {};
constexpr double kZero3[3] = {};
constexpr double kZero2x2[2][2] = {};
constexpr double kZero3x3[3][3] = {};
constexpr double kZero4x4[4][4] = {};

// One object of each struct, as the library's constructor makes it.
template <typename Geometry>
Geometry MakeSample();
template <>
GeometryBase MakeSample() {
    return GeometryBase(GeometryTypeEnum{});
}
template <>
Cylinder MakeSample() {
    return Cylinder(kZero3, kZero3, 0);
}
template <>
Sphere MakeSample() {
    return Sphere(kZero3, 0);
}
template <>
OrientedBox MakeSample() {
    return OrientedBox(kZero3, kZero3x3, kZero3);
}
template <>
AxisAlignedBox MakeSample() {
    return AxisAlignedBox(kZero3, kZero3);
}
template <>
HalfPlane MakeSample() {
    return HalfPlane(kZero3, kZero3);
}
template <>
PlaneSlice MakeSample() {
    return PlaneSlice(kZero3, kZero3, 0);
}
template <>
PolygonFence MakeSample() {
    return PolygonFence(nullptr, 0, kZero4x4, 0, 0);
}
template <>
CircleFence MakeSample() {
    return CircleFence(kZero2, 0, kZero4x4, 0, 0);
}
template <>
OrientedRectangleFence MakeSample() {
    return OrientedRectangleFence(kZero2, kZero2x2, kZero4x4, 0, 0);
}
template <>
AxisAlignedRectangleFence MakeSample() {
    return AxisAlignedRectangleFence(kZero2, kZero2, kZero4x4, 0, 0);
}
template <>
CameraFrustum MakeSample() {
    return CameraFrustum(kZero2, kZero3x3, kZero3x3, 0, 0);
}

// The query functions the library sets for a struct. They test the type of the geometry they
// are handed, so they are safe on any copy; a host's own function may cast without testing.
struct LibraryQueries {
    GeometryBase::AxisAlignedBoxFunction extents;
    GeometryBase::PointInsideFunction pointTest;
};

template <typename Geometry>
const LibraryQueries& LibraryQueriesOf() {
    static const LibraryQueries queries = [] {
        const Geometry sample = MakeSample<Geometry>();
        return LibraryQueries{sample.getAxisAlignedBox, sample.isPointInsideGeometry};
    }();
    return queries;
}

// A copy is made as a library struct, so it is of the original's own type only when that is
// the library struct itself. Otherwise the original is the host's (derived from the struct), and
// a query function the host set could receive an object that is not its type: only the
// library's own functions stay.
template <typename Geometry>
GeometryBase* CopyAs(const GeometryBase& geometry) {
    const auto* typed = dynamic_cast<const Geometry*>(&geometry);
    if (typed == nullptr) {
        // A bare base is copied whole; a host's own geometry of another type keeps its kind alone.
        return typeid(geometry) == typeid(GeometryBase) ? new GeometryBase(geometry)
                                                        : new GeometryBase(geometry.type);
    }
    auto* copy = new Geometry(*typed);
    if (typeid(geometry) != typeid(Geometry)) {
        const LibraryQueries& own = LibraryQueriesOf<Geometry>();
        if (copy->getAxisAlignedBox != own.extents) {
            copy->getAxisAlignedBox = nullptr;
        }
        if (copy->isPointInsideGeometry != own.pointTest) {
            copy->isPointInsideGeometry = nullptr;
        }
    }
    return copy;
}

using CopyFunction = GeometryBase* (*)(const GeometryBase&);

// Indexed by the kind's value; kinds outside the table are copied as a bare base.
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
