#pragma once

#include <cstdint>

#include "Qel/Tessik/IfcCodec.h"
#include "Qel/TypeInfo.h"

namespace Qel::Tessik {

// Copies `count` elements between two buffers whose strides are in bytes (0: packed). Without a
// codec the types must be equal; texts are assigned one Qel::String at a time, other packed
// runs move in one block. With a codec every element goes through Encode (client to storage
// type) or Decode (storage to client type). The two buffers may overlap: a packed run comes out
// as memmove would leave it, any other goes element by element in ascending order. Returns
// `count`, or 0 when nothing was copied.
std::uint64_t CopyElements(std::uint64_t count, const TypeInfo& sourceType, const void* source,
                           std::uint64_t sourceStride, const TypeInfo& destinationType,
                           void* destination, std::uint64_t destinationStride, bool encode,
                           IfcCodec* codec);

}  // namespace Qel::Tessik
