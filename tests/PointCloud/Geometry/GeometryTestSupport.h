#pragma once

#include <gtest/gtest.h>

#include <ostream>

#include "Qel/Tessik/GeometryBase.h"

namespace Qel::Testing {

// One point of a point-test table and the answer expected for it.
struct PointCase {
    double point[3];
    double tolerance;
    bool inside;
};

inline std::ostream& operator<<(std::ostream& out, const PointCase& c) {
    return out << "point (" << c.point[0] << ", " << c.point[1] << ", " << c.point[2]
               << "), tolerance " << c.tolerance;
}

// Asks the geometry through its base pointer, as a filter node does.
inline bool IsInside(Tessik::GeometryBase& geometry, const double (&point)[3], double tolerance) {
    return geometry.isPointInsideGeometry(&geometry, point, tolerance);
}

template <std::size_t N>
void ExpectPointCases(Tessik::GeometryBase& geometry, const PointCase (&cases)[N]) {
    for (const PointCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c);
        EXPECT_EQ(IsInside(geometry, c.point, c.tolerance), c.inside);
    }
}

inline void ExpectVectorNear(const double (&actual)[3], const double (&expected)[3],
                             double margin = 1e-12) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(actual[i], expected[i], margin) << "component " << i;
    }
}

constexpr double kIdentity[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

}  // namespace Qel::Testing
