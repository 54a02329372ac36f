#include <cmath>

#include "Geometry/GeometryMath.h"
#include "Qel/Tessik/SolidGeometries.h"

namespace Qel::Tessik {
namespace {

constexpr const char* kGetAxisAlignedBox = "Qel::Tessik::OrientedBox::GetAxisAlignedBox";
constexpr double kGimbalLockMargin = 1e-10;
constexpr double kHalfPi = 1.57079632679489661923;

// The box's own axes: the rows of its rotation, each normalised.
Eigen::Matrix3d UnitAxes(const OrientedBox& box) {
    Eigen::Matrix3d axes;
    for (int row = 0; row < 3; ++row) {
        axes.row(row) = GeometryMath::AsVector(box.rotation[row]).normalized().transpose();
    }
    return axes;
}

}  // namespace

using namespace GeometryMath;

OrientedBox::OrientedBox(const double (&centerIn)[3], const double (&rotationIn)[3][3],
                         const double (&sizeIn)[3])
    : GeometryBase(GeometryTypeEnum::OrientedBox) {
    CopyArray(center, centerIn);
    CopyArray(size, sizeIn);
    CopyArray(rotation, rotationIn);
    getAxisAlignedBox = &OrientedBox::GetAxisAlignedBox;
    isPointInsideGeometry = &OrientedBox::IsPointInsideGeometry;
}

OrientedBox::~OrientedBox() = default;

bool OrientedBox::IsPointInsideGeometry(GeometryBase* geometry, const double (&point)[3],
                                        double tolerance) {
    const auto* box = AsGeometry<OrientedBox>(geometry);
    if (box == nullptr) {
        return false;
    }
    const Vector3 offset = AsVector(point) - AsVector(box->center);
    for (int i = 0; i < 3; ++i) {
        const double along = offset.dot(AsVector(box->rotation[i]).normalized());
        if (std::abs(along) > box->size[i] / 2.0 + tolerance) {
            return false;
        }
    }
    return true;
}

Qel::Status OrientedBox::GetAxisAlignedBox(GeometryBase* geometry, double (&boxCenter)[3],
                                           double (&boxSize)[3]) {
    const auto* box = AsGeometry<OrientedBox>(geometry);
    if (box == nullptr) {
        return QEL_FAILURE(nullptr, kGetAxisAlignedBox);
    }
    const Eigen::Matrix3d axes = UnitAxes(*box);
    const Vector3 halfSize = AsVector(box->size) / 2.0;
    Vector3 minimum = Vector3::Constant(INFINITY);
    Vector3 maximum = Vector3::Constant(-INFINITY);
    // Corner signs run (+,+,+), (+,+,-), ... (-,-,-): bit 2 flips axis 0, bit 0 flips axis 2.
    for (int corner = 0; corner < 8; ++corner) {
        const Vector3 local((corner & 4) ? -halfSize[0] : halfSize[0],
                            (corner & 2) ? -halfSize[1] : halfSize[1],
                            (corner & 1) ? -halfSize[2] : halfSize[2]);
        const Vector3 world = AsVector(box->center) + axes.transpose() * local;
        minimum = minimum.cwiseMin(world);
        maximum = maximum.cwiseMax(world);
    }
    CopyArray(boxCenter, box->center);
    StoreVector(maximum - minimum, boxSize);
    return QEL_SUCCESS(kGetAxisAlignedBox);
}

bool OrientedBox::GetRotAnglesRad(double (&angles)[3]) const {
    const auto& r = rotation;
    const double sign = r[2][0] < 0 ? -1.0 : 1.0;
    if (std::abs(r[2][0] - sign) > kGimbalLockMargin) {
        const double theta = -std::asin(r[2][0]);
        const double k = 1.0 / std::cos(theta);
        angles[0] = std::atan2(k * r[2][1], k * r[2][2]);
        angles[1] = theta;
        angles[2] = std::atan2(k * r[1][0], k * r[0][0]);
    } else if (r[2][0] < 0) {
        angles[0] = std::atan2(r[0][1], r[0][2]);
        angles[1] = kHalfPi;
        angles[2] = 0.0;
    } else {
        angles[0] = std::atan2(-r[0][1], -r[0][2]);
        angles[1] = -kHalfPi;
        angles[2] = 0.0;
    }
    return true;
}

}  // namespace Qel::Tessik
