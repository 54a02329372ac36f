#pragma once

#include <cstdint>
#include <memory>

#include "Qel/Status.h"
#include "Qel/Tessik/GeometryBase.h"
#include "Qel/Tessik/TessikExport.h"

namespace Qel::Tessik {

// The kind of a filter node, stored in one byte.
enum class NodeTypeEnum : std::uint8_t {
    Union = 0,
    Intersection = 1,
    Negation = 2,
    Leaf = 3,
    Empty = 4,
};

class GeometricFilterNodeData;

// One node of a geometric filter: a handle owning its data object, whose leaf owns and deletes
// its geometry while children are shared with every other holder. Copies get their own data and
// geometry copy (as the library struct of its kind) and share the children. Queries may run
// concurrently; changes may not. A node must not be its own descendant.
class TESSIK_API GeometricFilterNode {
public:
    GeometricFilterNode();
    GeometricFilterNode(const GeometricFilterNode& other);
    GeometricFilterNode& operator=(const GeometricFilterNode& other);
    ~GeometricFilterNode();

    // Takes ownership of a non-null geometry and makes this node a leaf; the children stay, and a
    // geometry held before is released to the caller (no longer deleted here). Null: no change.
    void SetGeometry(GeometryBase* geometry);
    // A union or intersection of two children, or the negation of the one that is non-null (or,
    // with both null, a negation without a child).
    void Combine(const std::shared_ptr<GeometricFilterNode>& left,
                 const std::shared_ptr<GeometricFilterNode>& right, bool isUnion);

    // True for an empty node, else whether the tree below is well formed.
    bool CheckFilter() const;
    // Does not validate the tree; `isInside` is written only on success (and not for an empty
    // node). A positive tolerance enlarges the filtered region, negations included.
    Qel::Status ContainsPoint(const double (&point)[3], bool& isInside, double tolerance) const;
    // The enclosing axis-aligned box as center and full size, written only on success.
    Qel::Status GetAxisExtents(double (&center)[3], double (&size)[3]) const;

    // The geometry of a valid leaf (still owned by the node), else null.
    GeometryBase* GetGeometry() const;
    std::shared_ptr<GeometricFilterNode> GetLeftNode() const;
    std::shared_ptr<GeometricFilterNode> GetRightNode() const;
    NodeTypeEnum GetNodeType() const;
    bool IsEmpty() const;

private:
    friend class GeometricFilterNodeData;

    GeometricFilterNodeData* data;
};

}  // namespace Qel::Tessik
