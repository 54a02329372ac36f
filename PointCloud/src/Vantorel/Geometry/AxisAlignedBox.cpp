/*
 * Implements a box stored as center and full size. The constructor puts the two static functions
 * into the base's function pointers, through which filter leaves reach them. Each gets the base
 * pointer and casts it back to the box type first; a failed cast means outside for the point test
 * and a failure status for the box query.
 */
#include "Geometry/GeometryMath.h"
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

// Size is the full edge length: center 5 and size 4 give corners 3 and 7. The result is true for
// any box.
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
    // All three axes are compared without early exit: random points make the branches of an
    // early exit mispredict, which costs more than the comparisons.
    bool outside = false;
    // Points exactly on the moved faces count as inside. With center 0, size 4 and tolerance 0.5
    // an axis accepts -2.5 to 2.5; with -0.5 it accepts -1.5 to 1.5.
    for (int i = 0; i < 3; ++i) {
        const double halfSize = box->size[i] / 2.0;
        outside |= (box->center[i] - halfSize) - tolerance > point[i];
        outside |= point[i] > tolerance + (box->center[i] + halfSize);
    }
    return !outside;
}

Qel::Status AxisAlignedBox::GetAxisAlignedBox(GeometryBase* geometry, double (&boxCenter)[3],
                                              double (&boxSize)[3]) {
    const auto* box = AsGeometry<AxisAlignedBox>(geometry);
    if (box == nullptr) {
        return QEL_FAILURE(nullptr, kGetAxisAlignedBox);
    }
    // The stored form is already center and full size, so no conversion is needed.
    CopyArray(boxCenter, box->center);
    CopyArray(boxSize, box->size);
    return QEL_SUCCESS(kGetAxisAlignedBox);
}

}  // namespace Qel::Tessik
