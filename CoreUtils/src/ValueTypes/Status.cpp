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
    return InsertIntoMessage(text, /*atFront=*/false);
}

Status& Status::Prepend(const char* text) {
    return InsertIntoMessage(text, /*atFront=*/true);
}

// A null text, or one that would not fit beside the message, leaves the message unchanged.
Status& Status::InsertIntoMessage(const char* text, bool atFront) {
    if (text == nullptr) {
        return *this;
    }
    const std::size_t length = std::strlen(message);
    // Only as far as a text that fits can reach: a longer one is refused without reading it all.
    const std::size_t room = kMessageSize - length;
    const std::size_t added = strnlen(text, room);
    if (added == room) {
        return *this;
    }
    // The text may be this very message, or a part of it: copy it aside before moving anything.
    char inserted[kMessageSize];
    std::memcpy(inserted, text, added);
    if (atFront) {
        std::memmove(message + added, message, length + 1);
        std::memcpy(message, inserted, added);
    } else {
        std::memcpy(message + length, inserted, added);
        message[length + added] = '\0';
    }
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
