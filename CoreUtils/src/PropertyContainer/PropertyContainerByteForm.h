#pragma once

#include <cstdint>

#include "Qel/TypeInfo.h"

// What the writer and the reader of a container's byte form agree on.
namespace Qel::ByteForm {

// Counts, name lengths and payload sizes are unsigned 16-bit fields.
constexpr std::uint64_t kMaxFieldValue = 0xFFFF;

inline TypeInfo ByteType() {
    return TypeInfo::Make<std::uint8_t>(1, 1);
}

}  // namespace Qel::ByteForm
