#pragma once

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
    void Combine(const std::shared_ptr<GeometricFilterNode>& left,
                 const std::shared_ptr<GeometricFilterNode>& right, bool isUnion);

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

private:
    static const GeometricFilterNodeData& DataOf(const GeometricFilterNode& node) {
        return *node.data;
    }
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
