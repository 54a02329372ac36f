#pragma once

#include <cstdint>
#include <cstring>

// Lists of u32 element indices, as selections hold them.
namespace Qel::detail {

// The index at a byte address: an index list may be borrowed unaligned.
inline std::uint32_t IndexAt(const std::uint8_t* at) {
    std::uint32_t index = 0;
    std::memcpy(&index, at, sizeof index);
    return index;
}

// Whether each of numIndices indices, indexStep bytes apart, is below limit: an index at or past
// the elements' count would address memory outside them.
inline bool AllIndicesBelow(const std::uint8_t* indices, std::uint64_t indexStep,
                            std::uint64_t numIndices, std::uint64_t limit) {
    for (std::uint64_t i = 0; i < numIndices; ++i) {
        if (IndexAt(indices + i * indexStep) >= limit) {
            return false;
        }
    }
    return true;
}

}  // namespace Qel::detail
