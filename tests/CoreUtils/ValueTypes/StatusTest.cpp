/*
 * Checks a result object that carries a code, a message, an extra text and a source position. The
 * cases build a Status through its constructors or the reporting macro, change the message with
 * Append and Prepend, and read the parts back as C strings. A message holds 2047 characters and an
 * extra text 511: constructors cut a longer text at the limit, whereas inserting is all or
 * nothing.
 */
#include "Qel/Status.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace Qel {
namespace {

TEST(StatusTest, DefaultIsAnUnreportedSuccess) {
    const Status status;
    EXPECT_TRUE(status.IsOk());
    EXPECT_STREQ(status.GetMessage(), "");
    EXPECT_STREQ(status.GetExtra(), "");
    EXPECT_FALSE(status.HasExtra());
    EXPECT_STREQ(status.GetFunction(), "UnknownFunction");
    EXPECT_STREQ(status.GetFileName(), "UnknownFile");
    EXPECT_EQ(status.GetLine(), 0);
}

TEST(StatusTest, NullTextsBecomeDefaults) {
    const Status status(-1, nullptr, nullptr, nullptr, 12);
    EXPECT_FALSE(status.IsOk());
    EXPECT_EQ(status.GetCode(), -1);
    EXPECT_STREQ(status.GetMessage(), "");
    EXPECT_STREQ(status.GetFunction(), "UnknownFunction");
    EXPECT_STREQ(status.GetFileName(), "UnknownFile");
    EXPECT_EQ(status.GetLine(), 12);
}

TEST(StatusTest, ReportingMacroNamesFunctionFileAndLine) {
    // The macro has to stay on the line directly after this one, because the expected number is
    // this line's own plus one.
    const int line = __LINE__ + 1;
    const Status status = QEL_FAILURE("broken", "Qel::Sample::Run");
    EXPECT_EQ(status.GetCode(), Status::kFailure);
    EXPECT_STREQ(status.GetMessage(), "broken");
    EXPECT_STREQ(status.GetFunction(), "Qel::Sample::Run");
    EXPECT_STREQ(status.GetFileName(), "StatusTest.cpp");
    EXPECT_EQ(status.GetLine(), line);
}

TEST(StatusTest, LongMessagesKeepTheirFirst2047Characters) {
    const struct {
        std::size_t length;
        std::size_t kept;
    } cases[] = {{2047, 2047}, {2048, 2047}, {5000, 2047}, {0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        const std::string message(c.length, 'm');
        const Status status(-1, message.c_str(), "f", "file", 1);
        EXPECT_EQ(std::string(status.GetMessage()), message.substr(0, c.kept));
    }
}

TEST(StatusTest, AppendAndPrependRefuseWhatWouldNotFit) {
    // Base and fits add up to 2000 + 47 = 2047, exactly the limit; with tooLong the sum is 2048,
    // one more than a message holds.
    const std::string base(2000, 'b');
    const std::string fits(47, 'x');
    const std::string tooLong(48, 'y');

    Status appended(-1, base.c_str(), "f", "file", 1);
    appended.Append(fits.c_str());
    EXPECT_EQ(std::string(appended.GetMessage()), base + fits);

    Status refused(-1, base.c_str(), "f", "file", 1);
    // A refused text leaves the message untouched instead of being cut to the free space, and null
    // inserts nothing. Each call hands back the status even after a refusal, so the chain runs to
    // its end.
    refused.Append(tooLong.c_str()).Prepend(tooLong.c_str()).Append(nullptr).Prepend(nullptr);
    EXPECT_EQ(std::string(refused.GetMessage()), base);
}

// A text is read only as far as one that fits could reach, so even a text without an end in
// sight is refused safely.
TEST(StatusTest, TooLongATextIsRefusedWithoutReadingItAll) {
    const std::string base(2000, 'b');
    // No NUL ends this array, and its size is one more than the 47 characters still free.
    // Forty-eight characters without a NUL already prove that the text cannot fit; an insert that
    // first looked for the end would read past the array.
    char unterminated[48];
    std::memset(unterminated, 'u', sizeof(unterminated));
    Status status(-1, base.c_str(), "f", "file", 1);
    status.Append(unterminated).Prepend(unterminated);
    EXPECT_EQ(std::string(status.GetMessage()), base);
}

TEST(StatusTest, PrependPutsTextInFrontAppendBehind) {
    Status status(-1, "middle", "f", "file", 1);
    status.Prepend("front ").Append(" back");
    EXPECT_STREQ(status.GetMessage(), "front middle back");
}

// A caller may pass the result's own message, or a tail of it, as the text to insert.
TEST(StatusTest, InsertingTheOwnMessageUsesItAsItWas) {
    const struct {
        bool atFront;
        std::size_t offset;  // where in the message the inserted text starts
        const char* expected;
    } cases[] = {
        {false, 0, "hello worldhello world"},
        {false, 6, "hello worldworld"},
        {true, 0, "hello worldhello world"},
        {true, 6, "worldhello world"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        Status status(-1, "hello world", "f", "file", 1);
        // The pointer leads into the buffer that the insert is about to change. With offset 6 it
        // points at "world"; putting that in front moves the old message back, so the text must be
        // taken as it stood before the move.
        const char* text = status.GetMessage() + c.offset;
        if (c.atFront) {
            status.Prepend(text);
        } else {
            status.Append(text);
        }
        EXPECT_STREQ(status.GetMessage(), c.expected);
    }
}

TEST(StatusTest, FileNameIsThePartAfterTheLastSeparator) {
    const struct {
        const char* path;
        const char* baseName;
    } cases[] = {
        {"C:\\src\\dir/sub/Status.cpp", "dir/sub/Status.cpp"},  // backslash wins over slash
        {"/home/src/Status.cpp", "Status.cpp"},
        {"Status.cpp", "Status.cpp"},
        {"C:\\src\\Status.cpp", "Status.cpp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_STREQ(Status(0, nullptr, "f", c.path, 1).GetFileName(), c.baseName);
    }
}

TEST(StatusTest, ExtraTextConstructorGivesAnUnreportedFailure) {
    const std::string extra(600, 'e');
    const Status status(extra.c_str(), "message");
    EXPECT_EQ(status.GetCode(), -1);
    EXPECT_STREQ(status.GetMessage(), "message");
    EXPECT_TRUE(status.HasExtra());
    EXPECT_EQ(std::string(status.GetExtra()), extra.substr(0, 511));
    EXPECT_STREQ(status.GetFunction(), "UnknownFunction");
    EXPECT_STREQ(status.GetFileName(), "UnknownFile");
    EXPECT_EQ(status.GetLine(), 0);
    // A null extra text counts as none, even though this constructor is the one that sets it.
    EXPECT_FALSE(Status(nullptr, nullptr).HasExtra());
}

TEST(StatusTest, CopiesAreIndependent) {
    const Status original(-1, "first", "f", "dir/file.cpp", 7);
    Status copy = original;
    EXPECT_STREQ(copy.GetMessage(), "first");
    EXPECT_STREQ(copy.GetFunction(), "f");
    EXPECT_EQ(copy.GetLine(), 7);
    copy.Append(" changed");
    EXPECT_STREQ(original.GetMessage(), "first");
}

TEST(StatusTest, PrintToDebuggerWritesFailuresOnly) {
    ::testing::internal::CaptureStderr();
    // A success prints nothing, so the captured text stems from the second call alone. It carries
    // the path as given, not the base name that GetFileName returns, and no line break follows the
    // message.
    Status().PrintToDebugger();
    Status(-1, "went wrong", "f", "/src/Thing.cpp", 42).PrintToDebugger();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "/src/Thing.cpp(42): went wrong");
}

}  // namespace
}  // namespace Qel
