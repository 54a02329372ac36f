#include "GeometryMath.h"
#include "Qel/Tessik/SolidGeometries.h"

namespace Qel::Tessik {
namespace {

constexpr const char* kGetAxisAlignedBox = "Qel::Tessik::AxisAlignedBox::GetAxisAlignedBox";

}  // namespace

using namespace GeometryMath;

AxisAlignedBox::AxisAlignedBox(const double (&centerIn)[3], const double (&sizeIn)[3])
    : GeometryBase(GeometryTypeEnum::AxisAlignedBox) {
    CopyArray(center, centerIn);
    CopyArray(size, sizeIn);
    getAxisAlignedBox = &AxisAlignedBox::GetAxisAlignedBox;
    isPointInsideGeometry = &AxisAlignedBox::IsPointInsideGeometry;
}

AxisAlignedBox::~AxisAlignedBox() = default;

bool AxisAlignedBox::GetBoxAsTwoCornerPoints(double (&minCorner)[3], double (&maxCorner)[3]) const {
    for (int i = 0; i < 3; ++i) {
        minCorner[i] = center[i] - size[i] / 2.0;
        maxCorner[i] = center[i] + size[i] / 2.0;
    }
    return true;
}

bool AxisAlignedBox::IsPointInsideGeometry(GeometryBase* geometry, const double (&point)[3],
                                           double tolerance) {
    const auto* box = AsGeometry<AxisAlignedBox>(geometry);
    if (box == nullptr) {
        return false;
    }
    double minCorner[3];
    double maxCorner[3];
    box->GetBoxAsTwoCornerPoints(minCorner, maxCorner);
    for (int i = 0; i < 3; ++i) {
        if (minCorner[i] - tolerance > point[i] || point[i] > tolerance + maxCorner[i]) {
            return false;
        }
    }
    return true;
}

Qel::Status AxisAlignedBox::GetAxisAlignedBox(GeometryBase* geometry, double (&boxCenter)[3],
                                              double (&boxSize)[3]) {
    const auto* box = AsGeometry<AxisAlignedBox>(geometry);
    if (box == nullptr) {
        return QEL_FAILURE(nullptr, kGetAxisAlignedBox);
    }
    CopyArray(boxCenter, box->center);
    CopyArray(boxSize, box->size);
    return QEL_SUCCESS(kGetAxisAlignedBox);
}

}  // namespace Qel::Tessik
