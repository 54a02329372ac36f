// The polygon test of the fences against the reading it must agree with exactly: a Boost.Geometry
// polygon of the vertices and one `within` call for the position and each corner of its tolerance
// square. Seeded random polygons of every awkward kind, and points placed so that the position or
// a corner falls on an edge or a vertex, or within Boost's comparison tolerance of one.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "GeometryTestSupport.h"
#include "Qel/Tessik/FenceGeometries.h"

namespace Qel::Tessik {
namespace {

using Vertex = std::array<double, 2>;
using BoostPoint = boost::geometry::model::d2::point_xy<double>;
using BoostPolygon = boost::geometry::model::polygon<BoostPoint, true, false>;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// Fewer points under the sanitizers, which slow Boost's test down many times.
constexpr int kPolygonCount = 400;
constexpr int kPointsPerPolygonAndTolerance = kSanitized ? 12 : 320;
constexpr int kRectangleCount = kSanitized ? 40 : 200;
const double kTolerances[] = {0, -0.0, 0.1, 0.7, 1.3, -0.1, -0.5, -1.1};

double ToFenceTolerance(double tolerance) {
    return tolerance >= 0 ? std::max(5 * tolerance, 2.0) : std::min(5 * tolerance, -2.0);
}

// The five (or, for T < 0, four) separate within tests of the position and its corners.
bool InsideByWithin(const BoostPolygon& polygon, double x, double y, double t) {
    const BoostPoint corners[4] = {{x - t, y - t}, {x + t, y - t}, {x + t, y + t}, {x - t, y + t}};
    const auto within = [&](const BoostPoint& p) { return boost::geometry::within(p, polygon); };
    if (t < 0) {
        return std::all_of(std::begin(corners), std::end(corners), within);
    }
    return within(BoostPoint(x, y)) || std::any_of(std::begin(corners), std::end(corners), within);
}

BoostPolygon ToBoostPolygon(const std::vector<Vertex>& vertices) {
    BoostPolygon polygon;
    for (const Vertex& v : vertices) {
        polygon.outer().emplace_back(v[0], v[1]);
    }
    return polygon;
}

class RandomPolygons {
public:
    explicit RandomPolygons(std::uint32_t seed) : random(seed) {}

    // The shape kind cycles with `index`; the scale and offset are random, offsets up to 1e6
    // so that Boost's relative tolerance reaches beyond single rounding steps.
    std::vector<Vertex> Make(int index) {
        const double scale = std::pow(10.0, Uniform(-0.5, 2.5));
        const double offset = index % 5 == 0 ? std::pow(10.0, Uniform(0, 6)) : Uniform(-10, 10);
        std::vector<Vertex> vertices = Shape(index % 9, scale);
        for (Vertex& v : vertices) {
            v = {v[0] + offset, v[1] - offset / 2};
        }
        return vertices;
    }

