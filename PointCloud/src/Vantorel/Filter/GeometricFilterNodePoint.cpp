/*
 * Decides whether a point lies inside a filter tree, within a tolerance. The handle forwards to
 * the node data, which answers a leaf through its geometry's function pointer and an inner node by
 * recursing into its children and joining their flags. Inside the recursion a result is a pointer:
 * null for success, otherwise the address of a constant failure record. Only the outermost call
 * turns that into a full status, so deep trees pass nothing larger than a pointer upwards.
 */
#include "Filter/GeometricFilterMessages.h"
#include "Filter/GeometricFilterNodeData.h"

namespace Qel::Tessik {
namespace {

constexpr const char* kContainsPoint = "Qel::Tessik::GeometricFilterNodeData::ContainsPoint";
constexpr const char* kContainsPointForLeaf =
    "Qel::Tessik::GeometricFilterNodeData::ContainsPointForLeaf";

// These records have static storage, so their addresses stay valid after the evaluating call
// returns. Their line is that of the definition here, not of the check that returns them.
constexpr GeometricFilterNodeData::PointQueryFailure kLeafWithoutGeometry = {
    GeometricFilterMessages::kNotALeaf, kContainsPointForLeaf, __LINE__};
constexpr GeometricFilterNodeData::PointQueryFailure kLeafWithoutPointTest = {
    GeometricFilterMessages::kNoPointQuery, kContainsPointForLeaf, __LINE__};

Qel::Status ToStatus(const GeometricFilterNodeData::PointQueryFailure& failure) {
    return Qel::Status(Qel::Status::kFailure, failure.message, failure.function, __FILE__,
                       failure.line);
}

}  // namespace

// The point queries below are their only callers, so these two inline into them.
inline const GeometricFilterNodeData::PointQueryFailure* GeometricFilterNodeData::EvaluateLeafPoint(
    const double (&point)[3], bool& isInside, double tolerance) const {
    // The geometry must be known to exist before its function pointer is read below. The type test
    // matters for ContainsPointForLeaf, which calls this without dispatching on the type first.
    if (nodeType != NodeTypeEnum::Leaf || geometry == nullptr) {
        return &kLeafWithoutGeometry;
    }
    if (geometry->isPointInsideGeometry == nullptr) {
        return &kLeafWithoutPointTest;
    }
    isInside = geometry->isPointInsideGeometry(geometry, point, tolerance);
    return nullptr;
}

inline const GeometricFilterNodeData::PointQueryFailure* GeometricFilterNodeData::EvaluatePoint(
    const double (&point)[3], bool& isInside, double tolerance) const {
    return nodeType == NodeTypeEnum::Leaf ? EvaluateLeafPoint(point, isInside, tolerance)
                                          : EvaluateInnerPoint(point, isInside, tolerance);
}

// Inlined into the handle's call below, which is the only caller.
inline Qel::Status GeometricFilterNodeData::ContainsPoint(const double (&point)[3], bool& isInside,
                                                          double tolerance) const {
    // A non-null pointer means failure, so the branch is skipped on success.
    if (const PointQueryFailure* failure = EvaluatePoint(point, isInside, tolerance)) {
        return ToStatus(*failure);
    }
    return QEL_SUCCESS(nodeType == NodeTypeEnum::Leaf ? kContainsPointForLeaf : kContainsPoint);
}

Qel::Status GeometricFilterNode::ContainsPoint(const double (&point)[3], bool& isInside,
                                               double tolerance) const {
    return data->ContainsPoint(point, isInside, tolerance);
}

// Skips the dispatch by node type: called on an inner or empty node, it fails with kNotALeaf and
// does not look at the children.
Qel::Status GeometricFilterNodeData::ContainsPointForLeaf(const double (&point)[3], bool& isInside,
                                                          double tolerance) const {
    if (const PointQueryFailure* failure = EvaluateLeafPoint(point, isInside, tolerance)) {
        return ToStatus(*failure);
    }
    return QEL_SUCCESS(kContainsPointForLeaf);
}

const GeometricFilterNodeData::PointQueryFailure* GeometricFilterNodeData::EvaluateInnerPoint(
    const double (&point)[3], bool& isInside, double tolerance) const {
    // The complement grows where the child shrinks, so a positive tolerance enlarges any filter.
    const double childTolerance = nodeType == NodeTypeEnum::Negation ? -tolerance : tolerance;
    // A missing child keeps false and so counts as outside. An Empty child does too, since its
    // evaluation succeeds without writing the flag.
    bool insideLeft = false;
    bool insideRight = false;
    // Both children are always asked, also when the first already decides.
    if (leftNode != nullptr) {
        if (const auto* failure =
                DataOf(*leftNode).EvaluatePoint(point, insideLeft, childTolerance)) {
            // The first failure ends the walk and leaves this node's isInside unwritten. A failing
            // right child is reported even when the left one already satisfies a union.
            return failure;
        }
    }
    if (rightNode != nullptr) {
        if (const auto* failure =
                DataOf(*rightNode).EvaluatePoint(point, insideRight, childTolerance)) {
            return failure;
        }
    }
    switch (nodeType) {
        case NodeTypeEnum::Union:
            isInside = insideLeft || insideRight;
            break;
        case NodeTypeEnum::Intersection:
            isInside = insideLeft && insideRight;
            break;
        // The single child may sit on either side. With tolerance 0.5 it was asked with -0.5: a
        // box of half size 2 shrinks to 1.5, so a point 1.8 from its center along an axis is
        // outside the box and inside the negation.
        case NodeTypeEnum::Negation:
            isInside = leftNode != nullptr ? !insideLeft : !insideRight;
            break;
        default:
            break;
    }
    return nullptr;
}

}  // namespace Qel::Tessik
