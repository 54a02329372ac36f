/*
 * Answers point queries on a filter tree. A query enters through the node handle; a leaf root is
 * evaluated directly, while an inner root starts a recursion that visits its children first and
 * then combines their flags by node type. Failures travel up as pointers to constant records and
 * become a status once, at the entry point. The inside flag is written through a reference and is
 * meaningful only when no failure comes back.
 */
#include "GeometricFilterMessages.h"
#include "GeometricFilterNodeData.h"

namespace Qel::Tessik {
namespace {

constexpr const char* kContainsPoint = "Qel::Tessik::GeometricFilterNodeData::ContainsPoint";
constexpr const char* kContainsPointForLeaf =
    "Qel::Tessik::GeometricFilterNodeData::ContainsPointForLeaf";

// Returned by address, which works because the constants live for the whole program. The __LINE__
// in each is fixed at this definition, so it identifies the kind of failure and not the place of
// the check.
constexpr GeometricFilterNodeData::PointQueryFailure kLeafWithoutGeometry = {
    GeometricFilterMessages::kNotALeaf, kContainsPointForLeaf, __LINE__};
constexpr GeometricFilterNodeData::PointQueryFailure kLeafWithoutPointTest = {
    GeometricFilterMessages::kNoPointQuery, kContainsPointForLeaf, __LINE__};

// __FILE__ is expanded here, so the record needs no file name of its own.
Qel::Status ToStatus(const GeometricFilterNodeData::PointQueryFailure& failure) {
    return Qel::Status(Qel::Status::kFailure, failure.message, failure.function, __FILE__,
                       failure.line);
}

}  // namespace

// Inlined into the handle's call below, which is the only caller.
inline Qel::Status GeometricFilterNodeData::ContainsPoint(const double (&point)[3], bool& isInside,
                                                          double tolerance) const {
    // A leaf answers without the recursive walk, so its query stays one call deep.
    const bool isLeaf = nodeType == NodeTypeEnum::Leaf;
    if (const PointQueryFailure* failure = isLeaf ? EvaluateLeafPoint(point, isInside, tolerance)
                                                  : EvaluatePoint(point, isInside, tolerance)) {
        return ToStatus(*failure);
    }
    // The success status names the step that answered: the leaf query for a leaf root, the general
    // one otherwise.
    return QEL_SUCCESS(isLeaf ? kContainsPointForLeaf : kContainsPoint);
}

Qel::Status GeometricFilterNode::ContainsPoint(const double (&point)[3], bool& isInside,
                                               double tolerance) const {
    return data->ContainsPoint(point, isInside, tolerance);
}

// For callers that require a leaf: another node type gives the kNotALeaf failure where
// ContainsPoint would descend into the children.
Qel::Status GeometricFilterNodeData::ContainsPointForLeaf(const double (&point)[3], bool& isInside,
                                                          double tolerance) const {
    if (const PointQueryFailure* failure = EvaluateLeafPoint(point, isInside, tolerance)) {
        return ToStatus(*failure);
    }
    return QEL_SUCCESS(kContainsPointForLeaf);
}

// Recursive over the children, with the tolerance negated at each negation. Two nested negations
// therefore restore it: 0.5 becomes -0.5 and then 0.5 again at the innermost child.
const GeometricFilterNodeData::PointQueryFailure* GeometricFilterNodeData::EvaluatePoint(
    const double (&point)[3], bool& isInside, double tolerance) const {
    if (nodeType == NodeTypeEnum::Leaf) {
        return EvaluateLeafPoint(point, isInside, tolerance);
    }
    // The complement grows where the child shrinks, so a positive tolerance enlarges any filter.
    const double childTolerance = nodeType == NodeTypeEnum::Negation ? -tolerance : tolerance;
    // Starting at false makes an absent or Empty child count as outside: a union then depends on
    // the other child alone, and an intersection is false.
    bool insideLeft = false;
    bool insideRight = false;
    // Both children are always asked, also when the first already decides.
    if (leftNode != nullptr) {
        if (const auto* failure =
                DataOf(*leftNode).EvaluatePoint(point, insideLeft, childTolerance)) {
            // The child's record is passed on as it is, so the final status names the leaf step
            // that failed. This node's isInside is not written then.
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
        // Only one side is expected to be set; the left one wins if both are. The tolerance was
        // already negated for the child, so its flag just needs inverting.
        case NodeTypeEnum::Negation:
            isInside = leftNode != nullptr ? !insideLeft : !insideRight;
            break;
        default:
            break;
    }
    return nullptr;
}

const GeometricFilterNodeData::PointQueryFailure* GeometricFilterNodeData::EvaluateLeafPoint(
    const double (&point)[3], bool& isInside, double tolerance) const {
    // Guards the dereferences that follow, and rejects non-leaf nodes arriving from
    // ContainsPointForLeaf.
    if (nodeType != NodeTypeEnum::Leaf || geometry == nullptr) {
        return &kLeafWithoutGeometry;
    }
    if (geometry->isPointInsideGeometry == nullptr) {
        return &kLeafWithoutPointTest;
    }
    // The only write to isInside in a leaf; both failure returns above leave the caller's value
    // alone.
    isInside = geometry->isPointInsideGeometry(geometry, point, tolerance);
    return nullptr;
}

}  // namespace Qel::Tessik
