/*
 * Provides the element types and the codec name shared by the data map tests as inline constants
 * in one header.
 */
#pragma once

#include "Qel/TypeInfo.h"

namespace Qel::Testing {

// The element types the data map tests use most.
inline const TypeInfo kU16(TypeIdEnum::UInt16, 1, 1);
inline const TypeInfo kU32(TypeIdEnum::UInt32, 1, 1);
inline const TypeInfo kF32(TypeIdEnum::Float32, 1, 1);
inline const TypeInfo kF32x3(TypeIdEnum::Float32, 3, 1);
inline const TypeInfo kF32x4(TypeIdEnum::Float32, 4, 1);
inline const TypeInfo kF64x3(TypeIdEnum::Float64, 3, 1);
inline const TypeInfo kText(TypeIdEnum::String, 1, 1);
inline const TypeInfo kText2(TypeIdEnum::String, 2, 1);

// Used for entries with client type kF32x3 and storage type kU16.
constexpr const char* kNormalCodec = "CodecNormal16Tessik";

}  // namespace Qel::Testing
