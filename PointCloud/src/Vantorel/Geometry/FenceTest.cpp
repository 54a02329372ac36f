#include "Geometry/FenceTest.h"

#include <algorithm>
#include <boost/geometry/algorithms/within.hpp>
#include <boost/geometry/strategies/strategies.hpp>

#include "Geometry/FenceVertexRing.h"

namespace Qel::Tessik::FenceTest {
namespace {

// Inside and not on the boundary, by Boost.Geometry's winding test. Fewer than three vertices
// make no area.
bool IsStrictlyInside(const FencePoint& position, const double (*vertices)[2],
                      std::uint64_t count) {
    return count >= 3 && boost::geometry::within(position, FenceVertexRing{vertices, count});
}

}  // namespace

bool ProjectIntoFence(const double (&matrix)[4][4], double minDepth, double maxDepth,
                      const double (&point)[3], double (&position)[2]) {
    double projected[4];
    for (int column = 0; column < 4; ++column) {
        projected[column] = point[0] * matrix[0][column] + point[1] * matrix[1][column] +
                            point[2] * matrix[2][column] + matrix[3][column];
    }
    const double depth = projected[2] / projected[3];
    if (minDepth > depth || depth > maxDepth) {
        return false;
    }
    position[0] = projected[0] / projected[3];
    position[1] = projected[1] / projected[3];
    return true;
}

double ToFenceTolerance(double tolerance) {
    return tolerance >= 0 ? std::max(5.0 * tolerance, 2.0) : std::min(5.0 * tolerance, -2.0);
}

bool IsInsidePolygon(const double (*vertices)[2], std::uint64_t count, const double (&position)[2],
                     double fenceTolerance) {
    const double x = position[0];
    const double y = position[1];
    const double t = fenceTolerance;
    const FencePoint corners[4] = {{x - t, y - t}, {x + t, y - t}, {x + t, y + t}, {x - t, y + t}};
    const auto cornerInside = [&](const FencePoint& corner) {
        return IsStrictlyInside(corner, vertices, count);
    };
    if (fenceTolerance < 0) {
        return std::all_of(std::begin(corners), std::end(corners), cornerInside);
    }
    return IsStrictlyInside(FencePoint(x, y), vertices, count) ||
           std::any_of(std::begin(corners), std::end(corners), cornerInside);
}

}  // namespace Qel::Tessik::FenceTest
