#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Qel::Tessik::FenceTest {

// u, the largest relative rounding error of one operation on doubles.
constexpr double kUnitRoundoff = std::numeric_limits<double>::epsilon() / 2;

// An (x, y) pair worked on lane by lane: one vector step each where the target has them, and the
// rounding of two scalar steps everywhere. Comparisons give a lane mask, 0 or -1.
using CoordinatePair = double __attribute__((vector_size(2 * sizeof(double))));
using CoordinateMask = std::int64_t __attribute__((vector_size(2 * sizeof(double))));

inline CoordinatePair LoadPair(const double (&coordinates)[2]) {
    CoordinatePair pair;
    std::memcpy(&pair, coordinates, sizeof pair);
    return pair;
}

// Bit i set where lane i of `a` is less than that of `b` (not where either is not a number).
inline int LanesLess(CoordinatePair a, CoordinatePair b) {
#if defined(__SSE2__)
    // Vector comparisons combined by integer operations cost GCC a round trip through scalars.
    return _mm_movemask_pd(_mm_cmplt_pd(a, b));
#else
    const CoordinateMask less = a < b;
    return int(less[0] & 1) | int(less[1] & 1) << 1;
#endif
}

// |pair|, lane by lane, by clearing the sign bits.
inline CoordinatePair AbsolutePair(CoordinatePair pair) {
    const CoordinateMask signs = reinterpret_cast<CoordinateMask>(CoordinatePair{-0.0, -0.0});
    return reinterpret_cast<CoordinatePair>(reinterpret_cast<CoordinateMask>(pair) & ~signs);
}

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
// Each margin takes the magnitudes of its own axis only. Clearly is by more than
// 64u(2V + 2|t| + 1) on an axis, with V at least the largest vertex coordinate's magnitude on it
// (here the sum of them all) and t the square's half size: for a point of the square whose
// coordinate c has |c| up to 2V + 2|t| + 1, that is four times the margin it needs; past that, the
// point is more than (|c| + 1) / 2 beyond the box, more than the margin again. With a vertex
// coordinate that is not finite or too large for the side tests to stay finite, nothing is clearly
// outside. The point needs no such bound: with smaller vertices, only the product of an edge's x
// extent and the point's height above its end can overflow, and only to the sign the true side has;
// and an infinite coordinate ties every level or side test of the strategy, so that within is
// false.
//
// (All of it in few dependent steps: a query waits for the box only as long as for its
// projection.)
class VertexExtent {
public:
    // `count` >= 1.
    VertexExtent(const double (*vertices)[2], std::uint64_t count) {
        // From the first vertex on, two vertices a step, in two sets of sums that join at the
        // end: half the steps, and half the chain of dependent additions.
        const CoordinatePair first = LoadPair(vertices[0]);
        low = first;
        high = first;
        magnitudes = AbsolutePair(first);
        CoordinatePair otherMagnitudes = {0, 0};
        std::uint64_t i = 1;
        for (; i + 1 < count; i += 2) {
            Add(LoadPair(vertices[i]), magnitudes);
            Add(LoadPair(vertices[i + 1]), otherMagnitudes);
        }
        if (i < count) {
            Add(LoadPair(vertices[i]), otherMagnitudes);
        }
        magnitudes += otherMagnitudes;
    }

    // The box of an axis-aligned rectangle's corners, from its two opposite corners.
    VertexExtent(const double (&corner)[2], const double (&opposite)[2]) {
        const CoordinatePair a = LoadPair(corner);
        const CoordinatePair b = LoadPair(opposite);
        low = a < b ? a : b;
        high = a < b ? b : a;
        magnitudes = AbsolutePair(a) + AbsolutePair(b);
    }

    // For the square from (x + t, y + t) to (x - t, y - t), its corners and center, t of either
    // sign: whether, for t >= 0, all of them are clearly outside (all lie beyond one side), and,
    // for t < 0, one of them is (one lies beyond a side).
    bool IsSquareClearlyOutside(double x, double y, double t) const {
        const double half = std::abs(t);
        const CoordinatePair margins = 64 * kUnitRoundoff * (2 * magnitudes + (2 * half + 1));
        // (x, y) + t and (x, y) - t: the square's far corners for t >= 0, its near ones for t < 0.
        const CoordinatePair position = {x, y};
        const int beyondLanes =
            LanesLess(position + t, low - margins) | LanesLess(high + margins, position - t);
        // Not in a lane whose vertices are not all finite, or too large.
        const int usableLanes = LanesLess(magnitudes, kLargestMagnitudes);
        return beyondLanes != 0 && usableLanes == kBothLanes;
    }

private:
    void Add(CoordinatePair vertex, CoordinatePair& magnitudeSum) {
        low = low < vertex ? low : vertex;
        high = high > vertex ? high : vertex;
        // Not finite once one coordinate is not (which min and max may pass over).
        magnitudeSum += AbsolutePair(vertex);
    }

    static constexpr double kLargestMagnitude = 0x1p500;
    static constexpr CoordinatePair kLargestMagnitudes = {kLargestMagnitude, kLargestMagnitude};
    static constexpr int kBothLanes = 3;

    CoordinatePair low;
    CoordinatePair high;
    // Per axis, the sum of the vertices' magnitudes.
    CoordinatePair magnitudes;
};

}  // namespace Qel::Tessik::FenceTest
