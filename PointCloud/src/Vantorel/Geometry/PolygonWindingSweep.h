#pragma once

#include <algorithm>
#include <array>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/strategies/cartesian/point_in_poly_winding.hpp>
#include <boost/geometry/util/math.hpp>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "Geometry/VertexExtent.h"

// Winds a few points around one polygon in a single walk over its edges, giving each point
// exactly the answer of boost::geometry::within for a cartesian point in a polygon of doubles.
//
// within winds a point edge by edge with its winding strategy. An edge either puts the point on
// the boundary, which settles it as not within, or adds its crossing count or nothing; the point
// is within when it never lands on the boundary and the counts add up to non-zero, whatever the
// order of the edges. The count is +-2 for an edge that crosses the point's vertical, +-1 for one
// with an end level with the point in x (under the strategy's tolerant comparison) and 0 for the
// rest, and a crossing edge adds it when its side test puts the point above the edge.
//
// Here that sum is kept per point, and each edge's part is taken from the strategy's own step on
// a fresh state, except where it is certain without it:
// - an edge with both ends beyond the point's level margin on one side adds nothing;
// - an edge with its ends beyond the margin on either side crosses, and where the side test's
//   determinant is clearly positive or negative (beyond the bound of its rounding and the
//   strategy's tolerance), the strategy's test gives that sign, so the edge adds its count when
//   the point is above it and nothing when below.
// Both also hold for all points at once when they hold for the box around them.
namespace Qel::Tessik::FenceTest {

using FencePoint = boost::geometry::model::d2::point_xy<double>;

// Sixteen times the tolerance of Boost.Geometry's comparison of coordinates of up to `magnitude`:
// two coordinates further apart than this are never equal to it (the margin also covers the
// rounding in telling them apart).
inline double LevelMargin(double magnitude) {
    return 16 * kUnitRoundoff * std::max(magnitude, 1.0);
}

// What an edge adds to one point's winding: its crossing count, or nothing (0), or it puts the
// point on the boundary.
struct EdgePart {
    int count = 0;
    bool onBoundary = false;
};

// An edge as the test of every point against it needs it, seen from its end of smaller x, as the
// strategy's side test sees a crossing edge.
class WindingEdge {
public:
    // `pointsMagnitude` is at least |x| + |y| of every point tested against the edge.
    WindingEdge(const double (&a)[2], const double (&b)[2], double pointsMagnitude)
        : start(a[0], a[1]),
          end(b[0], b[1]),
          left(a[0] < b[0] ? a : b),
          dx((a[0] < b[0] ? b : a)[0] - left[0]),
          dy((a[0] < b[0] ? b : a)[1] - left[1]),
          slack(RoundingSlack(std::abs(dx) + std::abs(dy),
                              pointsMagnitude + std::abs(left[0]) + std::abs(left[1]) + 1)) {}

    // Whether every point of x in [low, high] lies beyond its level margins from both ends, on
    // either side: the edge crosses each of their verticals.
    bool CrossesAll(double low, double high) const {
        return (start.x() < low && end.x() > high) || (end.x() < low && start.x() > high);
    }

    // The count the edge adds to a point above it on a vertical it crosses.
    int CrossingCount() const { return start.x() < end.x() ? 2 : -2; }

    // +1 when every point within `halfX` and `halfY` of (x, y) lies clearly above the edge's
    // line, -1 when all lie clearly below it, 0 when that is not certain.
    int ClearSide(double x, double y, double halfX, double halfY) const {
        const double determinant = dx * (y - left[1]) - dy * (x - left[0]);
        const double reach =
            (std::abs(dx) * halfY + std::abs(dy) * halfX) * (1 + 16 * kUnitRoundoff) + slack;
        return determinant > reach ? 1 : determinant < -reach ? -1 : 0;
    }

    // The edge's part for `point`, with `levelMargin` at least that of the point's x.
    EdgePart PartFor(const FencePoint& point, double levelMargin) const {
        const double levelLow = point.x() - levelMargin;
        const double levelHigh = point.x() + levelMargin;
        const double ax = start.x();
        const double bx = end.x();
        if ((ax < levelLow && bx < levelLow) || (ax > levelHigh && bx > levelHigh)) {
            return {};
        }
        if (CrossesAll(levelLow, levelHigh)) {
            const int side = ClearSide(point.x(), point.y(), 0, 0);
            if (side != 0) {
                return {side > 0 ? CrossingCount() : 0, false};
            }
        }
        return PartByStrategy(point);
    }

private:
    using Winding = boost::geometry::strategy::within::cartesian_winding<>;

