/*
 * Builds filter nodes, copies them and checks their structure. SetGeometry turns a node into a
 * leaf and Combine into an inner node; the checks then walk down the shared children and compare
 * each node's type with what it actually holds.
 */
#include "GeometricFilterNodeData.h"

#include "GeometryCopy.h"

namespace Qel::Tessik {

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

// Takes ownership of the geometry, which the destructor deletes. Null is ignored and the node
// keeps its present type.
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
    // A missing child selects negation whatever isUnion says. With both missing the type is still
    // Negation, and IsValid rejects the node later.
    if (leftNode == nullptr || rightNode == nullptr) {
        nodeType = NodeTypeEnum::Negation;
    } else {
        nodeType = isUnion ? NodeTypeEnum::Union : NodeTypeEnum::Intersection;
    }
}

// An Empty node passes only where this is called on it directly. Below it the recursion uses
// IsValid, so an Empty child makes the whole tree invalid.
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
            // Equal flags mean no child or two; a negation needs exactly one, on either side.
            if (hasLeft == hasRight) {
                return false;
            }
            return DataOf(hasLeft ? *leftNode : *rightNode).IsValid();
        default:
            return hasLeft && hasRight && DataOf(*leftNode).IsValid() &&
                   DataOf(*rightNode).IsValid();
    }
}

// The pointer is lent: this node still owns the geometry and deletes it.
GeometryBase* GeometricFilterNodeData::GetGeometry() const {
    return nodeType == NodeTypeEnum::Leaf && IsValid() ? geometry : nullptr;
}

}  // namespace Qel::Tessik
