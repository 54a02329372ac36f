#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace Qel::Tessik::FenceTest {

// u, the largest relative rounding error of one operation on doubles.
constexpr double kUnitRoundoff = std::numeric_limits<double>::epsilon() / 2;

// The box around a polygon's vertices, for the answer that needs no walk: a point clearly
// outside it is not within.
// - Beyond its x range by more than the level margin, the point has every edge on one side:
//   none adds to its count.
// - Beyond its y range by the margin below (at least 3u(|py| + 3 max |y|) more than rounding can
//   move a side test), every edge across the point's vertical has the point on the same side,
//   and so does every end level with it: below, no edge adds to the count; above, every one
//   does, and the counts of a closed loop add up to 0 (each is the difference of where its ends
//   lie in x). A side test that rounds to 0 puts the point on the boundary, which is no nearer
//   to within.
// With a coordinate that is not finite or too large for the side tests to stay finite, nothing
// is clearly outside.
class VertexExtent {
public:
    VertexExtent(const double (*vertices)[2], std::uint64_t count) {
        // Not finite when a coordinate is not (min and max pass over one that is not a number),
        // and maybe for huge ones, which the box refuses anyway.
        double sums[2] = {0, 0};
        for (std::uint64_t i = 0; i < count; ++i) {
            // Axis by axis, so that both go in one vector step; by value, as std::min(c, low)
            // and std::max(c, high), which map onto the vector min and max in place.
            for (int axis = 0; axis < 2; ++axis) {
                const double c = vertices[i][axis];
                low[axis] = low[axis] < c ? low[axis] : c;
                high[axis] = high[axis] > c ? high[axis] : c;
                sums[axis] += c;
            }
        }
        Widen(std::isfinite(sums[0] + sums[1]));
    }

    // The box of an axis-aligned rectangle's corners, from its two opposite corners.
    VertexExtent(const double (&corner)[2], const double (&opposite)[2]) {
        for (int axis = 0; axis < 2; ++axis) {
            low[axis] = std::min(corner[axis], opposite[axis]);
            high[axis] = std::max(corner[axis], opposite[axis]);
        }
        Widen(std::isfinite(corner[0] + corner[1] + opposite[0] + opposite[1]));
    }

    // For the square from (x + t, y + t) to (x - t, y - t), its corners and center, t of either
    // sign: whether, for t >= 0, all of them are clearly outside (all lie beyond one side), and,
    // for t < 0, one of them is (one lies beyond a side).
    bool IsSquareClearlyOutside(double x, double y, double t) const {
        const double magnitude = std::abs(x) + std::abs(y) + 2 * std::abs(t);
        // The margin is 64u(vertex magnitude + magnitude + 1), its vertices' part already taken
        // out of the box (the few roundings of the comparisons take under 4u of that sum). Not
        // finite (or not a number) for a point that is not.
        const double margin = 64 * kUnitRoundoff * magnitude;
        const bool beyond = (x + t + margin < low[0]) | (x - t - margin > high[0]) |
                            (y + t + margin < low[1]) | (y - t - margin > high[1]);
        return beyond & (magnitude < kLargestMagnitude);
    }

private:
    static constexpr double kLargestMagnitude = 0x1p500;

    // Widens the box by the vertices' part of the margin, or makes it everything when
    // `allFinite` is false or a coordinate too large.
    void Widen(bool allFinite) {
        const double magnitudeX = -low[0] < high[0] ? high[0] : -low[0];
        const double magnitudeY = -low[1] < high[1] ? high[1] : -low[1];
        const double vertexMagnitude = magnitudeX < magnitudeY ? magnitudeY : magnitudeX;
        if (!(allFinite && vertexMagnitude < kLargestMagnitude)) {
            low[0] = low[1] = -std::numeric_limits<double>::infinity();
            high[0] = high[1] = std::numeric_limits<double>::infinity();
        }
        const double vertexMargin = 64 * kUnitRoundoff * (vertexMagnitude + 1);
        for (int axis = 0; axis < 2; ++axis) {
            low[axis] -= vertexMargin;
            high[axis] += vertexMargin;
        }
    }

    // The vertices' box, widened by the vertices' part of the margin.
    double low[2] = {std::numeric_limits<double>::infinity(),
                     std::numeric_limits<double>::infinity()};
    double high[2] = {-std::numeric_limits<double>::infinity(),
                      -std::numeric_limits<double>::infinity()};
};

}  // namespace Qel::Tessik::FenceTest