    // What a determinant must clear beyond the points' spread. With the edge's extents adding up
    // to `span` and `magnitude` at least |x| + |y| of any point plus |x| + |y| of the left end
    // plus 1, each product of the determinant is at most span * magnitude; its rounding, here and
    // in the strategy, stays below 4.01u times that, and the strategy's tolerance below
    // 2.0001u * (span + magnitude). This is twice their sum and more, so its own rounding does not
    // matter. Never clear for coordinates so large that the products could overflow.
    static double RoundingSlack(double span, double magnitude) {
        if (!(span + magnitude < 0x1p500)) {
            return std::numeric_limits<double>::infinity();
        }
        return kUnitRoundoff * (32 * span * magnitude + 8 * (span + magnitude));
    }

    // The strategy's step on a fresh state: whether it puts the point on the boundary or counts
    // the edge. A counted edge adds its crossing count, which the strategy takes from where each
    // end lies in x against the point.
    EdgePart PartByStrategy(const FencePoint& point) const {
        Winding::state_type state;
        Winding::apply(point, start, end, state);
        const int code = Winding::result(state);
        if (code == 0) {
            return {0, true};
        }
        if (code < 0) {
            return {};
        }
        return {SideInX(end.x(), point.x()) - SideInX(start.x(), point.x()), false};
    }

    // 0 when level with the point under the strategy's comparison, else +1 right of it and -1
    // otherwise (also for a coordinate that is not a number), as the strategy counts.
    static int SideInX(double vertexX, double pointX) {
        if (boost::geometry::math::equals(vertexX, pointX)) {
            return 0;
        }
        return vertexX > pointX ? 1 : -1;
    }

    FencePoint start;
    FencePoint end;
    const double (&left)[2];
    double dx;
    double dy;
    double slack;
};

template <std::size_t N>
class PolygonWindingSweep {
public:
    // `points` holds N points and outlives the sweep.
    explicit PolygonWindingSweep(const FencePoint* pointsIn) : points(pointsIn) {
        double lowX = points[0].x();
        double highX = lowX;
        double lowY = points[0].y();
        double highY = lowY;
        bool allFinite = true;
        for (std::size_t i = 0; i < N; ++i) {
            const double x = points[i].x();
            const double y = points[i].y();
            allFinite = allFinite && std::isfinite(x) && std::isfinite(y);
            lowX = std::min(lowX, x);
            highX = std::max(highX, x);
            lowY = std::min(lowY, y);
            highY = std::max(highY, y);
        }
        SetBox(lowX, highX, lowY, highY, allFinite);
    }

    // No points of its own, only the box of those in the square from (x - t, y - t) to
    // (x + t, y + t), t of either sign, for WindAllAlike: the box that the points themselves would
    // give (rounding is monotonic), and finite when they are (or refused, when its sum is not).
    PolygonWindingSweep(double x, double y, double t) : points(nullptr) {
        static_assert(N == 0, "a square's box holds no points of its own");
        const double half = std::abs(t);
        const double lowX = x - half;
        const double highX = x + half;
        const double lowY = y - half;
        const double highY = y + half;
        SetBox(lowX, highX, lowY, highY, std::isfinite((lowX + highX) + (lowY + highY)));
    }

    // When every edge of the closed loop of `count` >= 3 vertices decides for all points at once,
    // sets `crossings` to the count they then share, with none on the boundary, and returns true.
    // False as soon as an edge needs each point's own step.
    bool WindAllAlike(const double (*vertices)[2], std::uint64_t count,
                      std::int64_t& crossings) const {
        std::int64_t sum = 0;
        std::uint64_t previous = count - 1;
        unsigned previousSide = SideOfBand(vertices[previous][0]);
        for (std::uint64_t i = 0; i < count; previous = i++) {
            const unsigned side = SideOfBand(vertices[i][0]);
            if ((previousSide & side) == 0) {
                const int part =
                    SharedPart(WindingEdge(vertices[previous], vertices[i], pointsMagnitude));
                if (part == kNotShared) {
                    return false;
                }
                sum += part;
            }
            previousSide = side;
        }
        crossings = sum;
        return true;
    }

