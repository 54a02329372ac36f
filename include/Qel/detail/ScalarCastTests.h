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
// exact in every float type; NaN and the infinities are outside.
template <typename Int, typename Float>
bool InIntegerRange(Float value) {
    constexpr int kDigits = std::numeric_limits<Int>::digits;
    constexpr Float kLower = std::is_signed_v<Int> ? -PowerOfTwo<Float>(kDigits) : Float{0};
    constexpr Float kUpper = PowerOfTwo<Float>(kDigits);
    return (value >= kLower) & (value < kUpper);
}

// Whether a float is a whole number, without converting it to an integer type (undefined
// outside that type's range). Below 2^(digits - 1), adding and subtracting that power rounds the
// magnitude to a whole number; from there on every float is whole. NaN is not. Sources known to
// be non-negative skip taking the magnitude.
template <bool kNonNegative, typename Float>
bool IsWhole(Float value) {
    constexpr Float kAllWhole = PowerOfTwo<Float>(std::numeric_limits<Float>::digits - 1);
    const Float magnitude = kNonNegative || value >= 0 ? value : -value;
    return (magnitude >= kAllWhole) | ((magnitude + kAllWhole) - kAllWhole == magnitude);
}

// Each test returns what the checking pass gathers: for integer sources an unsigned of the same
// width that is non-zero exactly when the value fails, for float sources a bool. Shifts and masks
// instead of comparisons, and & and | instead of && and ||, keep the passes free of branches and
// of the 64-bit comparisons that older vector units lack, so that they vectorise.

template <typename From>
using UnsignedOf = std::make_unsigned_t<From>;

template <typename From>
auto FailsNegativeTest(From value) {
    if constexpr (std::is_integral_v<From>) {
        return static_cast<UnsignedOf<From>>(static_cast<UnsignedOf<From>>(value) >>
                                             std::numeric_limits<From>::digits);
    } else {
        return From{0} > value;
    }
}

// Only unsigned sources run S. Converted to a signed integer, a value is negative when the bit
// that becomes the sign bit is set; converted to a float it never is.
template <typename From, typename To>
From FailsSignTest(From value) {
    if constexpr (std::is_floating_point_v<To>) {
        return 0;
    } else {
        return static_cast<From>((value >> std::numeric_limits<To>::digits) & 1);
    }
}

// An integer lies in a narrower integer type's range exactly when, moved so that the lowest value
// of that range is 0, it has no bits above the range's width. Unsigned sources have no negative
// values to reach, so for them a signed destination offers only its non-negative half.
template <typename From, typename To>
UnsignedOf<From> IntegerOutOfRange(From value) {
    using Unsigned = UnsignedOf<From>;
    constexpr bool kNegativesReach = std::is_signed_v<From> && std::is_signed_v<To>;
    constexpr int kDigits = std::numeric_limits<To>::digits;
    constexpr Unsigned kOffset = kNegativesReach ? Unsigned{1} << kDigits : Unsigned{0};
    constexpr int kWidth = kNegativesReach ? kDigits + 1 : kDigits;
    return static_cast<Unsigned>(static_cast<Unsigned>(static_cast<Unsigned>(value) + kOffset) >>
                                 kWidth);
}

// An integer survives the way to a float and back exactly when its significant bits, from the
// highest set bit to the lowest, fit the float's mantissa: with l the lowest set bit, the
// magnitude shifted right by the mantissa's digits must have no bit at or above l.
template <typename From, typename To>
UnsignedOf<From> IntegerInexactInFloat(From value) {
    using Unsigned = UnsignedOf<From>;
    constexpr int kDigits = std::numeric_limits<To>::digits;
    if constexpr (kDigits >= std::numeric_limits<Unsigned>::digits) {
        return 0;
    } else {
        Unsigned magnitude = static_cast<Unsigned>(value);
        if constexpr (std::is_signed_v<From>) {
            magnitude = value < 0 ? static_cast<Unsigned>(Unsigned{0} - magnitude) : magnitude;
        }
        const auto lowestBit = static_cast<Unsigned>(magnitude & (Unsigned{0} - magnitude));
        return static_cast<Unsigned>(static_cast<Unsigned>(magnitude >> kDigits) &
                                     static_cast<Unsigned>(Unsigned{0} - lowestBit));
    }
}

