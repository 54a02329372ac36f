/*
 * Forwards the queries on a filter tree to its root node, keeping only the pointer it was given;
 * the forwarding calls dereference that pointer unchecked, so they need a non-null root.
 */
#include "Qel/Tessik/GeometricFilterTree.h"

namespace Qel::Tessik {

GeometricFilterTree::GeometricFilterTree(const GeometricFilterNode* rootNode) : node(rootNode) {}

bool GeometricFilterTree::CheckFilter() const {
    return node->CheckFilter();
}

Qel::Status GeometricFilterTree::GetAxisExtents(double (&center)[3], double (&size)[3]) const {
    return node->GetAxisExtents(center, size);
}

GeometryBase* GeometricFilterTree::GetGeometry() const {
    return node->GetGeometry();
}

bool GeometricFilterTree::IsEmpty() const {
    return node->IsEmpty();
}

const GeometricFilterNode* GeometricFilterTree::GetGeometricFilterNode() const {
    return node;
}

}  // namespace Qel::Tessik
