#include "Qel/String.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>

namespace Qel {

String::String(const char* text_) {
    *this = text_;
}

String::String(const std::string& text_) {
    *this = text_.c_str();
}

String::String(const String& other) {
    *this = other.text;
}

String::~String() {
    Clear();
}

String& String::operator=(const String& other) {
    if (this != &other) {
        *this = other.text;
    }
    return *this;
}

String& String::operator=(const char* text_) {
    const std::uint64_t length = text_ != nullptr ? std::strlen(text_) : 0;
    if (length == 0) {
        Clear();
        return *this;
    }
    if (capacity < length) {
        Reserve(length + 1);
    }
    // memmove: the text may be a tail of this String's own buffer, which always fits.
    std::memmove(text, text_, length + 1);
    return *this;
}

void String::Clear() {
    delete[] text;
    text = nullptr;
    capacity = 0;
}

const char* String::GetCStr() const {
    return text != nullptr ? text : "";
}

bool String::IsEmpty() const {
    return text == nullptr || text[0] == '\0';
}

std::uint64_t String::GetLength() const {
    return text != nullptr ? std::strlen(text) : 0;
}

bool String::operator==(const String& other) const {
    return *this == other.text;
}

bool String::operator==(const char* other) const {
    if (text == other) {
        return true;
    }
    if (text == nullptr) {
        return other[0] == '\0';
    }
    if (other == nullptr) {
        return text[0] == '\0';
    }
    return std::strcmp(text, other) == 0;
}

char* String::Format(std::uint64_t sizeHint, const char* format, ...) {
    constexpr std::uint64_t kMinimumBuffer = 1024;
    // The buffer never shrinks, so the new one is at least as large as the current one.
    std::uint64_t bufferSize =
        std::max({sizeHint, kMinimumBuffer, text != nullptr ? capacity + 1 : std::uint64_t{0}});

    va_list arguments;
    va_start(arguments, format);
    va_list retry;
    va_copy(retry, arguments);
    // Formatted into fresh storage: the format and the arguments may be this String's own text,
    // which must stay as it was until the formatting is done.
    std::unique_ptr<char[]> formatted(new char[bufferSize]);
    const int needed = std::vsnprintf(formatted.get(), bufferSize, format, arguments);
    va_end(arguments);
    if (needed < 0) {
        formatted[0] = '\0';
    } else if (static_cast<std::uint64_t>(needed) >= bufferSize) {
        // A text longer than the buffer grows it rather than being cut.
        bufferSize = static_cast<std::uint64_t>(needed) + 1;
        formatted.reset(new char[bufferSize]);
        std::vsnprintf(formatted.get(), bufferSize, format, retry);
    }
    va_end(retry);

    Clear();
    text = formatted.release();
    capacity = bufferSize - 1;
    return text;
}

// Makes the buffer hold at least bufferSize bytes; a smaller buffer is replaced, and its
// characters are not carried over.
void String::Reserve(std::uint64_t bufferSize) {
    if (text != nullptr && capacity + 1 >= bufferSize) {
        return;
    }
    Clear();
    text = new char[bufferSize];
    text[0] = '\0';
    capacity = bufferSize - 1;
}

}  // namespace Qel
