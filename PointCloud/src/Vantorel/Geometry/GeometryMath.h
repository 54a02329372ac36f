#pragma once

#include <Eigen/Core>
#include <cstring>
#include <type_traits>
#include <typeinfo>

#include "Qel/Tessik/GeometryBase.h"

// Small helpers shared by the geometry sources: views of the plain double arrays of the public
// structures as Eigen vectors, and whole-array copies. The filter nodes' extents use them too.
namespace Qel::Tessik::GeometryMath {

using Vector3 = Eigen::Vector3d;
using ConstVector3Map = Eigen::Map<const Eigen::Vector3d>;

inline ConstVector3Map AsVector(const double (&values)[3]) {
    return ConstVector3Map(values);
}

inline void StoreVector(const Vector3& vector, double (&values)[3]) {
    Eigen::Map<Vector3> target(values);
    target = vector;
}

// Copies a whole (possibly multi-dimensional) array of plain numbers.
template <typename Array>
void CopyArray(Array& target, const Array& source) {
    static_assert(std::is_array_v<Array> && std::is_trivially_copyable_v<Array>);
    std::memcpy(&target, &source, sizeof(Array));
}

template <typename Geometry>
[[gnu::noinline]] const Geometry* AsDerivedGeometry(const GeometryBase* geometry) {
    return dynamic_cast<const Geometry*>(geometry);
}

// The geometry as the struct `Geometry` (or a class derived from it), else null. The exact type,
// by far the usual case, is recognised inline without the cost of a full dynamic_cast.
template <typename Geometry>
inline const Geometry* AsGeometry(const GeometryBase* geometry) {
    if (geometry != nullptr && typeid(*geometry) == typeid(Geometry)) {
        return static_cast<const Geometry*>(geometry);
    }
    return AsDerivedGeometry<Geometry>(geometry);
}

}  // namespace Qel::Tessik::GeometryMath