    // Winds every point around the closed loop V0 ... Vn-1, V0 of `count` >= 3 vertices. With
    // `stopOnBoundary`, stops as soon as one point is found on the boundary.
    void Wind(const double (*vertices)[2], std::uint64_t count, bool stopOnBoundary) {
        unsigned previousSide = SideOfBand(vertices[0][0]);
        for (std::uint64_t i = 1; i < count; ++i) {
            const unsigned side = SideOfBand(vertices[i][0]);
            // Both ends on one side of every point add nothing to any of them.
            if ((previousSide & side) == 0 && !WindAlongEdge(vertices[i - 1], vertices[i]) &&
                stopOnBoundary) {
                return;
            }
            previousSide = side;
        }
        if ((previousSide & SideOfBand(vertices[0][0])) == 0) {
            WindAlongEdge(vertices[count - 1], vertices[0]);
        }
    }

    bool IsStrictlyInside(std::size_t i) const {
        return (onBoundary >> i & 1) == 0 && sharedCrossings + ownCrossings[i] != 0;
    }
    bool AnyStrictlyInside() const {
        for (std::size_t i = 0; i < N; ++i) {
            if (IsStrictlyInside(i)) {
                return true;
            }
        }
        return false;
    }
    bool AllStrictlyInside() const {
        for (std::size_t i = 0; i < N; ++i) {
            if (!IsStrictlyInside(i)) {
                return false;
            }
        }
        return true;
    }

private:
    static_assert(N <= 8 * sizeof(unsigned), "one boundary bit per point");

    // 1 right of the points' level band, 2 left of it, 0 within (or not a number).
    unsigned SideOfBand(double x) const {
        return unsigned{x > bandHighX} | unsigned{x < bandLowX} << 1;
    }

    void SetBox(double lowX, double highX, double lowY, double highY, bool allFinite) {
        const double magnitudeX = std::max(std::abs(lowX), std::abs(highX));
        pointsMagnitude = magnitudeX + std::max(std::abs(lowY), std::abs(highY));
        // One margin for all: it only needs to be at least that of each point.
        levelMargin = LevelMargin(magnitudeX);
        bandLowX = lowX - levelMargin;
        bandHighX = highX + levelMargin;
        centerX = (lowX + highX) / 2;
        centerY = (lowY + highY) / 2;
        halfX = std::max(highX - centerX, centerX - lowX);
        halfY = std::max(highY - centerY, centerY - lowY);
        // The answers for all points at once need every point in the box, and the margins
        // finite coordinates.
        if (!allFinite) {
            levelMargin = bandLowX = bandHighX = centerX = std::numeric_limits<double>::quiet_NaN();
        }
    }

    static constexpr int kNotShared = 1;

    // What the edge adds to every point, when that is certain without their own steps, else
    // kNotShared (no crossing count is odd).
    int SharedPart(const WindingEdge& edge) const {
        const int side = edge.CrossesAll(bandLowX, bandHighX)
                             ? edge.ClearSide(centerX, centerY, halfX, halfY)
                             : 0;
        return side > 0 ? edge.CrossingCount() : side < 0 ? 0 : kNotShared;
    }

    // False when the edge puts a point on the boundary. A point on the boundary is settled.
    bool WindAlongEdge(const double (&a)[2], const double (&b)[2]) {
        const WindingEdge edge(a, b, pointsMagnitude);
        const int shared = SharedPart(edge);
        if (shared != kNotShared) {
            sharedCrossings += shared;
            return true;
        }
        bool anyOnBoundary = false;
        for (std::size_t i = 0; i < N; ++i) {
            if ((onBoundary >> i & 1) == 0) {
                const EdgePart part = edge.PartFor(points[i], levelMargin);
                ownCrossings[i] += part.count;
                onBoundary |= unsigned{part.onBoundary} << i;
                anyOnBoundary = anyOnBoundary || part.onBoundary;
            }
        }
        return !anyOnBoundary;
    }

    const FencePoint* points;
    // The level margin of all points, their x range widened by it, and a box around them: its
    // center and the largest distances of a point from it in x and y.
    double levelMargin;
    double bandLowX;
    double bandHighX;
    double centerX;
    double centerY;
    double halfX;
    double halfY;
    double pointsMagnitude;
    // A point's count is the shared one, from edges that decide for all points at once, plus its
    // own. A point on the boundary is settled: its count no longer matters.
    std::int64_t sharedCrossings = 0;
    std::array<std::int64_t, N> ownCrossings = {};
    unsigned onBoundary = 0;
};

}  // namespace Qel::Tessik::FenceTest
