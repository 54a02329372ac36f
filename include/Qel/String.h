#pragma once

#include <cstdint>
#include <string>

namespace Qel {

// An owned, NUL-terminated narrow text. Copies are deep. A String without a buffer and one
// holding "" are the same value. The buffer comes from the array new of the shared runtime, so
// a String made in one module may be destroyed in another; keep the fields and their order.
// Assignment reuses the buffer whenever the new text fits, and never shrinks it.
class String {
public:
    String() = default;
    // Implicit, so that texts can be passed wherever a String is taken.
    String(const char* text);
    String(const std::string& text);
    String(const String& other);
    ~String();

    String& operator=(const String& other);
    String& operator=(const char* text);

    // Gives the buffer back; the String stays usable and reads as empty.
    void Clear();

    // Never null: an empty String gives a static "".
    const char* GetCStr() const;
    bool IsEmpty() const;
    std::uint64_t GetLength() const;

    bool operator==(const String& other) const;
    bool operator==(const char* other) const;
    bool operator!=(const String& other) const { return !(*this == other); }
    bool operator!=(const char* other) const { return !(*this == other); }

    // printf-style formatting into this String's buffer, which holds at least the larger of
    // sizeHint and 1024 bytes and grows when the formatted text needs more. The arguments may be
    // this String's own text: they are read as they were. Returns the buffer.
    char* Format(std::uint64_t sizeHint, const char* format, ...)
        __attribute__((format(printf, 3, 4)));

private:
    void Reserve(std::uint64_t bufferSize);

    char* text = nullptr;
    std::uint64_t capacity = 0;  // characters the buffer holds in front of its NUL
};

}  // namespace Qel
