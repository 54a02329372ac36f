/*
 * Implements a capped cylinder given by a base point, a radius and an axis vector whose length is
 * the height. The constructor hooks up the point test and the box query, which filter leaves call
 * through the base's function pointers. Both cast the geometry back to a cylinder before using its
 * fields.
 */
#include <algorithm>
#include <cmath>

#include "Geometry/GeometryMath.h"
#include "Qel/Tessik/SolidGeometries.h"

namespace Qel::Tessik {
namespace {

constexpr const char* kGetAxisAlignedBox = "Qel::Tessik::Cylinder::GetAxisAlignedBox";

}  // namespace

using namespace GeometryMath;

Cylinder::Cylinder(const double (&basePointIn)[3], const double (&axisIn)[3], double radiusIn)
    : GeometryBase(GeometryTypeEnum::Cylinder), radius(radiusIn) {
    CopyArray(basePoint, basePointIn);
    CopyArray(axis, axisIn);
    getAxisAlignedBox = &Cylinder::GetAxisAlignedBox;
    isPointInsideGeometry = &Cylinder::IsPointInsideGeometry;
}

Cylinder::~Cylinder() = default;

bool Cylinder::IsPointInsideGeometry(GeometryBase* geometry, const double (&point)[3],
                                     double tolerance) {
    const auto* cylinder = AsGeometry<Cylinder>(geometry);
    if (cylinder == nullptr) {
        return false;
    }
    const ConstVector3Map base = AsVector(cylinder->basePoint);
    const ConstVector3Map axisVector = AsVector(cylinder->axis);
    const ConstVector3Map p = AsVector(point);
    const Vector3 direction = axisVector.normalized();
    // Signed distance from the base plane along the axis. For base 0, axis (0, 0, 10), radius 3
    // and tolerance 0.5, the point (3, 0, 10.4) gives 10.4, within the cap limit of 10.5.
    const double along = (p - base).dot(direction);
    // Both flat caps move outwards by the tolerance.
    if (along < -tolerance || axisVector.norm() + tolerance < along) {
        return false;
    }
    // The nearest point on the axis line. In the same example it is (0, 0, 10.4), at distance 3,
    // within the allowed 3.5.
    const Vector3 foot = base + along * direction;
    return tolerance + cylinder->radius >= (foot - p).norm();
}

Qel::Status Cylinder::GetAxisAlignedBox(GeometryBase* geometry, double (&boxCenter)[3],
                                        double (&boxSize)[3]) {
    const auto* cylinder = AsGeometry<Cylinder>(geometry);
    if (cylinder == nullptr) {
        return QEL_FAILURE(nullptr, kGetAxisAlignedBox);
    }
    const ConstVector3Map a = AsVector(cylinder->basePoint);
    const Vector3 b = a + AsVector(cylinder->axis);
    // Divides below, so the axis must have a non-zero length.
    const double squaredLength = AsVector(cylinder->axis).squaredNorm();
    Vector3 minimum;
    Vector3 maximum;
    // Axis (3, 0, 4) with radius 5 and base 0 gives reaches 4, 5 and 3, so x runs from -4 to 7 and
    // the size is (11, 10, 10).
    for (int i = 0; i < 3; ++i) {
        // How far the cap disc reaches along axis i.
        const double reach = cylinder->radius *
                             std::sqrt(1.0 - cylinder->axis[i] * cylinder->axis[i] / squaredLength);
        minimum[i] = std::min(a[i], b[i]) - reach;
        maximum[i] = std::max(a[i], b[i]) + reach;
    }
    // The reach is added equally at both ends, so the midpoint of the axis is also the box center:
    // (1.5, 0, 2) in that example.
    StoreVector((a + b) / 2.0, boxCenter);
    StoreVector(maximum - minimum, boxSize);
    return QEL_SUCCESS(kGetAxisAlignedBox);
}

}  // namespace Qel::Tessik
