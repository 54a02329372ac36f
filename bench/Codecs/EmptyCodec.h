#pragma once

#include "Qel/Tessik/IfcCodec.h"

namespace CodecBenchmarks {

// A codec whose operations do nothing, defined in a file of its own so that calls through it stay
// real virtual calls: the floor that any codec reached through IfcCodec pays per element.
Qel::Tessik::IfcCodec& GetEmptyCodec();

}  // namespace CodecBenchmarks
