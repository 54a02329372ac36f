#include "DebugOutput.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace Qel::Platform {

void WriteToDebugger(const char* text) {
    if (text == nullptr) {
        return;
    }
    // One write keeps the text whole when several threads report at once; a short write
    // (a full pipe) simply continues.
    const char* rest = text;
    std::size_t left = std::strlen(text);
    while (left > 0) {
        const ssize_t written = ::write(STDERR_FILENO, rest, left);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return;
        }
        rest += written;
        left -= static_cast<std::size_t>(written);
    }
}

}  // namespace Qel::Platform
