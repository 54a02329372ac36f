#pragma once

#include <cstdint>

// Size arithmetic that refuses to wrap: a wrapped product would describe a smaller buffer than
// the one its caller goes on to use.
namespace Qel {

inline bool MultiplyChecked(std::uint64_t a, std::uint64_t b, std::uint64_t& product) {
    return !__builtin_mul_overflow(a, b, &product);
}

inline bool AddChecked(std::uint64_t a, std::uint64_t b, std::uint64_t& sum) {
    return !__builtin_add_overflow(a, b, &sum);
}

}  // namespace Qel
