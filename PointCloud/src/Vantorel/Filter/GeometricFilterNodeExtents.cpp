/*
 * Computes the axis-aligned box of a filter tree as a center and a full size. A leaf asks its
 * geometry through a function pointer, a negation fails, and other nodes query both children,
 * which come back through the node handle into the same dispatch. Two child boxes are turned into
 * corner pairs, merged by node type and turned back into center and size. A child's failure is
 * absorbed while its sibling has a box, so an error surfaces only when neither has one or the
 * merged box is degenerate.
 */
#include <Eigen/Core>

#include "Filter/GeometricFilterMessages.h"
#include "Filter/GeometricFilterNodeData.h"
#include "Geometry/GeometryMath.h"

namespace Qel::Tessik {
namespace {

constexpr const char* kGetAxisExtents = "Qel::Tessik::GeometricFilterNodeData::GetAxisExtents";
constexpr const char* kGetAxisExtentsForLeaf =
    "Qel::Tessik::GeometricFilterNodeData::GetAxisExtentsForLeaf";

using namespace GeometricFilterMessages;

// Applied per axis to the merged size. A flat box of 4 x 4 x 0 still passes, because the merge
// fails only when all three axes are this small.
constexpr double kSmallestExtent = 1e-12;

// An axis-aligned box as its two corners.
struct Bounds {
    Eigen::Vector3d min;
    Eigen::Vector3d max;

    static Bounds FromCenterAndSize(const double (&center)[3], const double (&size)[3]) {
        const Eigen::Vector3d half = GeometryMath::AsVector(size) / 2.0;
        return {GeometryMath::AsVector(center) - half, GeometryMath::AsVector(center) + half};
    }
};

// Ranges [0, 4] and [3, 9] on one axis give [0, 9] for a union and [3, 4] for an intersection.
// Other node types get a zero box, which the caller's size test turns into a failure.
Bounds CombineBounds(NodeTypeEnum nodeType, const Bounds& left, const Bounds& right) {
    switch (nodeType) {
        case NodeTypeEnum::Union:
            return {left.min.cwiseMin(right.min), left.max.cwiseMax(right.max)};
        case NodeTypeEnum::Intersection:
            return {left.min.cwiseMax(right.min), left.max.cwiseMin(right.max)};
        default:
            return {Eigen::Vector3d::Zero(), Eigen::Vector3d::Zero()};
    }
}

// One child's box, queried into zeroed outputs; a child without a box is no failure here.
struct ChildExtents {
    double center[3] = {0, 0, 0};
    double size[3] = {0, 0, 0};
    bool found = false;

    // The arrays are declared before `found`, so they are zeroed before the query in this
    // initializer fills them. Declared after it, their own initializers would wipe the result.
    explicit ChildExtents(const std::shared_ptr<GeometricFilterNode>& child)
        : found(child != nullptr && child->GetAxisExtents(center, size).IsOk()) {}
};

}  // namespace

Qel::Status GeometricFilterNode::GetAxisExtents(double (&center)[3], double (&size)[3]) const {
    return data->GetAxisExtents(center, size);
}

Qel::Status GeometricFilterNodeData::GetAxisExtents(double (&center)[3], double (&size)[3]) const {
    if (nodeType == NodeTypeEnum::Leaf) {
        return GetAxisExtentsForLeaf(center, size);
    }
    if (nodeType == NodeTypeEnum::Negation) {
        return QEL_FAILURE(kNoNegationExtents, kGetAxisExtents);
    }
    return CombineChildExtents(center, size);
}

Qel::Status GeometricFilterNodeData::CombineChildExtents(double (&center)[3],
                                                         double (&size)[3]) const {
    const ChildExtents left(leftNode);
    const ChildExtents right(rightNode);
    if (!left.found && !right.found) {
        return QEL_FAILURE(kNoChildExtents, kGetAxisExtents);
    }
    // The one box found is handed on unchanged for either node type, without the size test below.
    if (left.found != right.found) {
        const ChildExtents& only = left.found ? left : right;
        GeometryMath::CopyArray(center, only.center);
        GeometryMath::CopyArray(size, only.size);
        return QEL_SUCCESS(kGetAxisExtents);
    }
    const Bounds combined =
        CombineBounds(nodeType, Bounds::FromCenterAndSize(left.center, left.size),
                      Bounds::FromCenterAndSize(right.center, right.size));
    const Eigen::Vector3d combinedSize = combined.max - combined.min;
    if ((combinedSize.array().abs() <= kSmallestExtent).all()) {
        return QEL_FAILURE(kInvalidExtents, kGetAxisExtents);
    }
    // Corners 0 and 9 on an axis become center 4.5 and size 9. Both outputs stay untouched on the
    // failure paths above.
    GeometryMath::StoreVector((combined.min + combined.max) / 2.0, center);
    GeometryMath::StoreVector(combinedSize, size);
    return QEL_SUCCESS(kGetAxisExtents);
}

Qel::Status GeometricFilterNodeData::GetAxisExtentsForLeaf(double (&center)[3],
                                                           double (&size)[3]) const {
    if (nodeType != NodeTypeEnum::Leaf || geometry == nullptr) {
        return QEL_FAILURE(kNotALeaf, kGetAxisExtentsForLeaf);
    }
    // A geometry without a box query and one whose query fails give the same message; the
    // geometry's own status is dropped.
    if (geometry->getAxisAlignedBox == nullptr ||
        !geometry->getAxisAlignedBox(geometry, center, size).IsOk()) {
        return QEL_FAILURE(kNoExtentsQuery, kGetAxisExtentsForLeaf);
    }
    return QEL_SUCCESS(kGetAxisExtentsForLeaf);
}

}  // namespace Qel::Tessik
