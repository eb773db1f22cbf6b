/*
 * Feeds broken configuration texts to the parser and checks that the credential in board_token
 * comes out as asterisks while the rest of the error stays as it was. error_text gives the masked
 * text and unmasked_display the same error without masking, so the two can be compared line by
 * line. The fixed cases compare or search single messages; the last test puts random tokens into
 * shared broken shapes and follows them through parsing, loading, reloading and the log.
 */
#include "config/credential_mask.hpp"

#include "common/escaped_text.hpp"
#include "config/config_file.hpp"
#include "config/config_reader.hpp"
#include "support/broken_credential_configs.hpp"
#include "support/log_capture.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace merovan {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// The error text of a configuration text that does not load.
std::string error_text(std::string_view text) {
    // A text that loads would give an empty string here, and a search for the credential in it
    // would find nothing. This expectation keeps such a check from passing without having tested
    // anything.
    auto config = parse_config(text);
    EXPECT_FALSE(config.has_value()) << text;
    return config ? std::string() : config.error().text();
}

// The same error shown without masking, to compare the layout with.
std::string unmasked_display(std::string_view text) {
    auto config = parse_app_config_toml(text);
    return config ? std::string() : config.error().display();
}

// A final line feed adds no empty line: for "a\n" the next start is 2, which is the size, and the
// loop ends. An empty text gives no lines.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// It is 18 bytes long, and the column numbers and caret rows in the expected texts count on that.
// A credential of another length needs new numbers there.
constexpr std::string_view secret = "tok-3f9a-SECRET-77";

