#include "config/credential_mask.hpp"

#include "config/config_file.hpp"
#include "config/config_reader.hpp"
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
    auto config = parse_config(text);
    EXPECT_FALSE(config.has_value()) << text;
    return config ? std::string() : config.error().text();
}

// The same error shown without masking, to compare the layout with.
std::string unmasked_display(std::string_view text) {
    auto config = parse_app_config_toml(text);
    return config ? std::string() : config.error().display();
}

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

constexpr std::string_view secret = "tok-3f9a-SECRET-77";

TEST(CredentialMask, the_five_shapes_that_reached_the_display_are_masked_exactly) {
    struct Case {
        std::string name;
        std::string text;
        std::string expected;
    };
    const std::string s(secret);
    const std::string stars(secret.size(), '*');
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
    std::vector<ByteSpan> found = find_credential_values(text);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(text.substr(found[0].start, found[0].end - found[0].start), "t");
}

// Broken configurations of every shape that once showed the credential, built around a token.
using Shape = std::function<std::string(const std::string& token, std::mt19937& random)>;

std::string pick(std::mt19937& random, const std::vector<std::string>& choices) {
    return choices[std::uniform_int_distribution<std::size_t>(0, choices.size() - 1)(random)];
}

std::string any_prefix(std::mt19937& random) {
    return pick(random, {"", "# the board\n", "window_title = \"Beis Midrash\"\n\n", "location = { latitude = 40.0 }\n",
                         "\xEF\xBB\xBF", "ticker_text = '''\nline\n'''\n"});
}

std::string any_fault(std::mt19937& random) {
    return pick(random, {" x", " = 1", " \"", ", ]", " \x1B[2J", " # \x01"});
}

std::vector<Shape> broken_shapes() {
    const std::string array_head = "true, \"https://merovan.example\", \"Main\", \"b1\"";
    return {
        // A multi-line basic string with a bad escape before, in or after the token.
        [](const std::string& t, std::mt19937& r) {
            const std::string escape = pick(r, {"\\q", "\\u12", "\\UFFFFFFFF", "\\\x01"});
            return any_prefix(r) + "[remote_management]\nboard_token = \"\"\"" +
                   pick(r, {"\n" + t + escape, escape + t, t.substr(0, 5) + "\n" + t + escape + "\nmore"}) + "\"\"\"\n";
        },
        // A multi-line literal string with a control character.
        [](const std::string& t, std::mt19937& r) {
            return any_prefix(r) + "[remote_management]\nboard_token = '''" +
                   pick(r, {"\n" + t + "\x01", "\x7F" + t, t + "\r\n\x1B"}) + "'''\n";
        },
        // The key written another way, with junk after the value.
        [](const std::string& t, std::mt19937& r) {
            const std::string key = pick(r, {"\"board\\u005Ftoken\"", "'board_token'", "\"\\u0062oard_token\"",
                                             "\"board_\\U00000074oken\"", "board_token"});
            const std::string quote = pick(r, {"\"", "'"});
            return any_prefix(r) + pick(r, {"[remote_management]\n" + key, "remote_management." + key}) + " = " +
                   quote + t + quote + any_fault(r) + "\n";
        },
        // The array form with trailing junk.
        [array_head](const std::string& t, std::mt19937& r) {
            return any_prefix(r) + "remote_management = [" + array_head + ", \"" + t + "\", 0, 30, 60]" + any_fault(r) +
                   "\n";
        },
        // The array form over several lines, faulty on the token's line or later.
        [array_head](const std::string& t, std::mt19937& r) {
            return any_prefix(r) + "remote_management = [\n  " + array_head + ", # pairing\n  \"" + t + "\"" +
                   pick(r, {", 0, 30, 60x\n]\n", any_fault(r) + "\n, 0]\n", ",\n  0,\n  30, -1]\n", ",\n0 30\n]\n"});
        },
        // The token itself not quoted, or in a table that fails to read.
        [](const std::string& t, std::mt19937& r) {
            return any_prefix(r) + pick(r, {"remote_management = { board_token = " + t + " }\n",
                                            "[remote_management]\nboard_token = " + t + "\n",
                                            "remote_management = { board_token = \"" + t + "\", poll_seconds = -1 }\n",
                                            "[remote_management]\nboard_token = [\"" + t + "\"]\n"});
        },
    };
}

std::string random_token(std::mt19937& random) {
    static constexpr std::string_view alphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_.~+/=";
    std::string token = "T";  // tokens never start with a character that would end a bare value
    const std::size_t length = std::uniform_int_distribution<std::size_t>(12, 48)(random);
    while (token.size() < length)
        token += alphabet[std::uniform_int_distribution<std::size_t>(0, alphabet.size() - 1)(random)];
    return token;
}

TEST(CredentialMask, a_random_token_never_appears_in_any_output_of_a_broken_configuration) {
    std::mt19937 random(20260217);
    const std::vector<Shape> shapes = broken_shapes();
    TempDir dir;
    const fs::path path = dir / "config.toml";
    for (int round = 0; round < 60; ++round) {
        for (std::size_t shape = 0; shape < shapes.size(); ++shape) {
            const std::string token = random_token(random);
            const std::string text = shapes[shape](token, random);
            SCOPED_TRACE("shape " + std::to_string(shape) + ": " + text);

            const std::string shown = error_text(text);
            EXPECT_EQ(shown.find(token), std::string::npos) << shown;
            // Masking keeps the layout: the same lines, the caret where it was (a masked control character
            // is shown as one "*" rather than its escape, so the number of carets may differ).
            const std::vector<std::string> masked_lines = lines_of(shown);
            const std::vector<std::string> plain_lines = lines_of(unmasked_display(text));
            ASSERT_EQ(masked_lines.size(), plain_lines.size()) << shown;
            if (masked_lines.size() == 5) {
                EXPECT_EQ(masked_lines[3].find('^'), plain_lines[3].find('^'));
            }

            // Start-up and hot reload, with and without a last-known-good copy to fall back to.
            dir.write("config.toml", text);
            fs::remove(last_good_path(path));
            auto failed = load_config(path);
            ASSERT_FALSE(failed);
            EXPECT_EQ(failed.error().text().find(token), std::string::npos);
            dir.write("config.toml.last-good", "window_title = \"Good\"\n");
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
