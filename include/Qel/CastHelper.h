#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

#include "Qel/Status.h"
#include "Qel/String.h"
#include "Qel/TypeInfo.h"
#include "Qel/detail/CastFunctionText.h"
#include "Qel/detail/ConversionResult.h"
#include "Qel/detail/ScalarCastTests.h"

namespace Qel {

// Converts a run of count components of From into To, strictly: either every value is carried
// over unchanged or the whole run is refused and nothing is written (f64 to f32 alone rounds, and
// refuses nothing). All checking passes run before the writing pass. The buffers must not
// overlap. A String on either side stands for one text element holding the whole run.
template <typename From, typename To>
struct CastHelper {
    static constexpr const char* kFunction = detail::kCastFunctionText<From, To>.text;

    static Status Copy(const From* src, To* dst, std::uint64_t count);

private:
    static Status CheckedCopy(const From* src, To* dst, std::uint64_t count);
    static Status Refusal(const From* src, std::uint64_t count);
};

// Numbers and truth values to text: appends the components, separated by single blanks, to the
// dimension prefix already in the destination. Never refuses.
template <typename From>
struct CastHelper<From, String> {
    static constexpr const char* kFunction = detail::kCastFunctionText<From, String>.text;

    static Status Copy(const From* src, String* dst, std::uint64_t count);
};

// Text to numbers and truth values: accepted only when the text is exactly what writing the
// components read from it would give.
template <typename To>
struct CastHelper<String, To> {
    static constexpr const char* kFunction = detail::kCastFunctionText<String, To>.text;

    static Status Copy(const String* src, To* dst, std::uint64_t count);
};

template <>
struct CastHelper<String, String> {
    static constexpr const char* kFunction = detail::kCastFunctionText<String, String>.text;

    static Status Copy(const String* src, String* dst, std::uint64_t count);
};

// Converts count components of From into the scalar or text type named by dstType's id; any
// other id fails without reading or writing.
template <typename From>
Status CastCopyTemplate(const From* src, const TypeInfo& dstType, void* dst, std::uint64_t count);

// Splits a text element into its dimension prefix ("[rows,cols]", up to the first "]") and the
// value part behind it. A text without a leading "[" is all value part.
Status SplitString(const String& text, std::string& dimensions, std::string& values);

template <typename From, typename To>
Status CastHelper<From, To>::Copy(const From* src, To* dst, std::uint64_t count) {
    if constexpr (std::is_same_v<From, To>) {
        if (count != 0) {
            std::memcpy(dst, src, count * sizeof(From));
        }
        return QEL_CONVERSION_SUCCESS(kFunction);
    } else if constexpr (std::is_same_v<From, bool>) {
        // Read as bytes: a stored truth value other than 0 or 1 is then still well-defined.
        const auto* bytes = reinterpret_cast<const unsigned char*>(src);
        for (std::uint64_t i = 0; i < count; ++i) {
            dst[i] = bytes[i] != 0 ? To{1} : To{0};
        }
        return QEL_CONVERSION_SUCCESS(kFunction);
    } else if constexpr (std::is_same_v<To, bool>) {
        if (detail::AnyFails<detail::FailsTruthTest<From>>(src, count)) {
            return QEL_CONVERSION_FAILURE(nullptr, kFunction);
        }
        for (std::uint64_t i = 0; i < count; ++i) {
            dst[i] = src[i] != From{0};
        }
        return QEL_CONVERSION_SUCCESS(kFunction);
    } else {
        return CheckedCopy(src, dst, count);
    }
}

// Each refusing test reports from a line of its own, so that the line tells which one refused.
template <typename From, typename To>
Status CastHelper<From, To>::CheckedCopy(const From* src, To* dst, std::uint64_t count) {
    constexpr unsigned kTests = detail::kTestsOf<From, To>;
    if (count == 0) {
        return QEL_CONVERSION_SUCCESS(kFunction);
    }
    if constexpr (kTests != detail::kNoTest) {
        if (detail::AnyFails<detail::FailsAnyTest<From, To>>(src, count)) {
            return Refusal(src, count);
        }
    }
    detail::WriteConverted(src, dst, count);
    return QEL_CONVERSION_SUCCESS(kFunction);
}

// Which test refuses a failed run: N when any value is negative (N covers the whole run before
// S and R start), else S or R as the first value failing one of them fails.
template <typename From, typename To>
Status CastHelper<From, To>::Refusal(const From* src, std::uint64_t count) {
    constexpr unsigned kTests = detail::kTestsOf<From, To>;
    if constexpr ((kTests & detail::kNegative) != 0) {
        if (detail::AnyFails<detail::FailsNegativeTest<From>>(src, count)) {
            return QEL_CONVERSION_FAILURE(nullptr, kFunction);
        }
    }
    if constexpr ((kTests & detail::kSign) != 0) {
        const From first = detail::FirstFailingSignOrRoundTrip<From, To>(src);
        if (detail::FailsSignTest<From, To>(first) != 0) {
            return QEL_CONVERSION_FAILURE(nullptr, kFunction);
        }
    }
    return QEL_CONVERSION_FAILURE(nullptr, kFunction);
}

}  // namespace Qel
