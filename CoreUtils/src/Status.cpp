#include "Qel/Status.h"

#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>

#include "DebugOutput.h"

namespace Qel {
namespace {

constexpr const char* kUnknownFunction = "UnknownFunction";
constexpr const char* kUnknownFile = "UnknownFile";

// Copies as much of the text as fits, always NUL-terminated; null gives the empty text. Every
// success result passes through here, so it stays a plain copy rather than a formatted print.
template <std::size_t N>
void StoreText(char (&target)[N], const char* text) {
    if (text == nullptr) {
        target[0] = '\0';
        return;
    }
    const std::size_t length = strnlen(text, N - 1);
    std::memcpy(target, text, length);
    target[length] = '\0';
}

}  // namespace

Status::Status() : Status(kSuccess, nullptr, nullptr, nullptr, 0) {}

Status::Status(int code_, const char* message_, const char* function_, const char* file_, int line_)
    : code(code_),
      function(function_ != nullptr ? function_ : kUnknownFunction),
      file(file_ != nullptr ? file_ : kUnknownFile),
      line(line_) {
    StoreText(message, message_);
    extra[0] = '\0';
    reserved[0] = '\0';
}

Status::Status(const char* extra_, const char* message_)
    : Status(kFailure, message_, nullptr, nullptr, 0) {
    StoreText(extra, extra_);
}

const char* Status::GetFileName() const {
    const char* separator = std::strrchr(file, '\\');
    if (separator == nullptr) {
        separator = std::strrchr(file, '/');
    }
    return separator != nullptr ? separator + 1 : file;
}

Status& Status::Append(const char* text) {
    if (text == nullptr) {
        return *this;
    }
    const std::size_t length = std::strlen(message);
    const std::size_t added = std::strlen(text);
    if (length + added >= kMessageSize) {
        return *this;
    }
    std::memcpy(message + length, text, added + 1);
    return *this;
}

Status& Status::Prepend(const char* text) {
    if (text == nullptr) {
        return *this;
    }
    const std::size_t length = std::strlen(message);
    const std::size_t added = std::strlen(text);
    if (length + added >= kMessageSize) {
        return *this;
    }
    std::memmove(message + added, message, length + 1);
    std::memcpy(message, text, added);
    return *this;
}

void Status::PrintToDebugger() const {
    if (IsOk()) {
        return;
    }
    std::ostringstream text;
    text << file << "(" << line << "): " << message;
    Platform::WriteToDebugger(text.str().c_str());
}

}  // namespace Qel
