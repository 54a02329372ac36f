#pragma once

#include "Qel/Tessik/GeometryBase.h"

// The two plane kinds. Neither has extents. The normal is used as given, never normalised, so the
// compared plane value is the distance times the normal's length.
namespace Qel::Tessik {

// The points on the side the normal points to, the plane included.
struct TESSIK_API HalfPlane : GeometryBase {
    HalfPlane(const double (&pointIn)[3], const double (&normalIn)[3]);
    ~HalfPlane() override;

    static bool IsPointInsideGeometry(GeometryBase* geometry, const double (&location)[3],
                                      double tolerance);

    // Three points spanning the plane, counter-clockwise seen from the normal's side; false
    // (nothing written) for a zero normal.
    bool GetPlaneAsThreePoints(double (&a)[3], double (&b)[3], double (&c)[3]) const;

    double point[3];
    double normal[3];
};

// The slab whose plane value lies within plus or minus halfThickness, its faces included.
struct TESSIK_API PlaneSlice : GeometryBase {
    PlaneSlice(const double (&pointIn)[3], const double (&normalIn)[3], double halfThicknessIn);
    ~PlaneSlice() override;

    static bool IsPointInsideGeometry(GeometryBase* geometry, const double (&location)[3],
                                      double tolerance);

    // As HalfPlane::GetPlaneAsThreePoints, for the middle plane.
    bool GetPlaneAsThreePoints(double (&a)[3], double (&b)[3], double (&c)[3]) const;

    double point[3];
    double normal[3];
    double halfThickness;
};

}  // namespace Qel::Tessik
