#pragma once

#include <cstdint>

#include "Qel/TypeInfo.h"

// What the writer and the reader of a container's byte form agree on.
namespace Qel::ByteForm {

// Counts, name lengths and payload sizes are unsigned 16-bit fields.
constexpr std::uint64_t kMaxFieldValue = 0xFFFF;
// Containers nested deeper than this (by blocks or by '/' in names) are refused by the reader,
// so that neither it nor the recursive copies of the container exhaust the stack.
constexpr unsigned kMaxNestingDepth = 64;

inline TypeInfo ByteType() {
    return TypeInfo::Make<std::uint8_t>(1, 1);
}

}  // namespace Qel::ByteForm
