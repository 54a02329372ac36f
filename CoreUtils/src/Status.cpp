#include "Qel/Status.h"

#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>

#include "DebugOutput.h"

namespace Qel {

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
