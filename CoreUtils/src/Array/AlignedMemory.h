#pragma once

#include <cstdint>

// Zero-filled heap blocks whose address is a multiple of an alignment. The raw block's address
// is kept in the 8 bytes in front of the aligned one, so only AlignedFree may free it.
namespace Qel {

// Null when the block cannot be had (also when size plus padding does not fit in 64 bits).
void* AlignedCalloc(std::uint64_t size, std::uint64_t alignment);
// Frees a block of AlignedCalloc and sets the pointer to null; a null pointer is left alone.
void AlignedFree(void*& pointer);

}  // namespace Qel
