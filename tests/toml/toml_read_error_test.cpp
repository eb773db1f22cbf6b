/*
 * Checks the text shown for a TOML read error: a heading with line and column, the quoted source
 * line, carets under the faulty bytes, then the message. An error starts with a message and
 * perhaps a byte span; quote_line picks the line out of the source text, and display then formats
 * what is stored. The order matters, because without a quoted line display gives the message
 * alone. Expected displays are written out in full, so spacing counts.
 */
#include "toml/toml_read_error.hpp"

#include "common/utf8.hpp"
#include "toml/toml_document.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace merovan {
namespace {

std::string eleven_lines() {
    std::string text;
    for (int i = 1; i <= 11; ++i) text += "key" + std::to_string(i) + " = " + std::to_string(i) + "\n";
    return text;
}

// The span is a half-open range of byte offsets into the text, so the text must be the one the
// offsets were counted in.
std::string displayed(std::string message, ByteSpan span, std::string_view text) {
    TomlReadError error{std::move(message), span, std::nullopt};
    error.quote_line(text);
    return error.display();
}

TEST(TomlReadError, display_quotes_the_line_and_marks_the_span) {
    const std::string twelve = eleven_lines();
    struct Case {
        std::string name;
        std::string input;
        ByteSpan span;
        std::string expected;
    };
    // Columns and caret positions count characters, while the number of carets counts bytes. In
    // the second case the four Hebrew letters take 8 bytes, so "tru" starts at byte 13 but at
    // column 10. A span over those letters gets 8 carets for 4 characters. In the case that runs
    // into the next line, bytes 4 to 15 are cut to the 9 bytes of the first line, which leaves 5
    // carets.
    const std::vector<Case> cases = {
        {"line 12, column 7, 3 bytes",
         twelve + "abcdefghi = 1\n",
         {twelve.size() + 6, twelve.size() + 9},
         "TOML parse error at line 12, column 7\n"
         "   |\n"
         "12 | abcdefghi = 1\n"
         "   |       ^^^\n"
         "the message\n"},
        {"the column counts characters, the carets bytes",
         "\"\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D\" = tru\n",
         {13, 16},
         "TOML parse error at line 1, column 10\n"
         "  |\n"
         "1 | \"\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D\" = tru\n"
         "  |          ^^^\n"
         "the message\n"},
        {"a span over multi-byte characters",
         "\"\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D\" = tru\n",
         {1, 9},
         "TOML parse error at line 1, column 2\n"
         "  |\n"
         "1 | \"\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D\" = tru\n"
         "  |  ^^^^^^^^\n"
         "the message\n"},
        {"carets stop at the end of the line",
         "a = \"open\nnext\n",
         {4, 15},
         "TOML parse error at line 1, column 5\n"
         "  |\n"
         "1 | a = \"open\n"
         "  |     ^^^^^\n"
         "the message\n"},
        {"an empty span at the line break has one caret",
         "a = \nb = 1\n",
         {4, 4},
         "TOML parse error at line 1, column 5\n"
         "  |\n"
         "1 | a = \n"
         "  |     ^\n"
         "the message\n"},
        {"the end of a text without a final line break",
         "a = 1\nb =",
         {9, 9},
         "TOML parse error at line 2, column 4\n"
         "  |\n"
         "2 | b =\n"
         "  |    ^\n"
         "the message\n"},
        {"a CRLF file shows no CR",
         "a = 1\r\nb = x\r\n",
         {11, 12},
         "TOML parse error at line 2, column 5\n"
         "  |\n"
         "2 | b = x\n"
         "  |     ^\n"
         "the message\n"},
        {"the first line of a one-line text",
         "x",
         {0, 1},
         "TOML parse error at line 1, column 1\n"
         "  |\n"
         "1 | x\n"
         "  | ^\n"
         "the message\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(displayed("the message", c.span, c.input), c.expected);
    }
}

// Both halves are needed for a quotation: the first error has no span for quote_line to work from,
// and the second has a span but no line was quoted for it. The message gains a final line break
// either way.
TEST(TomlReadError, display_without_a_span_or_a_quoted_line_is_the_message) {
    TomlReadError error{"integer number overflowed", std::nullopt, std::nullopt};
    error.quote_line("a = 1\n");
    EXPECT_EQ(error.display(), "integer number overflowed\n");
    EXPECT_EQ((TomlReadError{"integer number overflowed", ByteSpan{0, 1}, std::nullopt}).display(),
              "integer number overflowed\n");
}

TEST(TomlReadError, a_span_past_the_text_points_at_its_end) {
    EXPECT_EQ(displayed("m", ByteSpan{50, 60}, "a = 1\n"),
              "TOML parse error at line 2, column 1\n  |\n2 | \n  | ^\nm\n");
    EXPECT_EQ(displayed("m", ByteSpan{0, 1}, ""), "TOML parse error at line 1, column 1\n  |\n1 | \n  | ^\nm\n");
}

TEST(TomlReadError, a_long_line_is_quoted_in_part_around_the_span) {
    // One line of 50 MB: the display quotes a few hundred bytes of it, cut at character boundaries.
    std::string text = "a = \"" + std::string(25'000'000, 'x');
    // Two-byte characters stand right before the fault, so the cut on that side falls among them
    // and could split one if it were made at any byte.
    for (int i = 0; i < 2'000'000; ++i) text += "\xD7\xA9";
    text += "\\q" + std::string(21'000'000, 'y') + "\"\n";
    const std::size_t fault = text.find("\\q");
    // The span covers the backslash and the letter after it, hence two carets in the display.
    TomlReadError error{"invalid escape sequence `\\q`", ByteSpan{fault, fault + 2}, std::nullopt};
    error.quote_line(text);
    ASSERT_TRUE(error.quoted.has_value());
    EXPECT_LE(error.quoted->text.size(), max_quoted_line_bytes);
    EXPECT_TRUE(error.quoted->cut_before && error.quoted->cut_after);
    const std::string shown = error.display();
    EXPECT_LT(shown.size(), 700u);
    // Half a character left at the cut would make the display invalid UTF-8.
    EXPECT_TRUE(is_valid_utf8(shown));
    std::string shins;
    for (int i = 0; i < 40; ++i) shins += "\xD7\xA9";
    // The column is that of the whole line: 5 + 25,000,000 + 2,000,000 characters come before the
    // fault. The quotation keeps 40 characters (80 bytes) before it and the 2 bytes of the fault,
    // which leaves the limit less 82 for the text after. The carets are indented by 44: one blank,
    // three dots and 40 characters.
    EXPECT_EQ(shown,
              "TOML parse error at line 1, column 27000006\n"
              "  |\n"
              "1 | ..." +
                  shins + "\\q" + std::string(max_quoted_line_bytes - 82, 'y') +
                  "...\n"
                  "  |" +
                  std::string(44, ' ') +
                  "^^\n"
                  "invalid escape sequence `\\q`\n");
}

// An escape is wider than the character it replaces, so caret positions follow the escaped line
// while the column still counts the original characters. The span on the escape character gets 4
// carets, the width of \x1B. The equals sign at byte 22 moves right by 3 + 3 + 1 places for the
// three escapes before it; with the blank after the bar that makes 30.
TEST(TomlReadError, control_characters_of_the_line_are_escaped_and_the_carets_stay_under_the_span) {
    const std::string text = "title = \"\x1B]0;x\x07\" ok\tx = 1\n";
    EXPECT_EQ(displayed("m", ByteSpan{9, 10}, text),
              "TOML parse error at line 1, column 10\n"
              "  |\n"
              "1 | title = \"\\x1B]0;x\\x07\" ok\\tx = 1\n"
              "  |          ^^^^\n"
              "m\n");
    EXPECT_EQ(displayed("m", ByteSpan{22, 23}, text),
              "TOML parse error at line 1, column 23\n"
              "  |\n"
              "1 | title = \"\\x1B]0;x\\x07\" ok\\tx = 1\n"
              "  |" +
                  std::string(30, ' ') +
                  "^\n"
                  "m\n");
}

// The path a real error takes: the parser supplies message and span, and quote_line gets the same
// text that was parsed. The fault is the second b, at byte 12: 4 bytes for the first line, 6 for
// the second and 2 blanks.
TEST(TomlReadError, a_parse_failure_displays_at_its_fault) {
    const std::string text = "[a]\nb = 1\n  b = 2\n";
    auto document = toml::parse_document(text);
    ASSERT_FALSE(document.has_value());
    TomlReadError error = document.error();
    error.quote_line(text);
    EXPECT_EQ(error.display(),
              "TOML parse error at line 3, column 3\n"
              "  |\n"
              "3 |   b = 2\n"
              "  |   ^\n"
              "duplicate key `b`\n");
}

}  // namespace
}  // namespace merovan
