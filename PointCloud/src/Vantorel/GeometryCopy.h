#pragma once

#include "Qel/Tessik/GeometryBase.h"

namespace Qel::Tessik {

// A new copy of the geometry, made as the library struct of its kind (fields a host-derived
// class adds are not copied); null for null. Throws std::bad_alloc when out of memory.
GeometryBase* CopyGeometry(const GeometryBase* geometry);

}  // namespace Qel::Tessik
