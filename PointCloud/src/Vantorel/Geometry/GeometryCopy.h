#pragma once

#include "Qel/Tessik/GeometryBase.h"

namespace Qel::Tessik {

// The filter nodes are its one user (a node owns a copy of its geometry); it stays with the
// geometry kinds, every one of which it must know.
//
// A new copy of the geometry, made as the library struct of its kind (fields a host-derived
// class adds are not copied); null for null. A host function is never handed an object of
// another type: a copy that is not of the original's type keeps only the library's own query
// functions, and a host geometry of no library struct is copied as a bare base of its kind
// without queries. Throws std::bad_alloc when out of memory.
GeometryBase* CopyGeometry(const GeometryBase* geometry);

}  // namespace Qel::Tessik
