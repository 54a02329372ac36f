/*
 * Keeps filter nodes linked as a graph without cycles, in which several parents may share a child.
 * Copying, combining and destroying adjust the parent counts of the children involved, and Combine
 * uses its own node's count to skip the search for a cycle. Validity is not enforced while
 * building but worked out on request, from the node down to its leaves.
 */
#include "Filter/GeometricFilterNodeData.h"

#include <unordered_set>
#include <utility>
#include <vector>

#include "Geometry/GeometryCopy.h"

namespace Qel::Tessik {

GeometricFilterNodeData::GeometricFilterNodeData(const GeometricFilterNodeData& other)
    : geometry(CopyGeometry(other.geometry)),
      nodeType(other.nodeType),
      leftNode(other.leftNode),
      rightNode(other.rightNode) {
    // The copy is one more parent of both children, while its own count starts at 0.
    CountParent(leftNode, 1);
    CountParent(rightNode, 1);
}

GeometricFilterNodeData::~GeometricFilterNodeData() {
    delete geometry;
    // Counted down before the reset, which may destroy the child along with its count.
    CountParent(rightNode, -1);
    rightNode.reset();
    CountParent(leftNode, -1);
    leftNode.reset();
}

void GeometricFilterNodeData::CountParent(const std::shared_ptr<GeometricFilterNode>& child,
                                          int change) {
    if (child != nullptr) {
        // The count is unsigned, so -1 becomes 4294967295 and the addition wraps: 2 turns into 1.
        DataOf(*child).parentCount.fetch_add(static_cast<std::uint32_t>(change));
    }
}

bool GeometricFilterNodeData::IsReachable(const GeometricFilterNode& node,
                                          std::initializer_list<const GeometricFilterNode*> roots) {
    std::vector<const GeometricFilterNode*> pending(roots);
    std::unordered_set<const GeometricFilterNode*> seen;
    while (!pending.empty()) {
        const GeometricFilterNode* current = pending.back();
        pending.pop_back();
        if (current == &node) {
            return true;
        }
        // Absent children are pushed too and dropped here; a subtree shared by several parents is
        // walked once.
        if (current == nullptr || !seen.insert(current).second) {
            continue;
        }
        pending.push_back(DataOf(*current).leftNode.get());
        pending.push_back(DataOf(*current).rightNode.get());
    }
    return false;
}

void GeometricFilterNodeData::SetGeometry(GeometryBase* newGeometry) {
    if (newGeometry == nullptr) {
        return;
    }
    geometry = newGeometry;
    nodeType = NodeTypeEnum::Leaf;
}

// The child links only change hands, so the children's parent counts stay right without
// adjustment.
void GeometricFilterNodeData::SwapContents(GeometricFilterNodeData& other) {
    std::swap(geometry, other.geometry);
    std::swap(nodeType, other.nodeType);
    leftNode.swap(other.leftNode);
    rightNode.swap(other.rightNode);
}

bool GeometricFilterNodeData::WouldBeItsOwnDescendant(const GeometricFilterNode& self,
                                                      const GeometricFilterNode* left,
                                                      const GeometricFilterNode* right) const {
    if (left == &self || right == &self) {
        return true;
    }
    // Without a parent, no other node leads to this one.
    return parentCount.load() > 0 && IsReachable(self, {left, right});
}

void GeometricFilterNodeData::Combine(const GeometricFilterNode& self,
                                      const std::shared_ptr<GeometricFilterNode>& left,
                                      const std::shared_ptr<GeometricFilterNode>& right,
                                      bool isUnion) {
    if (WouldBeItsOwnDescendant(self, left.get(), right.get())) {
        return;
    }
    // New children are counted before the old ones are released, so a child in both sets goes from
    // 1 to 2 and back and never shows 0 in between.
    CountParent(left, 1);
    CountParent(right, 1);
    CountParent(leftNode, -1);
    CountParent(rightNode, -1);
    leftNode = left;
    rightNode = right;
    // A missing child makes a negation whatever isUnion says; with both missing, IsValid later
    // rejects the node.
    if (leftNode == nullptr || rightNode == nullptr) {
        nodeType = NodeTypeEnum::Negation;
    } else {
        nodeType = isUnion ? NodeTypeEnum::Union : NodeTypeEnum::Intersection;
    }
}

bool GeometricFilterNodeData::CheckFilter() const {
    // An empty node passes only at the top: below another node IsValid is asked, which refuses it.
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
            // Equal flags mean no child or two, and a negation needs exactly one, on either side.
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
    // A leaf that also has children is invalid and yields null.
    return nodeType == NodeTypeEnum::Leaf && IsValid() ? geometry : nullptr;
}

}  // namespace Qel::Tessik
