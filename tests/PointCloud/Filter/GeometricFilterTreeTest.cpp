/*
 * Checks that a filter derived from GeometricFilterTree answers through the root node it was
 * given. CountingFilter supplies ApplyFilter, which asks the root about each point of its cloud,
 * and the tests run it over a root holding a box and over an empty one. The roots are stack
 * objects declared before the filter, so they outlive the pointer it was built from.
 */
#include "Qel/Tessik/GeometricFilterTree.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "GeometryTestSupport.h"
#include "Qel/Tessik/SolidGeometries.h"
#include "StatusAssertions.h"

namespace Qel::Tessik {
namespace {

// A host's filter: counts the points of its cloud that the tree lets through.
class CountingFilter final : public GeometricFilterTree {
public:
    CountingFilter(const GeometricFilterNode* root, std::vector<std::array<double, 3>> cloud)
        : GeometricFilterTree(root), points(std::move(cloud)) {}

    // Starts again from zero, so repeated calls do not add up. The first failing status ends the
    // loop and is returned, leaving insideCount with only the points counted so far.
    Status ApplyFilter() override {
        insideCount = 0;
        for (const auto& p : points) {
            bool isInside = false;
            const double point[3] = {p[0], p[1], p[2]};
            const Status status = GetGeometricFilterNode()->ContainsPoint(point, isInside, 0);
            if (!status.IsOk()) {
                return status;
            }
            insideCount += isInside ? 1 : 0;
        }
        return Status();
    }

    int insideCount = 0;

private:
    std::vector<std::array<double, 3>> points;
};

TEST(GeometricFilterTreeTest, ForwardsToItsRootNode) {
    auto* box = new AxisAlignedBox({0, 0, 0}, {2, 2, 2});
    GeometricFilterNode root;
    root.SetGeometry(box);
    CountingFilter filter(&root, {{0, 0, 0}, {0.5, 0.5, 0.5}, {3, 0, 0}});
    EXPECT_EQ(filter.GetGeometricFilterNode(), &root);
    EXPECT_TRUE(filter.CheckFilter());
    EXPECT_FALSE(filter.IsEmpty());
    EXPECT_EQ(filter.GetGeometry(), box);
    double center[3];
    double size[3];
    EXPECT_TRUE(filter.GetAxisExtents(center, size).IsOk());
    Testing::ExpectVectorNear(size, {2, 2, 2});
    ASSERT_TRUE(filter.ApplyFilter().IsOk());
    EXPECT_EQ(filter.insideCount, 2);
}

TEST(GeometricFilterTreeTest, EmptyRoot) {
    const GeometricFilterNode root;
    CountingFilter filter(&root, {});
    EXPECT_TRUE(filter.IsEmpty());
    // An empty root still passes CheckFilter, although it has no geometry to hand out and its
    // extents query fails.
    EXPECT_TRUE(filter.CheckFilter());
    EXPECT_EQ(filter.GetGeometry(), nullptr);
    double center[3];
    double size[3];
    EXPECT_TRUE(Testing::StatusIs(filter.GetAxisExtents(center, size), -1,
                                  "Failed to find axis extents for both nodes.",
                                  "Qel::Tessik::GeometricFilterNodeData::GetAxisExtents"));
}

}  // namespace
}  // namespace Qel::Tessik
