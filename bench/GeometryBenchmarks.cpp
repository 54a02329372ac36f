// Each benchmark times its subject and its baseline on the same points in every iteration and
// reports both per query, with their ratio as the counter "ratio".

#include <benchmark/benchmark.h>

#include <array>
#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "Qel/Tessik/FenceGeometries.h"
#include "Qel/Tessik/GeometricFilterNode.h"
#include "Qel/Tessik/PlaneGeometries.h"
#include "Qel/Tessik/SolidGeometries.h"
#include "Support/BaselineComparison.h"

namespace {

using namespace Qel::Tessik;
using Point3 = std::array<double, 3>;
using NodePtr = std::shared_ptr<GeometricFilterNode>;

constexpr std::size_t kPointCount = 1024;
constexpr double kIdentity[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
const double kOrigin[3] = {0, 0, 0};

std::vector<Point3> SeededCloud(double halfWidth) {
    std::mt19937 random(1234);
    std::uniform_real_distribution<double> coordinate(-halfWidth, halfWidth);
    std::vector<Point3> cloud(kPointCount);
    for (Point3& p : cloud) {
        p = {coordinate(random), coordinate(random), coordinate(random)};
    }
    return cloud;
}

const double (&AsArray(const Point3& p))[3] {
    return *reinterpret_cast<const double(*)[3]>(p.data());
}

// One timed unit: `query` on every point of the cloud.
template <typename Query>
auto OverCloud(const std::vector<Point3>& cloud, Query&& query) {
    return [&cloud, &query] {
        for (const Point3& p : cloud) {
            query(AsArray(p));
        }
    };
}

// Runs subject and baseline over the cloud once per iteration, alternating, and reports both.
template <typename Subject, typename Baseline>
void CompareOverCloud(benchmark::State& state, const std::vector<Point3>& cloud, Subject subject,
                      Baseline baseline) {
    const TessikBench::BaselineTotals totals = TessikBench::TimeAgainstBaseline(
        state, OverCloud(cloud, subject), OverCloud(cloud, baseline));
    const double queries = double(cloud.size());
    state.counters["subject_ns"] =
        TessikBench::NanosecondsPer(state, totals.librarySeconds, queries);
    state.counters["baseline_ns"] =
        TessikBench::NanosecondsPer(state, totals.baselineSeconds, queries);
    state.counters["ratio"] = totals.Ratio();
}

void QueryNode(const GeometricFilterNode& node, const double (&point)[3]) {
    bool isInside = false;
    Qel::Status status = node.ContainsPoint(point, isInside, 0.01);
    benchmark::DoNotOptimize(status);
    benchmark::DoNotOptimize(isInside);
}

void QueryGeometry(GeometryBase* geometry, const double (&point)[3]) {
    bool isInside = geometry->isPointInsideGeometry(geometry, point, 0.01);
    benchmark::DoNotOptimize(isInside);
}

// A leaf holding the geometry, queried over a cloud of the given half width, against `baseline`.
template <typename Baseline>
void CompareLeafWith(benchmark::State& state, GeometryBase* geometry, double halfWidth,
                     Baseline baseline) {
    GeometricFilterNode leaf;
    leaf.SetGeometry(geometry);
    CompareOverCloud(
        state, SeededCloud(halfWidth), [&](const double(&p)[3]) { QueryNode(leaf, p); }, baseline);
}

// A leaf query against the geometry's own test, reached through its base pointer.
void BM_LeafQueryAgainstGeometryTest(benchmark::State& state, GeometryBase* geometry) {
    CompareLeafWith(state, geometry, 2, [&](const double(&p)[3]) { QueryGeometry(geometry, p); });
}

BENCHMARK_CAPTURE(BM_LeafQueryAgainstGeometryTest, Box, new AxisAlignedBox(kOrigin, {2, 2, 2}));
BENCHMARK_CAPTURE(BM_LeafQueryAgainstGeometryTest, Sphere, new Sphere(kOrigin, 1));
BENCHMARK_CAPTURE(BM_LeafQueryAgainstGeometryTest, HalfPlane, new HalfPlane(kOrigin, {0, 0, 1}));

using BoostPoint = boost::geometry::model::d2::point_xy<double>;
using BoostPolygon = boost::geometry::model::polygon<BoostPoint, true, false>;

// A regular polygon of radius 100 around the origin.
std::vector<std::array<double, 2>> RegularPolygon(int vertexCount) {
    std::vector<std::array<double, 2>> vertices(vertexCount);
    for (int i = 0; i < vertexCount; ++i) {
        const double angle = 2 * M_PI * i / vertexCount;
        vertices[i] = {100 * std::cos(angle), 100 * std::sin(angle)};
    }
    return vertices;
}

BoostPolygon ToBoostPolygon(const std::vector<std::array<double, 2>>& vertices) {
    BoostPolygon polygon;
    for (const auto& v : vertices) {
        polygon.outer().emplace_back(v[0], v[1]);
    }
    return polygon;
}

// The vertices as the fence constructor takes them.
std::unique_ptr<double[][2]> AsVertexArray(const std::vector<std::array<double, 2>>& vertices) {
    auto array = std::make_unique<double[][2]>(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        array[i][0] = vertices[i][0];
        array[i][1] = vertices[i][1];
    }
    return array;
}

// Points well inside, so that the fence decides with its first within test, like the baseline.
// "naive_ratio" is a fence that builds a Boost polygon per query, against the same baseline.
void BM_PolygonFenceAgainstWithin(benchmark::State& state) {
    const auto vertices = RegularPolygon(int(state.range(0)));
    const auto raw = AsVertexArray(vertices);
    PolygonFence fence(raw.get(), vertices.size(), kIdentity, -1e9, 1e9);
    const BoostPolygon polygon = ToBoostPolygon(vertices);
    const auto cloud = SeededCloud(50);
    const auto within = [&](const double(&p)[3]) {
        bool isInside = boost::geometry::within(BoostPoint(p[0], p[1]), polygon);
        benchmark::DoNotOptimize(isInside);
    };
    CompareOverCloud(
        state, cloud, [&](const double(&p)[3]) { QueryGeometry(&fence, p); }, within);
    const auto naiveWithin = [&](const double(&p)[3]) {
        bool isInside = boost::geometry::within(BoostPoint(p[0], p[1]), ToBoostPolygon(vertices));
        benchmark::DoNotOptimize(isInside);
    };
    state.counters["naive_ratio"] = TessikBench::SecondsOf(OverCloud(cloud, naiveWithin)) /
                                    TessikBench::SecondsOf(OverCloud(cloud, within));
}

BENCHMARK(BM_PolygonFenceAgainstWithin)->Arg(4)->Arg(100);

// The even-odd crossing rule for one point over a closed vertex loop, with no tolerance: the
// least a point-in-polygon test can do per query.
bool IsInsideByCrossings(const double (*vertices)[2], std::size_t count, double x, double y) {
    bool inside = false;
    for (std::size_t i = 0, j = count - 1; i < count; j = i++) {
        const double(&a)[2] = vertices[i];
        const double(&b)[2] = vertices[j];
        if ((a[1] > y) != (b[1] > y) && x < (b[0] - a[0]) * (y - a[1]) / (b[1] - a[1]) + a[0]) {
            inside = !inside;
        }
    }
    return inside;
}

// A lasso over a cloud: points spread over twice the fence's extent (the shapes reach 100 from
// the origin), queried through a filter node, against the crossing loop over the same vertices.
void CompareFenceNodeWithCrossings(benchmark::State& state, GeometryBase* fence,
                                   const double (*vertices)[2], std::size_t count) {
    CompareLeafWith(state, fence, 200, [&](const double(&p)[3]) {
        bool isInside = IsInsideByCrossings(vertices, count, p[0], p[1]);
        benchmark::DoNotOptimize(isInside);
    });
}

void BM_PolygonFenceNodeAgainstCrossings(benchmark::State& state) {
    const auto regular = RegularPolygon(int(state.range(0)));
    const auto vertices = AsVertexArray(regular);
    auto* fence = new PolygonFence(vertices.get(), regular.size(), kIdentity, -1e9, 1e9);
    CompareFenceNodeWithCrossings(state, fence, vertices.get(), regular.size());
}

BENCHMARK(BM_PolygonFenceNodeAgainstCrossings)->Arg(4)->Arg(100);

void BM_RectangleFenceNodeAgainstCrossings(benchmark::State& state) {
    auto* fence = new AxisAlignedRectangleFence({0, 0}, {200, 200}, kIdentity, -1e9, 1e9);
    double corners[4][2];
    fence->GetFenceAsPolygon(corners);
    CompareFenceNodeWithCrossings(state, fence, corners, 4);
}

BENCHMARK(BM_RectangleFenceNodeAgainstCrossings);

NodePtr LeafOf(GeometryBase* geometry) {
    auto node = std::make_shared<GeometricFilterNode>();
    node->SetGeometry(geometry);
    return node;
}

NodePtr CombinedOf(const NodePtr& left, const NodePtr& right, bool isUnion) {
    auto node = std::make_shared<GeometricFilterNode>();
    node->Combine(left, right, isUnion);
    return node;
}

// (box and sphere) or half-plane: three leaves, two inner nodes.
void BM_FiveNodeTreeAgainstItsLeaves(benchmark::State& state) {
    auto* box = new AxisAlignedBox(kOrigin, {2, 2, 2});
    auto* sphere = new Sphere({0.5, 0, 0}, 1);
    auto* plane = new HalfPlane({0, 0, 1.5}, {0, 0, 1});
    const NodePtr tree =
        CombinedOf(CombinedOf(LeafOf(box), LeafOf(sphere), false), LeafOf(plane), true);
    CompareOverCloud(
        state, SeededCloud(2), [&](const double(&p)[3]) { QueryNode(*tree, p); },
        [&](const double(&p)[3]) {
            QueryGeometry(box, p);
            QueryGeometry(sphere, p);
            QueryGeometry(plane, p);
        });
}

BENCHMARK(BM_FiveNodeTreeAgainstItsLeaves);

}  // namespace
