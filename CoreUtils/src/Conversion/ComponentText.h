#pragma once

#include <string>

namespace Qel::detail {

// What isspace takes in the "C" locale, whatever locale the host has set.
inline bool IsWhitespace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The text form of one component: a truth value as 0 or 1, an 8-bit integer as its byte, other
// integers in decimal, floats in the general notation with six significant digits.
template <typename T>
void AppendComponent(std::string& text, const T& value);

// Reads one component at cursor, after skipping whitespace, and moves the cursor past it. False
// when the text ends or does not hold a value of the type there. Accepts more than the written
// form (a plus sign, leading zeros); the callers compare with the written form afterwards.
template <typename T>
bool ReadComponent(const char*& cursor, const char* end, T& value);

}  // namespace Qel::detail
