#include "Qel/Tessik/PlaneGeometries.h"

#include <Eigen/Geometry>
#include <cmath>

#include "Geometry/GeometryMath.h"

namespace Qel::Tessik {

using namespace GeometryMath;

namespace {

// The signed plane value: the distance from the plane times the normal's length.
double PlaneValue(const double (&point)[3], const double (&normal)[3],
                  const double (&location)[3]) {
    return (AsVector(location) - AsVector(point)).dot(AsVector(normal));
}

// A direction within the plane, picked by the first non-zero normal component from z down.
bool InPlaneDirection(const double (&n)[3], Vector3& direction) {
    if (n[2] != 0) {
        direction = Vector3(1.0, 2.0, (-n[0] - 2.0 * n[1]) / n[2]);
    } else if (n[1] != 0) {
        direction = Vector3(1.0, (-n[0] - 2.0 * n[2]) / n[1], 2.0);
    } else if (n[0] != 0) {
        direction = Vector3((-n[1] - 2.0 * n[2]) / n[0], 1.0, 2.0);
    } else {
        return false;
    }
    direction.normalize();
    return true;
}

bool PlaneAsThreePoints(const double (&point)[3], const double (&normal)[3], double (&a)[3],
                        double (&b)[3], double (&c)[3]) {
    Vector3 direction;
    if (!InPlaneDirection(normal, direction)) {
        return false;
    }
    const ConstVector3Map origin = AsVector(point);
    StoreVector(origin, a);
    StoreVector(origin + direction, b);
    StoreVector(origin + AsVector(normal).cross(direction), c);
    return true;
}

}  // namespace

HalfPlane::HalfPlane(const double (&pointIn)[3], const double (&normalIn)[3])
    : GeometryBase(GeometryTypeEnum::HalfPlane) {
    CopyArray(point, pointIn);
    CopyArray(normal, normalIn);
    isPointInsideGeometry = &HalfPlane::IsPointInsideGeometry;
}

HalfPlane::~HalfPlane() = default;

bool HalfPlane::IsPointInsideGeometry(GeometryBase* geometry, const double (&location)[3],
                                      double tolerance) {
    const auto* plane = AsGeometry<HalfPlane>(geometry);
    return plane != nullptr && PlaneValue(plane->point, plane->normal, location) >= -tolerance;
}

bool HalfPlane::GetPlaneAsThreePoints(double (&a)[3], double (&b)[3], double (&c)[3]) const {
    return PlaneAsThreePoints(point, normal, a, b, c);
}

PlaneSlice::PlaneSlice(const double (&pointIn)[3], const double (&normalIn)[3],
                       double halfThicknessIn)
    : GeometryBase(GeometryTypeEnum::PlaneSlice), halfThickness(halfThicknessIn) {
    CopyArray(point, pointIn);
    CopyArray(normal, normalIn);
    isPointInsideGeometry = &PlaneSlice::IsPointInsideGeometry;
}

PlaneSlice::~PlaneSlice() = default;

bool PlaneSlice::IsPointInsideGeometry(GeometryBase* geometry, const double (&location)[3],
                                       double tolerance) {
    const auto* slice = AsGeometry<PlaneSlice>(geometry);
    return slice != nullptr && tolerance + slice->halfThickness >=
                                   std::abs(PlaneValue(slice->point, slice->normal, location));
}

bool PlaneSlice::GetPlaneAsThreePoints(double (&a)[3], double (&b)[3], double (&c)[3]) const {
    return PlaneAsThreePoints(point, normal, a, b, c);
}

}  // namespace Qel::Tessik
