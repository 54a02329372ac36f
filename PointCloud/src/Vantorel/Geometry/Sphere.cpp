/*
 * Describes a sphere to the geometry queries: whether a point lies inside it and which
 * axis-aligned box encloses it. The constructor copies the center and radius and puts both query
 * functions into the base's function pointers. Each query receives a GeometryBase and first
 * recovers the sphere through AsGeometry.
 */
#include "Geometry/GeometryMath.h"
#include "Qel/Tessik/SolidGeometries.h"

namespace Qel::Tessik {
namespace {

constexpr const char* kGetAxisAlignedBox = "Qel::Tessik::Sphere::GetAxisAlignedBox";

}  // namespace

using namespace GeometryMath;

Sphere::Sphere(const double (&centerIn)[3], double radiusIn)
    : GeometryBase(GeometryTypeEnum::Sphere), radius(radiusIn) {
    CopyArray(center, centerIn);
    getAxisAlignedBox = &Sphere::GetAxisAlignedBox;
    isPointInsideGeometry = &Sphere::IsPointInsideGeometry;
}

Sphere::~Sphere() = default;

bool Sphere::IsPointInsideGeometry(GeometryBase* geometry, const double (&point)[3],
                                   double tolerance) {
    const auto* sphere = AsGeometry<Sphere>(geometry);
    if (sphere == nullptr) {
        return false;
    }
    // Strict, so that the surface is outside and a sphere of radius 0 holds nothing.
    return tolerance + sphere->radius > (AsVector(point) - AsVector(sphere->center)).norm();
}

Qel::Status Sphere::GetAxisAlignedBox(GeometryBase* geometry, double (&boxCenter)[3],
                                      double (&boxSize)[3]) {
    const auto* sphere = AsGeometry<Sphere>(geometry);
    if (sphere == nullptr) {
        return QEL_FAILURE(nullptr, kGetAxisAlignedBox);
    }
    CopyArray(boxCenter, sphere->center);
    // The size is the full edge length, not half of it: radius 1.5 gives 3 on each axis.
    StoreVector(Vector3::Constant(2.0 * sphere->radius), boxSize);
    return QEL_SUCCESS(kGetAxisAlignedBox);
}

}  // namespace Qel::Tessik
