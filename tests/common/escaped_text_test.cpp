/*
 * Covers the escaping that makes control characters visible before text is shown, together with
 * the UTF-8 helpers that measure and cut such text. The escaping cases tie three functions
 * together: the escaped text must match, be valid UTF-8, and have as many code points as the width
 * computed from the raw text.
 */
#include "common/escaped_text.hpp"

#include "common/utf8.hpp"

#include <gtest/gtest.h>

#include <string>

namespace merovan {
namespace {

TEST(EscapedText, every_control_character_becomes_a_visible_escape) {
    struct Case {
        std::string text;
        std::string expected;
    };
    // Text with a NUL is built with an explicit length, 8 here, because a plain literal would end
    // at the NUL.
    const Case cases[] = {
        {"plain text, \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D and \\ stay",
         "plain text, \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D and \\ stay"},
        {"a\r\nforged line", "a\\r\\nforged line"},
        {"tab\there", "tab\\there"},
        {"\x1B]0;title\x07", "\\x1B]0;title\\x07"},      // an OSC sequence that would set the terminal's title
        {"\x1B[2J\x1B[31mred", "\\x1B[2J\\x1B[31mred"},  // clear the screen, red text
        {std::string("nul\0byte", 8), "nul\\x00byte"},
        {"del\x7F", "del\\x7F"},
        {"c1 \xC2\x85 \xC2\x9B[31m", "c1 \\u0085 \\u009B[31m"},  // NEL and the one-byte CSI of C1
        {"bad \xFF\xC3 bytes", "bad \\xFF\\xC3 bytes"},
        {"no break\xC2\xA0space", "no break\xC2\xA0space"},  // U+00A0 is not a control character
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        const std::string escaped = escape_control_characters(c.text);
        EXPECT_EQ(escaped, c.expected);
        EXPECT_TRUE(is_valid_utf8(escaped));
        // The width counts the escaped form: "tab\there" has 8 characters raw but 9 escaped, as
        // the tab turns into a backslash and a t.
        EXPECT_EQ(escaped_width(c.text), count_code_points(escaped));
    }
}

TEST(EscapedText, a_display_of_several_lines_keeps_its_line_feeds_only) {
    // Only the line feed is kept; the carriage return before it is still escaped.
    EXPECT_EQ(escape_control_characters_keeping_lines("Error: x\n\nCaused by:\r\n  \x1B[2Jy\n"),
              "Error: x\n\nCaused by:\\r\n  \\x1B[2Jy\n");
}

TEST(EscapedText, control_characters_are_found_wherever_they_are) {
    struct Case {
        std::string text;
        bool control;
    };
    // In the last case 0xC2 is followed by DEL, which is no continuation byte. A scan that skips
    // two bytes after every 0xC2 would miss it.
    const Case cases[] = {
        {"https://streams.example/live.m3u8", false},
        {"\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D no\xC2\xA0 break \xE2\x80\x8F mark",
         false},  // NBSP and RLM are not controls
        {"bad \xFF\xC3 bytes", false},
        {std::string("cut\0here", 8), true},
        {"tab\t", true},
        {"\nat the start", true},
        {"del\x7F", true},
        {"c1 \xC2\x85", true},
        {"c1 \xC2\x9F", true},
        {"\xC2\xA0\xC2\x7F", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(escape_control_characters(c.text));
        EXPECT_EQ(has_control_character(c.text), c.control);
    }
}

TEST(Utf8Prefix, never_ends_inside_a_character) {
    // Byte offsets: a 0, b 1, shin 2 to 3, emoji 4 to 7, size 8. A limit of 7 falls inside the
    // emoji, so the cut moves back to 4.
    const std::string text = "ab\xD7\xA9\xF0\x9F\x98\x80";  // a b shin, then a four-byte emoji
    EXPECT_EQ(utf8_prefix(text, 100), text);
    EXPECT_EQ(utf8_prefix(text, 2), "ab");
    EXPECT_EQ(utf8_prefix(text, 3), "ab");
    EXPECT_EQ(utf8_prefix(text, 4), "ab\xD7\xA9");
    EXPECT_EQ(utf8_prefix(text, 7), "ab\xD7\xA9");
    EXPECT_EQ(utf8_prefix(text, 8), text);
    EXPECT_EQ(utf8_prefix("\xFF\xFF\xFF", 2), "\xFF\xFF");  // bad bytes are cut anywhere
    EXPECT_EQ(utf8_char_start(text, 6), 4u);
    EXPECT_EQ(utf8_char_start(text, 4), 4u);
    // An offset past the end is clamped to the size.
    EXPECT_EQ(utf8_char_start(text, 99), text.size());
}

}  // namespace
}  // namespace merovan
