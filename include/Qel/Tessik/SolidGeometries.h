#pragma once

#include "Qel/Tessik/GeometryBase.h"

// The four solids. Their point tests and extents are reached through the base's pointers; each
// answers false (or a failure) when handed a geometry of another struct.
namespace Qel::Tessik {

// A capped cylinder from basePoint to basePoint + axis.
struct TESSIK_API Cylinder : GeometryBase {
    Cylinder(const double (&basePointIn)[3], const double (&axisIn)[3], double radiusIn);
    ~Cylinder() override;

    double basePoint[3];
    double axis[3];
    double radius;

private:
    static bool IsPointInsideGeometry(GeometryBase* geometry, const double (&point)[3],
                                      double tolerance);
    static Qel::Status GetAxisAlignedBox(GeometryBase* geometry, double (&boxCenter)[3],
                                         double (&boxSize)[3]);
};

// Open ball: a point on the surface is outside with tolerance 0.
struct TESSIK_API Sphere : GeometryBase {
    Sphere(const double (&centerIn)[3], double radiusIn);
    ~Sphere() override;

    double center[3];
    double radius;

private:
    static bool IsPointInsideGeometry(GeometryBase* geometry, const double (&point)[3],
                                      double tolerance);
    static Qel::Status GetAxisAlignedBox(GeometryBase* geometry, double (&boxCenter)[3],
                                         double (&boxSize)[3]);
};

// A box whose rotation rows are its own axes in world coordinates (normalised before use) and
// whose size holds the full edge lengths along them. The boundary is inside.
struct TESSIK_API OrientedBox : GeometryBase {
    OrientedBox(const double (&centerIn)[3], const double (&rotationIn)[3][3],
                const double (&sizeIn)[3]);
    ~OrientedBox() override;

    // Angles (about x, y, z) of rotation = Rz * Ry * Rx, from the rows as stored.
    bool GetRotAnglesRad(double (&angles)[3]) const;

    double center[3];
    double size[3];
    double rotation[3][3];

private:
    static bool IsPointInsideGeometry(GeometryBase* geometry, const double (&point)[3],
                                      double tolerance);
    static Qel::Status GetAxisAlignedBox(GeometryBase* geometry, double (&boxCenter)[3],
                                         double (&boxSize)[3]);
};

// A box along the world axes; size holds the full edge lengths. The boundary is inside.
struct TESSIK_API AxisAlignedBox : GeometryBase {
    AxisAlignedBox(const double (&centerIn)[3], const double (&sizeIn)[3]);
    ~AxisAlignedBox() override;

    bool GetBoxAsTwoCornerPoints(double (&minCorner)[3], double (&maxCorner)[3]) const;

    double center[3];
    double size[3];

private:
    static bool IsPointInsideGeometry(GeometryBase* geometry, const double (&point)[3],
                                      double tolerance);
    static Qel::Status GetAxisAlignedBox(GeometryBase* geometry, double (&boxCenter)[3],
                                         double (&boxSize)[3]);
};

}  // namespace Qel::Tessik
