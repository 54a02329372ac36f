#pragma once

#include <cstddef>
#include <cstdint>

namespace Qel::Tessik {

// Byte and element counts come from callers; each product or sum either fits or is refused.
inline bool CheckedMultiply(std::uint64_t a, std::uint64_t b, std::uint64_t& product) {
    return !__builtin_mul_overflow(a, b, &product);
}

inline bool CheckedAdd(std::uint64_t a, std::uint64_t b, std::uint64_t& sum) {
    return !__builtin_add_overflow(a, b, &sum);
}

// Bytes spanned by `count` (> 0) elements of `elementSize` bytes lying `stride` bytes apart;
// false when that span could not be addressed.
inline bool CheckedSpan(std::uint64_t count, std::uint64_t stride, std::uint64_t elementSize,
                        std::uint64_t& bytes) {
    return CheckedMultiply(count - 1, stride, bytes) && CheckedAdd(bytes, elementSize, bytes) &&
           bytes <= static_cast<std::uint64_t>(PTRDIFF_MAX);
}

}  // namespace Qel::Tessik
