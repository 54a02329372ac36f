/*
 * Counts how many points of a generated cloud lie inside a box with a sphere cut out of it.
 * RunFilterDemo builds the tree from leaf nodes, checks it, then runs one CountingFilter per
 * tolerance over the same cloud, so that the counts can be compared. The first failing step prints
 * its reason and ends the demo.
 */
#include <array>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

#include "Demos.h"
#include "Qel/Tessik/GeometricFilterTree.h"
#include "Qel/Tessik/SolidGeometries.h"

namespace TessikHost {
namespace {

using Qel::Tessik::GeometricFilterNode;
using Point = std::array<double, 3>;

// The host's own filter: counts the points of a cloud inside the tree's region.
class CountingFilter final : public Qel::Tessik::GeometricFilterTree {
public:
    CountingFilter(const GeometricFilterNode* root, const std::vector<Point>& cloud, double margin)
        : GeometricFilterTree(root), points(cloud), tolerance(margin) {}

    Qel::Status ApplyFilter() override {
        // Starting from zero lets the filter be applied again. A failing point ends the loop with
        // a partial count, so insideCount is meaningful only after an OK status.
        insideCount = 0;
        for (const Point& p : points) {
            const double point[3] = {p[0], p[1], p[2]};
            bool isInside = false;
            const Qel::Status status =
                GetGeometricFilterNode()->ContainsPoint(point, isInside, tolerance);
            if (!status.IsOk()) {
                return status;
            }
            insideCount += isInside ? 1 : 0;
        }
        return Qel::Status();
    }

    std::size_t insideCount = 0;

private:
    // A reference, not a copy: the cloud must outlive the filter, so a temporary vector must not
    // be passed.
    const std::vector<Point>& points;
    double tolerance;
};

std::vector<Point> GenerateCloud(std::size_t count) {
    std::mt19937 random(42);
    std::uniform_real_distribution<double> coordinate(-2.0, 2.0);
    std::vector<Point> cloud(count);
    for (Point& p : cloud) {
        p = {coordinate(random), coordinate(random), coordinate(random)};
    }
    return cloud;
}

std::shared_ptr<GeometricFilterNode> LeafOf(Qel::Tessik::GeometryBase* geometry) {
    auto node = std::make_shared<GeometricFilterNode>();
    node->SetGeometry(geometry);
    return node;
}

}  // namespace

bool RunFilterDemo(const Options&) {
    std::printf("Geometric filter: a 2 x 2 x 2 box minus a sphere of radius 0.8\n");
    const double origin[3] = {0, 0, 0};
    auto sphereOutside = std::make_shared<GeometricFilterNode>();
    // The single operand with true stands for the outside of the sphere; combining that with the
    // box gives box minus sphere.
    sphereOutside->Combine(LeafOf(new Qel::Tessik::Sphere(origin, 0.8)), nullptr, true);
    GeometricFilterNode root;
    root.Combine(LeafOf(new Qel::Tessik::AxisAlignedBox(origin, {2, 2, 2})), sphereOutside, false);
    if (!root.CheckFilter()) {
        std::printf("  the filter tree is not valid\n\n");
        return false;
    }

    // Coordinates span 4 units per axis, a volume of 64, and the box takes 8 of it, so about 2,500
    // of the 20,000 points fall in the box before the sphere is removed.
    const std::vector<Point> cloud = GenerateCloud(20000);
    for (const double tolerance : {0.0, 0.1}) {
        CountingFilter filter(&root, cloud, tolerance);
        const Qel::Status status = filter.ApplyFilter();
        if (!status.IsOk()) {
            PrintStatus(status);
            return false;
        }
        std::printf("  tolerance %.1f: %zu of %zu points inside\n", tolerance, filter.insideCount,
                    cloud.size());
    }

    double center[3];
    double size[3];
    const Qel::Status status = root.GetAxisExtents(center, size);
    if (!status.IsOk()) {
        PrintStatus(status);
        return false;
    }
    std::printf("  extents: center (%g, %g, %g), size (%g, %g, %g)\n\n", center[0], center[1],
                center[2], size[0], size[1], size[2]);
    return true;
}

}  // namespace TessikHost
