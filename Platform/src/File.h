#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

// Files of the C runtime, opened by name, for the few whole-file changes the core utilities
// make (creating, lengthening and cutting the files behind mapped storage).
namespace Qel::Platform {

// One open file; the destructor closes it. Every failure leaves errno set, for LastSystemError.
class File {
public:
    // Opens with an fopen mode ("wb", "r+b", ...); test IsOpen.
    File(const char* name, const char* mode);
    ~File();
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    bool IsOpen() const { return handle != nullptr; }
    bool SeekTo(std::uint64_t offset);
    bool Write(const void* bytes, std::size_t count);
    // Lengthens (with zeros) or cuts the file; the position is not moved.
    bool SetLength(std::uint64_t length);
    // Flushes and closes; false when buffered data could not be written.
    bool Close();

private:
    std::FILE* handle;
};

// The runtime's error number of the last failed call, and its text.
struct SystemError {
    int number;
    std::string text;
};
SystemError LastSystemError();

}  // namespace Qel::Platform
