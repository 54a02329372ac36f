#pragma once

#include <cstdint>

#include "Qel/TypeInfo.h"

// Own, packed element buffers of data map entries. Every element is initialised: numbers are
// zero and texts are empty Qel::String objects, so any element below the capacity may be read.
namespace Qel::Tessik::ElementBuffer {

// A buffer of `count` (> 0) elements; null when the size overflows or memory runs out.
void* Allocate(const TypeInfo& type, std::uint64_t count);

// A buffer of `newCount` elements holding the first `oldCount` of `data`, which is released
// either way; null on failure.
void* Grow(const TypeInfo& type, void* data, std::uint64_t oldCount, std::uint64_t newCount);

// Destroys the texts of a text buffer, then frees it; null is ignored.
void Release(const TypeInfo& type, void* data, std::uint64_t count);

}  // namespace Qel::Tessik::ElementBuffer
