#include "GeometricFilterNodeData.h"

#include <algorithm>
#include <cmath>

#include "GeometryCopy.h"
#include "GeometryMath.h"

namespace Qel::Tessik {
namespace {

constexpr const char* kContainsPoint = "Qel::Tessik::GeometricFilterNodeData::ContainsPoint";
constexpr const char* kContainsPointForLeaf =
    "Qel::Tessik::GeometricFilterNodeData::ContainsPointForLeaf";
constexpr const char* kGetAxisExtents = "Qel::Tessik::GeometricFilterNodeData::GetAxisExtents";
constexpr const char* kGetAxisExtentsForLeaf =
    "Qel::Tessik::GeometricFilterNodeData::GetAxisExtentsForLeaf";

constexpr const char* kNotALeaf = "Node isn't a leaf.";
constexpr const char* kNoPointQuery = "Point query doesn't support geometry type.";
constexpr const char* kNoExtentsQuery = "Extents query doesn't support geometry type.";
constexpr const char* kNoNegationExtents = "Extents query doesn't support negations.";
constexpr const char* kNoChildExtents = "Failed to find axis extents for both nodes.";
constexpr const char* kInvalidExtents = "Invalid extents computed.";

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

    explicit ChildExtents(const std::shared_ptr<GeometricFilterNode>& child)
        : found(child != nullptr && child->GetAxisExtents(center, size).IsOk()) {}
};

}  // namespace

GeometricFilterNodeData::GeometricFilterNodeData(const GeometricFilterNodeData& other)
    : geometry(CopyGeometry(other.geometry)),
      nodeType(other.nodeType),
      leftNode(other.leftNode),
      rightNode(other.rightNode) {}

GeometricFilterNodeData::~GeometricFilterNodeData() {
    delete geometry;
    rightNode.reset();
    leftNode.reset();
}

void GeometricFilterNodeData::SetGeometry(GeometryBase* newGeometry) {
    if (newGeometry == nullptr) {
        return;
    }
    geometry = newGeometry;
    nodeType = NodeTypeEnum::Leaf;
}

void GeometricFilterNodeData::Combine(const std::shared_ptr<GeometricFilterNode>& left,
                                      const std::shared_ptr<GeometricFilterNode>& right,
                                      bool isUnion) {
    leftNode = left;
    rightNode = right;
    if (leftNode == nullptr || rightNode == nullptr) {
        nodeType = NodeTypeEnum::Negation;
    } else {
        nodeType = isUnion ? NodeTypeEnum::Union : NodeTypeEnum::Intersection;
    }
}

bool GeometricFilterNodeData::CheckFilter() const {
    return nodeType == NodeTypeEnum::Empty || IsValid();
}

bool GeometricFilterNodeData::IsValid() const {
    const bool hasLeft = leftNode != nullptr;
    const bool hasRight = rightNode != nullptr;
    switch (nodeType) {
        case NodeTypeEnum::Empty:
            return false;
        case NodeTypeEnum::Leaf:
            return geometry != nullptr && !hasLeft && !hasRight;
        case NodeTypeEnum::Negation:
            if (hasLeft == hasRight) {
                return false;
            }
            return DataOf(hasLeft ? *leftNode : *rightNode).IsValid();
        default:
            return hasLeft && hasRight && DataOf(*leftNode).IsValid() &&
                   DataOf(*rightNode).IsValid();
    }
}

GeometryBase* GeometricFilterNodeData::GetGeometry() const {
    return nodeType == NodeTypeEnum::Leaf && IsValid() ? geometry : nullptr;
}

Qel::Status GeometricFilterNodeData::ContainsPoint(const double (&point)[3], bool& isInside,
                                                   double tolerance) const {
    if (nodeType == NodeTypeEnum::Leaf) {
        return ContainsPointForLeaf(point, isInside, tolerance);
    }
    // The complement grows where the child shrinks, so a positive tolerance enlarges any filter.
    const double childTolerance = nodeType == NodeTypeEnum::Negation ? -tolerance : tolerance;
    bool insideLeft = false;
    bool insideRight = false;
    // Both children are always asked, also when the first already decides. Results are large:
    // each is built in place and copied only to pass a failure on.
    const Qel::Status leftResult = QueryChild(leftNode, point, insideLeft, childTolerance);
    if (!leftResult.IsOk()) {
        return leftResult;
    }
    const Qel::Status rightResult = QueryChild(rightNode, point, insideRight, childTolerance);
    if (!rightResult.IsOk()) {
        return rightResult;
    }
    switch (nodeType) {
        case NodeTypeEnum::Union:
            isInside = insideLeft || insideRight;
            break;
        case NodeTypeEnum::Intersection:
            isInside = insideLeft && insideRight;
            break;
        case NodeTypeEnum::Negation:
            isInside = leftNode != nullptr ? !insideLeft : !insideRight;
            break;
        default:
            break;
    }
    return QEL_SUCCESS(kContainsPoint);
}

Qel::Status GeometricFilterNodeData::QueryChild(const std::shared_ptr<GeometricFilterNode>& child,
                                                const double (&point)[3], bool& isInside,
                                                double tolerance) const {
    if (child == nullptr) {
        return QEL_SUCCESS(kContainsPoint);
    }
    return DataOf(*child).ContainsPoint(point, isInside, tolerance);
}

Qel::Status GeometricFilterNodeData::ContainsPointForLeaf(const double (&point)[3], bool& isInside,
                                                          double tolerance) const {
    if (nodeType != NodeTypeEnum::Leaf || geometry == nullptr) {
        return QEL_FAILURE(kNotALeaf, kContainsPointForLeaf);
    }
    if (geometry->isPointInsideGeometry == nullptr) {
        return QEL_FAILURE(kNoPointQuery, kContainsPointForLeaf);
    }
    isInside = geometry->isPointInsideGeometry(geometry, point, tolerance);
    return QEL_SUCCESS(kContainsPointForLeaf);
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
    if ((combinedSize.array().abs() <= kSmallestExtent * 1.0).all()) {
        return QEL_FAILURE(kInvalidExtents, kGetAxisExtents);
    }
    GeometryMath::StoreVector((combined.min + combined.max) / 2.0, center);
    GeometryMath::StoreVector(combinedSize, size);
    return QEL_SUCCESS(kGetAxisExtents);
}

Qel::Status GeometricFilterNodeData::GetAxisExtentsForLeaf(double (&center)[3],
                                                           double (&size)[3]) const {
    if (nodeType != NodeTypeEnum::Leaf || geometry == nullptr) {
        return QEL_FAILURE(kNotALeaf, kGetAxisExtentsForLeaf);
    }
    if (geometry->getAxisAlignedBox == nullptr ||
        !geometry->getAxisAlignedBox(geometry, center, size).IsOk()) {
        return QEL_FAILURE(kNoExtentsQuery, kGetAxisExtentsForLeaf);
    }
    return QEL_SUCCESS(kGetAxisExtentsForLeaf);
}

}  // namespace Qel::Tessik
