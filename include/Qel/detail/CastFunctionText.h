#pragma once

#include <cstddef>
#include <cstdint>

#include "Qel/String.h"

namespace Qel::detail {

// How each component type is spelled in the function texts of conversion results. The spellings
// are those that hosts and plug-ins already match against, so they keep the Windows compiler's
// names ("unsigned __int64") on every platform.
template <typename T>
struct CastTypeName;
template <>
struct CastTypeName<String> {
    static constexpr char value[] = "class Qel::String";
};
template <>
struct CastTypeName<bool> {
    static constexpr char value[] = "bool";
};
template <>
struct CastTypeName<std::uint8_t> {
    static constexpr char value[] = "unsigned char";
};
template <>
struct CastTypeName<std::int8_t> {
    static constexpr char value[] = "signed char";
};
template <>
struct CastTypeName<std::uint16_t> {
    static constexpr char value[] = "unsigned short";
};
template <>
struct CastTypeName<std::int16_t> {
    static constexpr char value[] = "short";
};
template <>
struct CastTypeName<std::uint32_t> {
    static constexpr char value[] = "unsigned int";
};
template <>
struct CastTypeName<std::int32_t> {
    static constexpr char value[] = "int";
};
template <>
struct CastTypeName<std::uint64_t> {
    static constexpr char value[] = "unsigned __int64";
};
template <>
struct CastTypeName<std::int64_t> {
    static constexpr char value[] = "__int64";
};
template <>
struct CastTypeName<float> {
    static constexpr char value[] = "float";
};
template <>
struct CastTypeName<double> {
    static constexpr char value[] = "double";
};

template <std::size_t Size>
struct FixedText {
    char text[Size];
};

// Joins literals at compile time; the result has static storage, as a result's function text
// must.
template <std::size_t... Sizes>
constexpr FixedText<(Sizes + ...) - sizeof...(Sizes) + 1> Concatenate(
    const char (&... parts)[Sizes]) {
    FixedText<(Sizes + ...) - sizeof...(Sizes) + 1> result{};
    std::size_t at = 0;
    auto append = [&](const char* part, std::size_t size) {
        for (std::size_t i = 0; i + 1 < size; ++i) {
            result.text[at++] = part[i];
        }
    };
    (append(parts, Sizes), ...);
    result.text[at] = '\0';
    return result;
}

// "Qel::CastHelper<From,To>::Copy", with the spellings above.
template <typename From, typename To>
inline constexpr auto kCastFunctionText = Concatenate("Qel::CastHelper<", CastTypeName<From>::value,
                                                      ",", CastTypeName<To>::value, ">::Copy");

}  // namespace Qel::detail
