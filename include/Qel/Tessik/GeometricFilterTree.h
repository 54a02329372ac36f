#pragma once

#include "Qel/Status.h"
#include "Qel/Tessik/GeometricFilterNode.h"
#include "Qel/Tessik/TessikExport.h"

namespace Qel::Tessik {

// The base of a host's own filter class: it refers to a root node that it does not own, which
// must outlive it, and forwards the node's queries unchanged. Point queries go through
// GetGeometricFilterNode(). The destructor is not virtual, keeping the one-entry virtual table
// that derived hosts are built against; it is protected so that no filter is deleted through
// this base.
class TESSIK_API GeometricFilterTree {
public:
    // The host's own filtering step; the library never calls it.
    virtual Qel::Status ApplyFilter() = 0;

    bool CheckFilter() const;
    Qel::Status GetAxisExtents(double (&center)[3], double (&size)[3]) const;
    GeometryBase* GetGeometry() const;
    bool IsEmpty() const;
    const GeometricFilterNode* GetGeometricFilterNode() const;

protected:
    explicit GeometricFilterTree(const GeometricFilterNode* rootNode);
    ~GeometricFilterTree() = default;

    const GeometricFilterNode* node;
};

}  // namespace Qel::Tessik