    double Uniform(double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random);
    }
    int Integer(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

private:
    std::vector<Vertex> Shape(int kind, double scale) {
        switch (kind) {
            case 0:
                return AroundCircle(Integer(3, 12), scale, 0);  // convex
            case 1:
                return AroundCircle(Integer(5, 40), scale, 0.8);  // concave, star-shaped
            case 2:
                return Scattered(Integer(3, 12), scale);  // mostly self-intersecting
            case 3:
                return WithRepeats(AroundCircle(Integer(3, 10), scale, 0.5));
            case 4:
                return WithMidpoints(AroundCircle(Integer(3, 10), scale, 0.3));  // collinear
            case 5:
                return Closed(Scattered(Integer(3, 9), scale));
            case 6:
                return Scattered(Integer(0, 2), scale);  // no area
            case 7:
                return OnGrid(Integer(3, 9), std::max(1.0, std::round(scale)));
            default:
                return Closed(OnGrid(Integer(3, 7), 1));
        }
    }

    // Vertices at sorted random angles, their radii shrunk by up to `dent`.
    std::vector<Vertex> AroundCircle(int count, double radius, double dent) {
        std::vector<double> angles(count);
        for (double& angle : angles) {
            angle = Uniform(0, 2 * M_PI);
        }
        std::sort(angles.begin(), angles.end());
        std::vector<Vertex> vertices;
        for (double angle : angles) {
            const double r = radius * (1 - Uniform(0, dent));
            vertices.push_back({r * std::cos(angle), r * std::sin(angle)});
        }
        return vertices;
    }
    std::vector<Vertex> Scattered(int count, double extent) {
        std::vector<Vertex> vertices(count);
        for (Vertex& v : vertices) {
            v = {Uniform(-extent, extent), Uniform(-extent, extent)};
        }
        return vertices;
    }
    std::vector<Vertex> OnGrid(int count, double step) {
        std::vector<Vertex> vertices(count);
        for (Vertex& v : vertices) {
            v = {step * Integer(-6, 6), step * Integer(-6, 6)};
        }
        return vertices;
    }
    std::vector<Vertex> WithRepeats(std::vector<Vertex> vertices) {
        const std::size_t at = std::size_t(Integer(0, int(vertices.size()) - 1));
        vertices.insert(vertices.begin() + std::ptrdiff_t(at), vertices[at]);
        return vertices;
    }
    static std::vector<Vertex> WithMidpoints(const std::vector<Vertex>& vertices) {
        std::vector<Vertex> result;
        for (std::size_t i = 0; i < vertices.size(); ++i) {
            const Vertex& a = vertices[i];
            const Vertex& b = vertices[(i + 1) % vertices.size()];
            result.push_back(a);
            result.push_back({(a[0] + b[0]) / 2, (a[1] + b[1]) / 2});
        }
        return result;
    }
    static std::vector<Vertex> Closed(std::vector<Vertex> vertices) {
        if (!vertices.empty()) {
            vertices.push_back(vertices.front());
        }
        return vertices;
    }

    std::mt19937 random;
};

// Positions whose own test or one corner's lands on, or within a few tolerance steps of, the
// boundary, mixed with positions spread over twice the polygon's extent.
class FencePositions {
public:
    FencePositions(RandomPolygons& randomIn, const std::vector<Vertex>& verticesIn)
        : random(randomIn), vertices(verticesIn) {
        for (const Vertex& v : vertices) {
            low = {std::min(low[0], v[0]), std::min(low[1], v[1])};
            high = {std::max(high[0], v[0]), std::max(high[1], v[1])};
        }
    }

