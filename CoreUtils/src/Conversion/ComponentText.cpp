/*
 * Writes single components as text and reads them back, with the form chosen at compile time from
 * the component type. The text casts append each component they read to a rebuilt text and compare
 * it with the input, so writer and reader must change together: a changed written form makes
 * earlier texts be refused.
 */
#include "Conversion/ComponentText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <type_traits>

namespace Qel::detail {
namespace {

// Also limits what reads back: "0.1234567" parses, is rewritten as "0.123457" and so fails the
// callers' comparison.
constexpr int kSignificantDigits = 6;

void AppendFloat(std::string& text, double value) {
    // Non-finite values are written but never read back: the reader takes digits only.
    if (std::isnan(value)) {
        text += "nan";
        return;
    }
    if (std::isinf(value)) {
        text += value < 0 ? "-inf" : "inf";
        return;
    }
    // The longest results, such as "-1.23457e-308", take 13 characters, so the conversion cannot
    // run out of room and its error code is not checked.
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof(buffer), value,
                                       std::chars_format::general, kSignificantDigits);
    text.append(buffer, written.ptr);
}

template <typename T>
bool ReadNumber(const char*& cursor, const char* end, T& value) {
    if constexpr (std::is_floating_point_v<T>) {
        // A decimal number only: no "inf", "nan" or other spelled-out values.
        const char* first = cursor != end && *cursor == '-' ? cursor + 1 : cursor;
        // from_chars itself would accept "inf" and "nan", hence this look at the first character
        // after an optional minus.
        if (first == end || !(*first == '.' || (*first >= '0' && *first <= '9'))) {
            return false;
        }
    }
    // Out-of-range numbers fail as well: "70000" for a 16-bit component, or "-1" for an unsigned
    // one.
    const auto read = std::from_chars(cursor, end, value);
    if (read.ec != std::errc()) {
        return false;
    }
    cursor = read.ptr;
    return true;
}

}  // namespace

template <typename T>
void AppendComponent(std::string& text, const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        // Read as a byte: a stored truth value other than 0 or 1 is then still well-defined.
        text += *reinterpret_cast<const unsigned char*>(&value) != 0 ? '1' : '0';
    } else if constexpr (sizeof(T) == 1) {
        // The raw byte, not its digits: 65 becomes "A".
        text += static_cast<char>(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        AppendFloat(text, static_cast<double>(value));
    } else {
        // 64-bit integers need at most 20 characters, sign included.
        char buffer[24];
        const auto written = std::to_chars(buffer, buffer + sizeof(buffer), value);
        text.append(buffer, written.ptr);
    }
}

template <typename T>
bool ReadComponent(const char*& cursor, const char* end, T& value) {
    while (cursor != end && IsWhitespace(*cursor)) {
        ++cursor;
    }
    if constexpr (std::is_same_v<T, bool>) {
        // Parsed as a whole number, so "10" is refused rather than read as 1 followed by 0.
        long long number = 0;
        if (!ReadNumber(cursor, end, number) || (number != 0 && number != 1)) {
            return false;
        }
        value = number == 1;
        return true;
    } else if constexpr (sizeof(T) == 1) {
        if (cursor == end) {
            return false;
        }
        // Takes exactly one character: from "65" it reads '6' and leaves the cursor on '5'.
        value = static_cast<T>(*cursor++);
        return true;
    } else {
        return ReadNumber(cursor, end, value);
    }
}

#define QEL_INSTANTIATE_COMPONENT_TEXT(T)                     \
    template void AppendComponent<T>(std::string&, const T&); \
    template bool ReadComponent<T>(const char*&, const char*, T&);
QEL_INSTANTIATE_COMPONENT_TEXT(bool)
QEL_INSTANTIATE_COMPONENT_TEXT(std::uint8_t)
QEL_INSTANTIATE_COMPONENT_TEXT(std::int8_t)
QEL_INSTANTIATE_COMPONENT_TEXT(std::uint16_t)
QEL_INSTANTIATE_COMPONENT_TEXT(std::int16_t)
QEL_INSTANTIATE_COMPONENT_TEXT(std::uint32_t)
QEL_INSTANTIATE_COMPONENT_TEXT(std::int32_t)
QEL_INSTANTIATE_COMPONENT_TEXT(std::uint64_t)
QEL_INSTANTIATE_COMPONENT_TEXT(std::int64_t)
QEL_INSTANTIATE_COMPONENT_TEXT(float)
QEL_INSTANTIATE_COMPONENT_TEXT(double)
#undef QEL_INSTANTIATE_COMPONENT_TEXT

}  // namespace Qel::detail
