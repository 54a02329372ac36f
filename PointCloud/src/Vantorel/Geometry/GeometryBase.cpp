#include "Qel/Tessik/GeometryBase.h"

namespace Qel::Tessik {

GeometryBase::GeometryBase(GeometryTypeEnum kind) : type(kind) {}

GeometryBase::~GeometryBase() = default;

}  // namespace Qel::Tessik
