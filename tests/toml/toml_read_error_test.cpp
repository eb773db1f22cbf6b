#include "toml/toml_document.hpp"
#include "toml/toml_read_error.hpp"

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

TEST(TomlReadError, display_quotes_the_line_and_marks_the_span) {
    const std::string twelve = eleven_lines();
    struct Case {
        std::string name;
        std::string input;
        ByteSpan span;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"line 12, column 7, 3 bytes", twelve + "abcdefghi = 1\n", {twelve.size() + 6, twelve.size() + 9},
         "TOML parse error at line 12, column 7\n"
         "   |\n"
         "12 | abcdefghi = 1\n"
         "   |       ^^^\n"
         "the message\n"},
        {"the column counts characters, the carets bytes", "\"\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D\" = tru\n", {13, 16},
         "TOML parse error at line 1, column 10\n"
         "  |\n"
         "1 | \"\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D\" = tru\n"
         "  |          ^^^\n"
         "the message\n"},
        {"a span over multi-byte characters", "\"\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D\" = tru\n", {1, 9},
         "TOML parse error at line 1, column 2\n"
         "  |\n"
         "1 | \"\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D\" = tru\n"
         "  |  ^^^^^^^^\n"
         "the message\n"},
        {"carets stop at the end of the line", "a = \"open\nnext\n", {4, 15},
         "TOML parse error at line 1, column 5\n"
         "  |\n"
         "1 | a = \"open\n"
         "  |     ^^^^^\n"
         "the message\n"},
        {"an empty span at the line break has one caret", "a = \nb = 1\n", {4, 4},
         "TOML parse error at line 1, column 5\n"
         "  |\n"
         "1 | a = \n"
         "  |     ^\n"
         "the message\n"},
        {"the end of a text without a final line break", "a = 1\nb =", {9, 9},
         "TOML parse error at line 2, column 4\n"
         "  |\n"
         "2 | b =\n"
         "  |    ^\n"
         "the message\n"},
        {"a CRLF file shows no CR", "a = 1\r\nb = x\r\n", {11, 12},
         "TOML parse error at line 2, column 5\n"
         "  |\n"
         "2 | b = x\n"
         "  |     ^\n"
         "the message\n"},
        {"the first line of a one-line text", "x", {0, 1},
         "TOML parse error at line 1, column 1\n"
         "  |\n"
         "1 | x\n"
         "  | ^\n"
         "the message\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TomlReadError error{"the message", c.span, c.input};
        EXPECT_EQ(error.display(), c.expected);
    }
}

TEST(TomlReadError, display_without_a_span_or_input_is_the_message) {
    EXPECT_EQ((TomlReadError{"integer number overflowed", std::nullopt, "a = 1\n"}).display(),
              "integer number overflowed\n");
    EXPECT_EQ((TomlReadError{"integer number overflowed", ByteSpan{0, 1}, ""}).display(),
              "integer number overflowed\n");
}

TEST(TomlReadError, a_span_past_the_text_points_at_its_end) {
    const TomlReadError error{"m", ByteSpan{50, 60}, "a = 1\n"};
    EXPECT_EQ(error.display(), "TOML parse error at line 2, column 1\n  |\n2 | \n  | ^\nm\n");
}

TEST(TomlReadError, a_parse_failure_displays_at_its_fault) {
    const std::string text = "[a]\nb = 1\n  b = 2\n";
    auto document = toml::parse_document(text);
    ASSERT_FALSE(document.has_value());
    TomlReadError error = document.error();
    error.input = text;
    EXPECT_EQ(error.display(),
              "TOML parse error at line 3, column 3\n"
              "  |\n"
              "3 |   b = 2\n"
              "  |   ^\n"
              "duplicate key `b`\n");
}

}  // namespace
}  // namespace merovan
