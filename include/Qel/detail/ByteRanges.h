#pragma once

#include <cstdint>

// Address tests on byte ranges given by their first byte and their length. Callers make sure that
// first plus length does not wrap, as it cannot for storage that is in use.
namespace Qel::detail {

// Whether the two ranges share a byte.
inline bool RangesOverlap(const void* first, std::uint64_t firstBytes, const void* second,
                          std::uint64_t secondBytes) {
    const auto firstBegin = reinterpret_cast<std::uintptr_t>(first);
    const auto secondBegin = reinterpret_cast<std::uintptr_t>(second);
    return firstBegin < secondBegin + secondBytes && secondBegin < firstBegin + firstBytes;
}

// Whether the byte at address lies in the range.
inline bool RangeContains(const void* first, std::uint64_t bytes, const void* address) {
    const auto begin = reinterpret_cast<std::uintptr_t>(first);
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    return at >= begin && at - begin < bytes;
}

}  // namespace Qel::detail
