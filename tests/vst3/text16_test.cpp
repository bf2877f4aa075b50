// The bounded copies between UTF-8 and the interface's UTF-16 buffers:
// termination, truncation that never splits a character, malformed input.
#include <gtest/gtest.h>

#include <string>

#include "platform/vst3/vst3.h"

namespace {

using vst3::char16;

struct ToUtf16Case {
    const char* what;
    const char* src;
    std::size_t capacity;
    std::u16string expected;
    bool fitted;
};

TEST(Vst3Text, Utf8IntoUtf16) {
    const ToUtf16Case cases[] = {
        {"ascii", "Rate", 128, u"Rate", true},
        {"exact fit", "abc", 4, u"abc", true},
        {"one short", "abcd", 4, u"abc", false},
        {"empty", "", 4, u"", true},
        {"null source", nullptr, 4, u"", true},
        {"two-byte", "\xC2\xBD bar", 128, u"\u00BD bar", true},
        {"three-byte", "\xE2\x88\x9E", 128, u"\u221E", true},
        {"pair", "\xF0\x9F\x8E\xB5!", 128, u"\U0001F3B5!", true},
        {"pair not split", "a\xF0\x9F\x8E\xB5", 3, u"a", false},
        {"pair at the end", "a\xF0\x9F\x8E\xB5", 4, u"a\U0001F3B5", true},
        {"stray continuation", "a\x80z", 128, u"a\uFFFDz", true},
        {"truncated sequence", "a\xE2\x88", 128, u"a\uFFFD\uFFFD", true},
        {"overlong", "\xC0\xAF", 128, u"\uFFFD\uFFFD", true},
        {"encoded surrogate", "\xED\xA0\x80", 128, u"\uFFFD\uFFFD\uFFFD", true},
        {"past the last code point", "\xF4\x90\x80\x80", 128, u"\uFFFD\uFFFD\uFFFD\uFFFD", true},
        {"room for the terminator only", "abc", 1, u"", false},
    };
    for (const ToUtf16Case& c : cases) {
        char16 dest[129];  // one past the largest capacity, to see overruns
        for (char16& unit : dest) unit = u'#';
        EXPECT_EQ(vst3::copyUtf8ToUtf16(dest, c.src, c.capacity), c.fitted) << c.what;
        EXPECT_EQ(std::u16string(dest), c.expected) << c.what;
        EXPECT_EQ(dest[c.capacity], u'#') << c.what << ": wrote past the capacity";
    }
}

TEST(Vst3Text, String128HoldsAtMost127UnitsAndItsTerminator) {
    vst3::String128 name;
    const std::string fits(127, 'x');
    EXPECT_TRUE(vst3::copyText(name, fits.c_str()));
    EXPECT_EQ(std::u16string(name), std::u16string(127, u'x'));
    const std::string longer(200, 'y');
    EXPECT_FALSE(vst3::copyText(name, longer.c_str()));
    EXPECT_EQ(std::u16string(name), std::u16string(127, u'y'));
}

TEST(Vst3Text, NothingIsWrittenWithoutRoom) {
    char16 unit = u'#';
    EXPECT_FALSE(vst3::copyUtf8ToUtf16(&unit, "a", 0));
    EXPECT_EQ(unit, u'#');
    EXPECT_FALSE(vst3::copyUtf8ToUtf16(nullptr, "a", 8));
    char byte = '#';
    EXPECT_FALSE(vst3::copyUtf16ToUtf8(&byte, u"a", 0));
    EXPECT_EQ(byte, '#');
}

struct ToUtf8Case {
    const char* what;
    std::u16string src;
    std::size_t capacity;
    std::string expected;
    bool fitted;
};

TEST(Vst3Text, Utf16IntoUtf8) {
    const ToUtf8Case cases[] = {
        {"ascii", u"120", 16, "120", true},
        {"exact fit", u"1/4", 4, "1/4", true},
        {"one short", u"25 %", 4, "25 ", false},
        {"two-byte", u"\u00BD", 16, "\xC2\xBD", true},
        {"three-byte not split", u"a\u221E", 3, "a", false},
        {"three-byte at the end", u"a\u221E", 5, "a\xE2\x88\x9E", true},
        {"pair", u"\U0001F3B5", 16, "\xF0\x9F\x8E\xB5", true},
        {"lone high surrogate", std::u16string{u'a', char16(0xD83C), u'b'}, 16,
         "a\xEF\xBF\xBD"
         "b",
         true},
        {"lone low surrogate", std::u16string{char16(0xDFB5)}, 16, "\xEF\xBF\xBD", true},
    };
    for (const ToUtf8Case& c : cases) {
        char dest[32];
        for (char& byte : dest) byte = '#';
        EXPECT_EQ(vst3::copyUtf16ToUtf8(dest, c.src.c_str(), c.capacity), c.fitted) << c.what;
        EXPECT_EQ(std::string(dest), c.expected) << c.what;
        EXPECT_EQ(dest[c.capacity], '#') << c.what << ": wrote past the capacity";
    }
}

// A host's buffer need not be terminated: the copy stops at its end.
TEST(Vst3Text, Utf16SourceEndsAtItsBuffer) {
    char16 unterminated[3] = {u'1', u'2', u'0'};
    char dest[16];
    EXPECT_TRUE(vst3::copyText(dest, unterminated));
    EXPECT_STREQ(dest, "120");
    // A pair cut by the buffer's end is a lone surrogate.
    char16 cut[2] = {u'a', char16(0xD83C)};
    EXPECT_TRUE(vst3::copyText(dest, cut));
    EXPECT_STREQ(dest, "a\xEF\xBF\xBD");
}

TEST(Vst3Text, RoundTripOfADisplayText) {
    vst3::String128 wide;
    ASSERT_TRUE(vst3::copyText(wide, "1/6 \xE2\x80\x93 infinity"));
    char narrow[64];
    ASSERT_TRUE(vst3::copyText(narrow, wide));
    EXPECT_STREQ(narrow, "1/6 \xE2\x80\x93 infinity");
}

}  // namespace
