#pragma once

#include <cstdint>
#include <limits>
#include <type_traits>

#include "Qel/TypeInfo.h"

namespace Qel::detail {

// The value tests a conversion between two scalar types runs, in the order N, then S and R
// together. Same-type copies and the bool pairs have bodies of their own and run none of these.
enum CastTest : unsigned {
    kNoTest = 0,
    kNegative = 1,   // N: a negative source value
    kSign = 2,       // S: the converted value is negative
    kRoundTrip = 4,  // R: the value does not survive the way there and back
    kTruth = 8,      // B: the value is neither 0 nor 1
};

constexpr unsigned B = kTruth, N = kNegative, S = kSign, R = kRoundTrip;
constexpr unsigned NR = N | R, SR = S | R;

// Rows are the source, columns the destination, both in id order bl, u8, ..., f64. A test left
// out could never refuse a value of its pair, and the table is kept as the system runs it.
constexpr unsigned kScalarCastTests[11][11] = {
    //   bl  u8  i8  u16 i16 u32 i32 u64 i64 f32 f64
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},       // bl
    {B, 0, S, 0, 0, 0, 0, 0, 0, SR, SR},     // u8
    {B, N, 0, N, 0, N, 0, N, 0, 0, 0},       // i8
    {B, R, SR, 0, S, 0, 0, 0, 0, SR, SR},    // u16
    {B, NR, R, N, 0, N, 0, N, 0, 0, 0},      // i16
    {B, R, SR, R, SR, 0, S, 0, 0, SR, SR},   // u32
    {B, NR, R, NR, R, N, 0, N, 0, R, 0},     // i32
    {B, R, SR, R, SR, R, SR, 0, S, SR, SR},  // u64
    {B, NR, R, NR, R, NR, R, N, 0, R, R},    // i64
    {B, NR, R, NR, R, NR, R, NR, R, 0, 0},   // f32
    {B, NR, R, NR, R, NR, R, NR, R, 0, 0},   // f64
};

template <typename From, typename To>
constexpr unsigned kTestsOf = kScalarCastTests[static_cast<int>(TypeIdOf<From>::value) - 1]
                                              [static_cast<int>(TypeIdOf<To>::value) - 1];

template <typename Float>
constexpr Float PowerOfTwo(int exponent) {
    Float value = 1;
    for (int i = 0; i < exponent; ++i) {
        value *= 2;
    }
    return value;
}

// Whether a float lies in [min, max + 1) of an integer type. Both bounds are powers of two and so
// exact in every float type; NaN and the infinities are outside. Only a value inside may be
// converted to the integer type: anything else is undefined behaviour.
template <typename Int, typename Float>
bool InIntegerRange(Float value) {
    constexpr int kDigits = std::numeric_limits<Int>::digits;
    constexpr Float kLower = std::is_signed_v<Int> ? -PowerOfTwo<Float>(kDigits) : Float{0};
    constexpr Float kUpper = PowerOfTwo<Float>(kDigits);
    return value >= kLower && value < kUpper;
}

template <typename From>
bool FailsNegativeTest(From value) {
    return From{0} > value;
}

template <typename From, typename To>
bool FailsSignTest(From value) {
    return static_cast<To>(value) < To{0};
}

// The comparison is made in From, so a NaN never passes. Each out-of-range conversion is
// replaced by a harmless one whose result is then ignored, which keeps the test branch-free.
template <typename From, typename To>
bool FailsRoundTripTest(From value) {
    if constexpr (std::is_integral_v<From> && std::is_integral_v<To>) {
        return static_cast<From>(static_cast<To>(value)) != value;
    } else if constexpr (std::is_integral_v<From>) {
        const To there = static_cast<To>(value);
        const bool inRange = InIntegerRange<From>(there);
        const From back = static_cast<From>(inRange ? there : To{0});
        return !inRange || back != value;
    } else {
        const bool inRange = InIntegerRange<To>(value);
        const To there = static_cast<To>(inRange ? value : From{0});
        return !inRange || static_cast<From>(there) != value;
    }
}

template <typename From>
bool FailsTruthTest(From value) {
    if constexpr (std::is_integral_v<From>) {
        return static_cast<std::make_unsigned_t<From>>(value) > 1;
    } else {
        return !(value == From{0} || value == From{1});
    }
}

template <typename From, typename To>
bool FailsSignOrRoundTrip(From value) {
    constexpr unsigned kTests = kTestsOf<From, To>;
    bool fails = false;
    if constexpr ((kTests & kSign) != 0) {
        fails |= FailsSignTest<From, To>(value);
    }
    if constexpr ((kTests & kRoundTrip) != 0) {
        fails |= FailsRoundTripTest<From, To>(value);
    }
    return fails;
}

// One pass over the whole run without an early exit, so that the compiler can vectorise it.
template <typename From, typename Test>
bool AnyFails(const From* values, std::uint64_t count, Test fails) {
    bool failed = false;
    for (std::uint64_t i = 0; i < count; ++i) {
        failed |= fails(values[i]);
    }
    return failed;
}

// Only called once a failure is known to exist in the run.
template <typename From, typename Test>
From FirstFailing(const From* values, Test fails) {
    while (!fails(*values)) {
        ++values;
    }
    return *values;
}

}  // namespace Qel::detail
