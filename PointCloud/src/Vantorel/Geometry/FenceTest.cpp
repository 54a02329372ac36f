#include "Geometry/FenceTest.h"

#include "Geometry/PolygonWindingSweep.h"

namespace Qel::Tessik::FenceTest {
namespace {

// The walks point by point, for a square that some edge does not decide for as a whole. (Not
// inline: its points and sweeps would weigh on the common case.)
[[gnu::noinline]] bool IsInsidePolygonPointByPoint(const double (*vertices)[2], std::uint64_t count,
                                                   double x, double y, double t) {
    // The position, then the corners of its tolerance square in the order they are tried.
    const FencePoint points[5] = {
        {x, y}, {x - t, y - t}, {x + t, y - t}, {x + t, y + t}, {x - t, y + t}};
    if (t < 0) {
        // A corner on the boundary already decides.
        PolygonWindingSweep<4> corners(points + 1);
        corners.Wind(vertices, count, true);
        return corners.AllStrictlyInside();
    }
    // Any one of the five strictly inside decides: the position, a cheaper walk, goes first.
    PolygonWindingSweep<1> position(points);
    position.Wind(vertices, count, true);
    if (position.AnyStrictlyInside()) {
        return true;
    }
    PolygonWindingSweep<4> corners(points + 1);
    corners.Wind(vertices, count, false);
    return corners.AnyStrictlyInside();
}

}  // namespace

bool IsInsidePolygonByWinding(const double (*vertices)[2], std::uint64_t count, double x, double y,
                              double fenceTolerance) {
    // Where every edge decides for the whole square, its points share one count.
    std::int64_t crossings = 0;
    if (PolygonWindingSweep<0>(x, y, fenceTolerance).WindAllAlike(vertices, count, crossings)) {
        return crossings != 0;
    }
    return IsInsidePolygonPointByPoint(vertices, count, x, y, fenceTolerance);
}

}  // namespace Qel::Tessik::FenceTest
