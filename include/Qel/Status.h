#pragma once

#include <cstdint>
#include <cstring>

namespace Qel {

// The result of every operation that can fail. A plain value: it owns no memory (function and
// file point at static texts), so copies are complete and independent, and hosts, plug-ins and
// this library pass it across module boundaries by layout. Keep the fields and their order.
class Status {
public:
    static constexpr std::int32_t kSuccess = 0;
    static constexpr std::int32_t kFailure = -1;
    static constexpr int kMessageSize = 2048;
    static constexpr int kExtraSize = 512;

    // Success, reported by no one.
    Status() : Status(kSuccess, nullptr, nullptr, nullptr, 0) {}
    // The constructor of every reporting site; null texts become empty or the default names.
    // Inline, because hot paths report success per call and only a few bytes need writing.
    Status(int code_, const char* message_, const char* function_, const char* file_, int line_)
        : code(code_),
          function(function_ != nullptr ? function_ : "UnknownFunction"),
          file(file_ != nullptr ? file_ : "UnknownFile"),
          line(line_) {
        StoreText(message, message_);
        extra[0] = '\0';
        reserved[0] = '\0';
    }
    // A failure with a second text; the site is unknown.
    Status(const char* extra_, const char* message_)
        : Status(kFailure, message_, nullptr, nullptr, 0) {
        StoreText(extra, extra_);
    }

    bool IsOk() const { return code == kSuccess; }
    int GetCode() const { return code; }
    const char* GetMessage() const { return message; }
    const char* GetExtra() const { return extra; }
    bool HasExtra() const { return extra[0] != '\0'; }
    const char* GetFunction() const { return function; }
    int GetLine() const { return line; }
    // The part of the file path after its last backslash, else after its last slash.
    const char* GetFileName() const;

    // Both leave the message unchanged when the text is null or the result would not fit.
    Status& Append(const char* text);
    Status& Prepend(const char* text);

    // Writes "file(line): message" to the debugger output; successes write nothing.
    void PrintToDebugger() const;

private:
    Status& InsertIntoMessage(const char* text, bool atFront);

    // Copies as much of the text as fits, always NUL-terminated; null gives the empty text.
    template <std::size_t N>
    static void StoreText(char (&target)[N], const char* text) {
        if (text == nullptr) {
            target[0] = '\0';
            return;
        }
        const std::size_t length = strnlen(text, N - 1);
        std::memcpy(target, text, length);
        target[length] = '\0';
    }

    std::int32_t code;
    char message[kMessageSize];
    char extra[kExtraSize];
    const char* function;
    const char* file;
    std::int32_t line;
    char reserved[20];
};

}  // namespace Qel

// Builds a result that names the reporting function (a literal qualified name) and this line.
#define QEL_STATUS(code, message, function) \
    ::Qel::Status((code), (message), (function), __FILE__, __LINE__)
#define QEL_SUCCESS(function) QEL_STATUS(::Qel::Status::kSuccess, nullptr, (function))
#define QEL_FAILURE(message, function) QEL_STATUS(::Qel::Status::kFailure, (message), (function))
