#include "File.h"

#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>

namespace Qel::Platform {
namespace {

// Offsets beyond off_t cannot be reached: refused with EOVERFLOW, so that no cast wraps.
bool FitsOffset(std::uint64_t offset) {
    if (offset <= static_cast<std::uint64_t>(std::numeric_limits<off_t>::max())) {
        return true;
    }
    errno = EOVERFLOW;
    return false;
}

}  // namespace

File::File(const char* name, const char* mode) : handle(std::fopen(name, mode)) {}

File::~File() {
    Close();
}

bool File::SeekTo(std::uint64_t offset) {
    return FitsOffset(offset) && handle != nullptr &&
           fseeko(handle, static_cast<off_t>(offset), SEEK_SET) == 0;
}

bool File::Write(const void* bytes, std::size_t count) {
    return handle != nullptr && std::fwrite(bytes, 1, count, handle) == count;
}

bool File::SetLength(std::uint64_t length) {
    return FitsOffset(length) && handle != nullptr && std::fflush(handle) == 0 &&
           ftruncate(fileno(handle), static_cast<off_t>(length)) == 0;
}

bool File::Close() {
    if (handle == nullptr) {
        return true;
    }
    const bool closed = std::fclose(handle) == 0;
    handle = nullptr;
    return closed;
}

SystemError LastSystemError() {
    const int number = errno;
    return {number, std::strerror(number)};
}

}  // namespace Qel::Platform