// Converting to To and back gives the value again: for integers, a value in range or exactly
// representable; for floats, a whole number in To's range (NaN never equals itself).
template <typename From, typename To>
auto FailsRoundTripTest(From value) {
    if constexpr (std::is_integral_v<From> && std::is_integral_v<To>) {
        return IntegerOutOfRange<From, To>(value);
    } else if constexpr (std::is_integral_v<From>) {
        return IntegerInexactInFloat<From, To>(value);
    } else {
        const bool inRange = InIntegerRange<To>(value);
        const bool whole = IsWhole<std::is_unsigned_v<To>>(value);
        return !(inRange & whole);
    }
}

template <typename From>
auto FailsTruthTest(From value) {
    if constexpr (std::is_integral_v<From>) {
        return static_cast<UnsignedOf<From>>(static_cast<UnsignedOf<From>>(value) >> 1);
    } else {
        return !((value == From{0}) | (value == From{1}));
    }
}

// Every pair that runs R runs it on every value that its N or S would refuse (a negative value,
// or one that turns negative, is out of range or inexact), so one pass of the strongest test finds
// whether a run fails at all; which test refused is only worked out once a run has failed.
template <typename From, typename To>
auto FailsAnyTest(From value) {
    constexpr unsigned kTests = kTestsOf<From, To>;
    if constexpr ((kTests & kRoundTrip) != 0) {
        return FailsRoundTripTest<From, To>(value);
    } else if constexpr ((kTests & kSign) != 0) {
        return FailsSignTest<From, To>(value);
    } else {
        return FailsNegativeTest(value);
    }
}

template <typename From, typename To>
bool FailsSignOrRoundTrip(From value) {
    constexpr unsigned kTests = kTestsOf<From, To>;
    bool fails = false;
    if constexpr ((kTests & kSign) != 0) {
        fails |= FailsSignTest<From, To>(value) != 0;
    }
    if constexpr ((kTests & kRoundTrip) != 0) {
        fails |= FailsRoundTripTest<From, To>(value) != 0;
    }
    return fails;
}

template <typename From, typename = void>
struct FailureFlagOf {
    using type = UnsignedOf<From>;
};
template <typename From>
struct FailureFlagOf<From, std::enable_if_t<std::is_floating_point_v<From>>> {
    using type = From;
};
template <typename From>
using FailureFlag = typename FailureFlagOf<From>::type;

// Integer results are or-ed. Float results are counted: a sum of ones stays positive even where
// it stops growing, so it is 0 only when nothing failed.
template <typename Flag, typename Result>
void Gather(Flag& failures, Result result) {
    if constexpr (std::is_floating_point_v<Flag>) {
        failures += result ? Flag{1} : Flag{0};
    } else {
        failures |= static_cast<Flag>(result);
    }
}

// One pass over the whole run without an early exit. The test is a template argument, so that
// it is inlined rather than called per value. One flag per lane of a 16-byte vector, and a fixed
// inner loop over the lanes, let the compiler keep the flags in a register even where its cost
// model allows no scalar epilogue (as at -O2).
template <auto Fails, typename From>
bool AnyFails(const From* values, std::uint64_t count) {
    constexpr std::uint64_t kLanes = 32 / sizeof(From);
    FailureFlag<From> failures[kLanes] = {};
    std::uint64_t i = 0;
    for (; i + kLanes <= count; i += kLanes) {
        for (std::uint64_t k = 0; k < kLanes; ++k) {
            Gather(failures[k], Fails(values[i + k]));
        }
    }
    for (; i < count; ++i) {
        Gather(failures[0], Fails(values[i]));
    }
    bool failed = false;
    for (const auto flag : failures) {
        failed |= flag != 0;
    }
    return failed;
}

// The buffers never overlap; saying so lets the compiler vectorise without a runtime check.
template <typename From, typename To>
void WriteConverted(const From* __restrict src, To* __restrict dst, std::uint64_t count) {
    constexpr std::uint64_t kBlock = 16;
    std::uint64_t i = 0;
    for (; i + kBlock <= count; i += kBlock) {
        for (std::uint64_t k = 0; k < kBlock; ++k) {
            dst[i + k] = static_cast<To>(src[i + k]);
        }
    }
    for (; i < count; ++i) {
        dst[i] = static_cast<To>(src[i]);
    }
}

// Only called once a failure is known to exist in the run.
template <typename From, typename To>
From FirstFailingSignOrRoundTrip(const From* values) {
    while (!FailsSignOrRoundTrip<From, To>(*values)) {
        ++values;
    }
    return *values;
}

}  // namespace Qel::detail