    Vertex Next(double t) {
        if (vertices.empty() || random.Integer(0, 3) == 0) {
            return Spread();
        }
        Vertex target = OnBoundary();
        if (random.Integer(0, 1) == 0) {
            target = Nudged(target);
        }
        // Which of the five points is put there: the position itself or one of its corners.
        static constexpr double kCornerSigns[5][2] = {{0, 0}, {-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        const double(&sign)[2] = kCornerSigns[random.Integer(0, 4)];
        return {target[0] - sign[0] * t, target[1] - sign[1] * t};
    }

private:
    Vertex Spread() {
        if (vertices.empty()) {
            return {random.Uniform(-10, 10), random.Uniform(-10, 10)};
        }
        const double cx = (low[0] + high[0]) / 2;
        const double cy = (low[1] + high[1]) / 2;
        const double rx = std::max(high[0] - low[0], 1.0);
        const double ry = std::max(high[1] - low[1], 1.0);
        return {random.Uniform(cx - rx, cx + rx), random.Uniform(cy - ry, cy + ry)};
    }
    // A vertex, or a point along an edge (rounded onto or just beside it).
    Vertex OnBoundary() {
        const std::size_t i = std::size_t(random.Integer(0, int(vertices.size()) - 1));
        const Vertex& a = vertices[i];
        const Vertex& b = vertices[(i + 1) % vertices.size()];
        if (random.Integer(0, 2) == 0) {
            return a;
        }
        const double s = random.Integer(0, 1) == 0 ? 0.5 : random.Uniform(0, 1);
        return {a[0] + s * (b[0] - a[0]), a[1] + s * (b[1] - a[1])};
    }
    // Moved by a few multiples of Boost's comparison tolerance, or by a few units in the last
    // place, in x, y or both.
    Vertex Nudged(const Vertex& v) {
        const double epsilon = std::numeric_limits<double>::epsilon();
        Vertex nudged = v;
        for (double& c : nudged) {
            const int steps = random.Integer(-3, 3);
            c += random.Integer(0, 1) == 0 ? steps * epsilon * std::max(std::abs(c), 1.0)
                                           : steps * epsilon * std::abs(c) / 2;
        }
        return nudged;
    }

    RandomPolygons& random;
    const std::vector<Vertex>& vertices;
    Vertex low{std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
    Vertex high{-std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
};

std::unique_ptr<PolygonFence> FenceOf(const std::vector<Vertex>& vertices) {
    auto raw = std::make_unique<double[][2]>(std::max<std::size_t>(vertices.size(), 1));
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        raw[i][0] = vertices[i][0];
        raw[i][1] = vertices[i][1];
    }
    return std::make_unique<PolygonFence>(raw.get(), vertices.size(), Testing::kIdentity, -1, 1);
}

std::string Describe(const std::vector<Vertex>& vertices, const Vertex& p, double tolerance) {
    std::ostringstream text;
    text.precision(17);
    text << "point (" << p[0] << ", " << p[1] << "), tolerance " << tolerance << ", vertices";
    for (const Vertex& v : vertices) {
        text << " (" << v[0] << ", " << v[1] << ")";
    }
    return text.str();
}

TEST(PolygonFenceWithinTest, EveryAnswerEqualsTheSeparateWithinTests) {
    RandomPolygons polygons(20240611);
    std::int64_t compared = 0;
    std::int64_t inside = 0;
    for (int index = 0; index < kPolygonCount; ++index) {
        const std::vector<Vertex> vertices = polygons.Make(index);
        const BoostPolygon reference = ToBoostPolygon(vertices);
        const auto fence = FenceOf(vertices);
        FencePositions positions(polygons, vertices);
        for (double tolerance : kTolerances) {
            const double t = ToFenceTolerance(tolerance);
            for (int i = 0; i < kPointsPerPolygonAndTolerance; ++i) {
                const Vertex p = positions.Next(t);
                const bool expected = InsideByWithin(reference, p[0], p[1], t);
                if (Testing::IsInside(*fence, {p[0], p[1], 0}, tolerance) != expected) {
                    FAIL() << "expected " << expected << " for "
                           << Describe(vertices, p, tolerance);
                }
                ++compared;
                inside += expected ? 1 : 0;
            }
        }
    }
    EXPECT_GE(compared, kSanitized ? 30000 : 1000000);
    // Both answers must be well represented for the comparison to mean something.
    EXPECT_GT(inside, compared / 10);
    EXPECT_LT(inside, compared * 9 / 10);
}

// Vertex lists on an integer grid (self-crossing ones among them) and every grid point, so that
// many corners fall exactly on edges and vertices, where the strict test decides.
TEST(PolygonFenceWithinTest, GridPolygonsAtGridPointsEqualTheSeparateWithinTests) {
    RandomPolygons random(20240201);
    const double tolerances[] = {0, 0.8, -0.1, -0.8};
    int insideCount = 0;
    int outsideCount = 0;
    for (int polygonIndex = 0; polygonIndex < 40; ++polygonIndex) {
        std::vector<Vertex> vertices(std::size_t(random.Integer(3, 9)));
        for (Vertex& v : vertices) {
            v = {double(random.Integer(-8, 8)), double(random.Integer(-8, 8))};
        }
        const BoostPolygon reference = ToBoostPolygon(vertices);
        const auto fence = FenceOf(vertices);
        for (double tolerance : tolerances) {
            const double t = ToFenceTolerance(tolerance);
            for (int x = -10; x <= 10; ++x) {
                for (int y = -10; y <= 10; ++y) {
                    const bool expected = InsideByWithin(reference, x, y, t);
                    ASSERT_EQ(Testing::IsInside(*fence, {double(x), double(y), 0}, tolerance),
                              expected)
                        << Describe(vertices, {double(x), double(y)}, tolerance);
                    (expected ? insideCount : outsideCount) += 1;
                }
            }
        }
    }
    // The fixture must exercise both answers.
    EXPECT_GT(insideCount, 0);
    EXPECT_GT(outsideCount, 0);
}

// A rectangle fence against within over its four corners: its center, then `count` positions
// per tolerance.
template <typename RectangleFence>
void ExpectRectangleFenceEqualsWithin(RandomPolygons& random, RectangleFence& fence, int count) {
    double corners[4][2];
    fence.GetFenceAsPolygon(corners);
    const Vertex center = {fence.center[0], fence.center[1]};
    std::vector<Vertex> vertices;
    for (const auto& corner : corners) {
        vertices.push_back({corner[0], corner[1]});
    }
    const BoostPolygon reference = ToBoostPolygon(vertices);
    FencePositions positions(random, vertices);
    for (double tolerance : kTolerances) {
        const double t = ToFenceTolerance(tolerance);
        for (int i = -1; i < count; ++i) {
            const Vertex p = i < 0 ? center : positions.Next(t);
            ASSERT_EQ(Testing::IsInside(fence, {p[0], p[1], 0}, tolerance),
                      InsideByWithin(reference, p[0], p[1], t))
                << Describe(vertices, p, tolerance);
        }
    }
}

// The rectangle fences take the same test over their four corners.
TEST(PolygonFenceWithinTest, RectangleFencesEqualTheSeparateWithinTests) {
    RandomPolygons random(77);
    for (int index = 0; index < kRectangleCount; ++index) {
        const double center[2] = {random.Uniform(-50, 50), random.Uniform(-50, 50)};
        const double edges[2][2] = {{random.Uniform(-20, 20), random.Uniform(-20, 20)},
                                    {random.Uniform(-20, 20), random.Uniform(-20, 20)}};
        OrientedRectangleFence oriented(center, edges, Testing::kIdentity, -1, 1);
        AxisAlignedRectangleFence aligned(center, {std::abs(edges[0][0]), std::abs(edges[1][1])},
                                          Testing::kIdentity, -1, 1);
        ExpectRectangleFenceEqualsWithin(random, oriented, 40);
        ExpectRectangleFenceEqualsWithin(random, aligned, 40);
    }
}

// Axis-aligned rectangles answer positions clearly inside without a walk: degenerate, negative,
// thin and far-off ones must still get within's answers, the center included.
TEST(PolygonFenceWithinTest, DegenerateAlignedRectanglesEqualTheSeparateWithinTests) {
    struct Case {
        double center[2];
        double size[2];
    };
    const Case cases[] = {
        {{0, 0}, {0, 10}},        {{0, 0}, {10, 0}},       {{1, 2}, {-10, 10}},
        {{1, 2}, {-10, -10}},     {{0, 0}, {1e-14, 10}},   {{0, 0}, {10, 1e-14}},
        {{0, 0}, {1e-8, 1e-8}},   {{1e15, -1e15}, {1, 1}}, {{0, 0}, {1e-300, 1e-300}},
        {{3, 3}, {1e200, 1e200}},
    };
    RandomPolygons random(91);
    for (const Case& c : cases) {
        AxisAlignedRectangleFence fence(c.center, c.size, Testing::kIdentity, -1, 1);
        ExpectRectangleFenceEqualsWithin(random, fence, 200);
    }
}

// Coordinates that are not finite, or so large that products overflow, in the vertices or in the
// position (also around ordinary polygons, small and near the largest the box takes): the answers
// without a walk must not take them for ordinary ones. (Through the projection an infinite
// coordinate turns the other into not a number, so positions take none.)
TEST(PolygonFenceWithinTest, NonFiniteAndHugeCoordinatesEqualTheSeparateWithinTests) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<std::vector<Vertex>> polygons = {
        {{0, 0}, {10, 0}, {10, 10}, {nan, 10}},
        {{0, 0}, {10, 0}, {10, nan}, {0, 10}},
        {{nan, 0}, {10, 0}, {10, 10}, {0, 10}},
        {{0, nan}, {10, 0}, {10, 10}, {0, 10}},
        {{-inf, 0}, {10, 0}, {10, 10}, {0, 10}},
        {{0, 0}, {10, 0}, {10, 10}, {5, 12}, {nan, 10}},
        {{0, 0}, {inf, 0}, {10, 10}, {0, 10}},
        {{0, -inf}, {10, 0}, {10, 10}, {0, 10}},
        {{-1e300, -1e300}, {1e300, -1e300}, {1e300, 1e300}, {-1e300, 1e300}},
        {{0, 0}, {1e200, 0}, {10, 10}, {0, 1e200}},
        {{-1e308, 0}, {1e308, 0}, {1e308, 1e308}, {0, 1e308}},
        {{0, 0}, {10, 0}, {10, 10}, {0, 10}},
        {{-1e150, -1e150}, {1e150, -1e150}, {1e150, 1e150}, {-1e150, 1e150}},
        {{-1e150, -1e150}, {1e150, 1e150}, {1e150, -1e150}, {-1e150, 1e150}},
    };
    const double coordinates[] = {-1.7e308, -1e301, -1e200, -20,   0,      5,
                                  9.5,      1e151,  1e199,  1e300, 1.7e308};
    std::vector<Vertex> positions = {{nan, nan}};
    for (double x : coordinates) {
        for (double y : coordinates) {
            positions.push_back({x, y});
        }
    }
    for (const std::vector<Vertex>& vertices : polygons) {
        const BoostPolygon reference = ToBoostPolygon(vertices);
        const auto fence = FenceOf(vertices);
        for (double tolerance : {0.0, 0.7, -0.1, 1e299}) {
            const double t = ToFenceTolerance(tolerance);
            for (const Vertex& p : positions) {
                ASSERT_EQ(Testing::IsInside(*fence, {p[0], p[1], 0}, tolerance),
                          InsideByWithin(reference, p[0], p[1], t))
                    << Describe(vertices, p, tolerance);
            }
        }
    }
}

}  // namespace
}  // namespace Qel::Tessik
