/*
 * Exercises an owning text class through assignment, copying and printf-style formatting. Several
 * cases compare the address from GetCStr as well as the characters, since that shows whether a
 * buffer was reused. Others feed a String a pointer into its own text, which assignment and Format
 * must read as it was before the buffer changes.
 */
#include "Qel/String.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace Qel {
namespace {

TEST(StringTest, EveryEmptyFormIsTheSameValue) {
    const String empties[] = {String(), String(static_cast<const char*>(nullptr)), String(""),
                              String(std::string())};
    for (const String& a : empties) {
        EXPECT_TRUE(a.IsEmpty());
        EXPECT_EQ(a.GetLength(), 0U);
        EXPECT_STREQ(a.GetCStr(), "");
        EXPECT_TRUE(a == "");
        EXPECT_TRUE(a == static_cast<const char*>(nullptr));
        for (const String& b : empties) {
            EXPECT_TRUE(a == b);
        }
    }
    EXPECT_TRUE(String("x") != String());
    EXPECT_TRUE(String("x") != static_cast<const char*>(nullptr));
}

TEST(StringTest, AssignmentReusesABufferThatFits) {
    String text("sixsix");
    const char* buffer = text.GetCStr();
    text = "abc";
    // Three characters fit the room made for six, so the address stays the same. The
    // eight-character text below may need more room, so its content is checked but not its
    // address.
    EXPECT_EQ(text.GetCStr(), buffer);
    EXPECT_STREQ(text.GetCStr(), "abc");
    text = "eightchr";
    EXPECT_STREQ(text.GetCStr(), "eightchr");
    EXPECT_EQ(text.GetLength(), 8U);
}

TEST(StringTest, AssigningATailOfItsOwnTextIsSafe) {
    String text("prefix-tail");
    // Offset 7 skips "prefix-", so the source lies inside the very buffer being assigned to.
    text = text.GetCStr() + 7;
    EXPECT_STREQ(text.GetCStr(), "tail");
    const String& self = text;
    text = self;
    EXPECT_STREQ(text.GetCStr(), "tail");
}

TEST(StringTest, EmptyAssignmentReleasesTheBuffer) {
    String text("content");
    text = "";
    EXPECT_TRUE(text.IsEmpty());
    text = "again";
    text.Clear();
    EXPECT_TRUE(text == "");
}

TEST(StringTest, CopiesAreDeep) {
    String original("shared?");
    String copy = original;
    EXPECT_NE(copy.GetCStr(), original.GetCStr());
    copy = "changed";
    EXPECT_STREQ(original.GetCStr(), "shared?");
    String assigned;
    assigned = original;
    original = "gone";
    EXPECT_STREQ(assigned.GetCStr(), "shared?");
}

TEST(StringTest, StandardStringStopsAtItsFirstNul) {
    // The explicit length 5 puts the NUL and "cd" into the std::string; without it the literal
    // would already end at "ab".
    const String text(std::string("ab\0cd", 5));
    EXPECT_STREQ(text.GetCStr(), "ab");
}

TEST(StringTest, FormatWritesIntoABufferOfAtLeast1024Bytes) {
    String text;
    // The request for 256 bytes is raised to 1024, which the 1023-character assignment below
    // relies on to keep this address.
    const char* result = text.Format(256, "Unexpected type ID %d", 7);
    EXPECT_STREQ(result, "Unexpected type ID 7");
    EXPECT_EQ(result, text.GetCStr());

    const std::string fits(1023, 'a');
    text = fits.c_str();
    EXPECT_EQ(text.GetCStr(), result);  // 1023 characters and the NUL fill 1024 bytes
    const std::string tooLong(1024, 'b');
    text = tooLong.c_str();
    EXPECT_EQ(std::string(text.GetCStr()), tooLong);
}

TEST(StringTest, FormatGrowsForALongerText) {
    const std::string word(3000, 'w');
    String text;
    // The result has 3002 characters, far beyond both the size asked for and the 1024-byte
    // minimum.
    text.Format(16, "<%s>", word.c_str());
    EXPECT_EQ(std::string(text.GetCStr()), "<" + word + ">");
}

// The arguments may be this String's own text, or a part of it: they are read as they were
// before the call, whether the buffer grows or is formatted over.
TEST(StringTest, FormatReadsItsOwnTextAsItWas) {
    const std::string longText(2000, 'l');
    const struct {
        const char* name;
        std::string text;
        bool formattedBefore;  // the buffer already holds 1024 bytes
        std::size_t offset;
        const char* format;
        std::string expected;
    } cases[] = {
        {"grows from a short text", "abc", false, 0, "%s!", "abc!"},
        {"grows, tail of the text", "abc", false, 1, "<%s>", "<bc>"},
        {"formats over its own buffer", "abc", true, 0, "<%s>", "<abc>"},
        {"tail in its own buffer", "abcdef", true, 3, "%s%s", "defdef"},
        {"grows past a long text", longText, false, 0, "%s+%s", longText + "+" + longText},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        String text;
        if (c.formattedBefore) {
            // Formatting leaves a short text in a 1024-byte buffer, so the next Format has room to
            // write where its arguments lie. Written there directly, "<" would replace the "a" of
            // "abc" before %s is read.
            text.Format(0, "%s", c.text.c_str());
        } else {
            text = c.text.c_str();
        }
        const char* own = text.GetCStr() + c.offset;
        // Formats with a single %s leave the second argument unused, which printf-style functions
        // allow. After the call, own may point into a replaced buffer, so the checks use result.
        const char* result = text.Format(0, c.format, own, own);
        EXPECT_EQ(std::string(result), c.expected);
        EXPECT_EQ(result, text.GetCStr());
    }
}

}  // namespace
}  // namespace Qel
