#pragma once

#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <memory>

#include "Qel/Status.h"
#include "Qel/Tessik/GeometricFilterNode.h"

namespace Qel::Tessik {

// The state of one filter node and the work behind every node operation. Owns `geometry`;
// shares the children.
class GeometricFilterNodeData {
public:
    GeometricFilterNodeData() = default;
    // Deep: the copy holds its own copy of the geometry and shares the children.
    GeometricFilterNodeData(const GeometricFilterNodeData& other);
    GeometricFilterNodeData& operator=(const GeometricFilterNodeData&) = delete;
    ~GeometricFilterNodeData();

    void SetGeometry(GeometryBase* newGeometry);
    // Exchanges the geometry, the type and the children, not the parent count: the count
    // belongs to the node, whose parents may come and go on other threads meanwhile.
    void SwapContents(GeometricFilterNodeData& other);
    // Changes nothing when `self` would become its own descendant.
    void Combine(const GeometricFilterNode& self, const std::shared_ptr<GeometricFilterNode>& left,
                 const std::shared_ptr<GeometricFilterNode>& right, bool isUnion);

    // Whether `self` (the node holding this data) would be its own descendant with these
    // children: every walk of the tree would then never end, and the node never be freed.
    bool WouldBeItsOwnDescendant(const GeometricFilterNode& self, const GeometricFilterNode* left,
                                 const GeometricFilterNode* right) const;

    bool CheckFilter() const;
    bool IsValid() const;
    GeometryBase* GetGeometry() const;

    // Where a point query failed: the message, the reporting step and its line. The point
    // queries pass this small record up the tree and build the large result once, at the top.
    struct PointQueryFailure {
        const char* message;
        const char* function;
        int line;
    };

    Qel::Status ContainsPoint(const double (&point)[3], bool& isInside, double tolerance) const;
    Qel::Status ContainsPointForLeaf(const double (&point)[3], bool& isInside,
                                     double tolerance) const;
    Qel::Status GetAxisExtents(double (&center)[3], double (&size)[3]) const;
    Qel::Status GetAxisExtentsForLeaf(double (&center)[3], double (&size)[3]) const;

    GeometryBase* geometry = nullptr;
    NodeTypeEnum nodeType = NodeTypeEnum::Empty;
    std::shared_ptr<GeometricFilterNode> leftNode;
    std::shared_ptr<GeometricFilterNode> rightNode;
    // The parents holding this node as a child. A node without one is reachable from no other,
    // so combining it needs no walk to refuse a cycle. Parents on several threads may go at once.
    mutable std::atomic<std::uint32_t> parentCount{0};

private:
    static const GeometricFilterNodeData& DataOf(const GeometricFilterNode& node) {
        return *node.data;
    }
    static void CountParent(const std::shared_ptr<GeometricFilterNode>& child, int change);
    // Whether `node` is one of the roots or below them; walks without recursion, each node once.
    static bool IsReachable(const GeometricFilterNode& node,
                            std::initializer_list<const GeometricFilterNode*> roots);
    // Null on success. Leaves are answered in place, without a call of their own: most nodes
    // of a tree are leaves.
    const PointQueryFailure* EvaluatePoint(const double (&point)[3], bool& isInside,
                                           double tolerance) const;
    const PointQueryFailure* EvaluateInnerPoint(const double (&point)[3], bool& isInside,
                                                double tolerance) const;
    const PointQueryFailure* EvaluateLeafPoint(const double (&point)[3], bool& isInside,
                                               double tolerance) const;
    Qel::Status CombineChildExtents(double (&center)[3], double (&size)[3]) const;
};

}  // namespace Qel::Tessik