// The whole text is compared, since masking must replace the value byte for byte to keep columns
// and carets right. In the third case 22 columns come before the credential and it takes 18, so
// the closing quote is column 41 and the stray x column 43.
TEST(CredentialMask, the_five_shapes_that_reached_the_display_are_masked_exactly) {
    struct Case {
        std::string name;
        std::string text;
        std::string expected;
    };
    const std::string s(secret);
    const std::string stars(secret.size(), '*');
    // In the first two cases the faulty bytes lie inside the value, so they are masked too, and
    // the first message shows `**` instead of the escape. In the array cases no board_token key is
    // written, so the value can only be told by its place as the fifth element. Their caret rows
    // have one blank after the bar plus the columns before the error: 1 + 101 = 102 blanks for
    // column 102.
    const std::vector<Case> cases = {
        {"a multi-line basic string with a bad escape",
         "[remote_management]\nboard_token = \"\"\"\n" + s + "\\q\"\"\"\n",
         "TOML parse error at line 3, column 19\n"
         "  |\n"
         "3 | " +
             stars +
             "**\"\"\"\n"
             "  |                   ^^\n"
             "invalid escape sequence `**`\n"},
        {"a multi-line literal string with a control character",
         "[remote_management]\nboard_token = '''\n" + s + "\x01'''\n",
         "TOML parse error at line 3, column 19\n"
         "  |\n"
         "3 | " +
             stars +
             "*'''\n"
             "  |                   ^\n"
             "U+0001 is not allowed in a multi-line literal string\n"},
        {"the key written with an escape", "[remote_management]\n\"board\\u005Ftoken\" = \"" + s + "\" x\n",
         "TOML parse error at line 2, column 43\n"
         "  |\n"
         "2 | \"board\\u005Ftoken\" = \"" +
             stars +
             "\" x\n"
             "  |                                           ^\n"
             "expected a line break after a value, found `x`\n"},
        {"the array form with trailing junk",
         "remote_management = [true, \"https://merovan.example\", \"Main\", \"b1\", \"" + s + "\", 0, 30, 60] junk\n",
         "TOML parse error at line 1, column 102\n"
         "  |\n"
         "1 | remote_management = [true, \"https://merovan.example\", \"Main\", \"b1\", \"" +
             stars +
             "\", 0, 30, 60] junk\n"
             "  |" +
             std::string(102, ' ') +
             "^\n"
             "expected a line break after a value, found `j`\n"},
        {"the array form spread over lines",
         "remote_management = [\n  true, \"https://merovan.example\", \"Main\", \"b1\",\n  \"" + s +
             "\", 0, 30, 60x\n]\n",
         "TOML parse error at line 3, column 32\n"
         "  |\n"
         "3 |   \"" +
             stars +
             "\", 0, 30, 60x\n"
             "  |" +
             std::string(32, ' ') +
             "^^^\n"
             "invalid number `60x`\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(error_text(c.text), c.expected);
    }
}

// A separator mistyped: the scan finds the value behind any run of blanks, ":" and "=" (before, these
// three showed the credential; the doubled "=" masked the second "=" instead).
TEST(CredentialMask, the_value_behind_a_mistyped_separator_is_masked) {
    const std::string s(secret);
    const std::string stars(secret.size(), '*');
    struct Case {
        std::string written;  // the line as written, with {} for the credential
    };
    const Case cases[] = {
        {"board_token : \"{}\""}, {"board_token \"{}\""},       {"board_token == \"{}\""},
        {"board_token:'{}'"},     {"board_token = = '{}'"},     {"board_token\t:= \"{}\" # pasted"},
        {"board_token {}"},       {"\"board_token\" : \"{}\""}, {"board_token : \"\"\"{}\"\"\""},
    };
    for (const Case& c : cases) {
        // Each spelling is tried below a table header and as a dotted key at the top level.
        for (const bool dotted : {false, true}) {
            std::string line = c.written;
            line.replace(line.find("{}"), 2, s);
            const std::string text =
                dotted ? "remote_management." + line + "\n" : "[remote_management]\nboard_id = \"b1\"\n" + line + "\n";
            SCOPED_TRACE(text);
            const std::string shown = error_text(text);
            EXPECT_EQ(shown.find(s), std::string::npos) << shown;
            std::string masked_line = line;
            masked_line.replace(masked_line.find(s), s.size(), stars);
            // Only the value's bytes changed (the display shows a tab as "\t").
            EXPECT_NE(shown.find(escape_control_characters(masked_line)), std::string::npos) << shown;
        }
    }
}

// The repeated line is the one shown, so the masked value is the single byte x, drawn as one
// asterisk. The key has 11 characters, hence 11 carets.
TEST(CredentialMask, a_message_about_the_key_keeps_its_quotes_and_the_caret_stays_on_the_line) {
    const std::string text =
        "[remote_management]\nboard_token = \"" + std::string(secret) + "\"\nboard_token = \"x\"\n";
    EXPECT_EQ(error_text(text),
              "TOML parse error at line 3, column 1\n"
              "  |\n"
              "3 | board_token = \"*\"\n"
              "  | ^^^^^^^^^^^\n"
              "duplicate key `board_token`\n");
}

// The parser quotes the bare credential back in its message, so it has to be masked in two places.
// It starts at column 37 and gets one caret for each of its 18 bytes.
TEST(CredentialMask, a_value_written_without_quotes_is_masked_in_the_message_too) {
    const std::string text = "remote_management = { board_token = " + std::string(secret) + " }\n";
    const std::string stars(secret.size(), '*');
    EXPECT_EQ(error_text(text),
              "TOML parse error at line 1, column 37\n"
              "  |\n"
              "1 | remote_management = { board_token = " +
                  stars +
                  " }\n"
                  "  |                                     " +
                  std::string(secret.size(), '^') +
                  "\n"
                  "expected a value, found `" +
                  stars + "`\n");
}

TEST(CredentialMask, other_values_and_keys_stay_as_written) {
    // Only the credential's bytes change; a neighbour that merely looks like it does not.
    const std::string text =
        "[remote_management]\nboard_id = \"board_token\" # board_token\nboard_token = \"t\"\npoll_seconds = -1\n";
    // A span is a half-open byte range without the quotes, so end minus start is 1 here. The name
    // board_token used as a value or in a comment gives no span.
    std::vector<ByteSpan> found = find_credential_values(text);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(text.substr(found[0].start, found[0].end - found[0].start), "t");
}

TEST(CredentialMask, a_random_token_never_appears_in_any_output_of_a_broken_configuration) {
    // The fixed seed gives the same engine sequence in every run. Tokens and shapes draw from this
    // one engine, so what a round gets depends on the draws before it.
    std::mt19937 random(20260217);
    const std::vector<testing::BrokenShape> shapes = testing::broken_credential_shapes();
    TempDir dir;
    const fs::path path = dir / "config.toml";
    for (int round = 0; round < 60; ++round) {
        for (std::size_t shape = 0; shape < shapes.size(); ++shape) {
            const std::string token = testing::random_token(random);
            const std::string text = shapes[shape](token, random);
            SCOPED_TRACE("shape " + std::to_string(shape) + ": " + text);

            const std::string shown = error_text(text);
            EXPECT_EQ(shown.find(token), std::string::npos) << shown;
            // Masking keeps the layout: the same lines, the caret where it was (a masked control character
            // is shown as one "*" rather than its escape, so the number of carets may differ).
            const std::vector<std::string> masked_lines = lines_of(shown);
            const std::vector<std::string> plain_lines = lines_of(unmasked_display(text));
            ASSERT_EQ(masked_lines.size(), plain_lines.size()) << shown;
            // Five lines is the layout with a source excerpt: position, empty margin, source line,
            // carets, message. Index 3 is therefore the caret row; other layouts are compared by
            // line count only.
            if (masked_lines.size() == 5) {
                EXPECT_EQ(masked_lines[3].find('^'), plain_lines[3].find('^'));
            }

            // Start-up and hot reload, with and without a last-known-good copy to fall back to.
            dir.write("config.toml", text);
            // The previous pass left a last-good copy behind. With it load_config would succeed,
            // and the assertion that it fails would not hold.
            fs::remove(last_good_path(path));
            auto failed = load_config(path);
            ASSERT_FALSE(failed);
            EXPECT_EQ(failed.error().text().find(token), std::string::npos);
            dir.write("config.toml.last-good", "window_title = \"Good\"\n");
            // The capture starts after the failing load, so the two events counted below come from
            // the next load and the reload alone. Both succeed through the last-good copy although
            // config.toml is still broken.
            testing::LogCapture capture;
            ASSERT_TRUE(load_config(path));
            ASSERT_TRUE(reload_config(path));
            for (const auto& event : capture.events())
                EXPECT_EQ(event.message.find(token), std::string::npos) << event.message;
            EXPECT_EQ(capture.events().size(), 2u);
        }
    }
}

}  // namespace
}  // namespace merovan
