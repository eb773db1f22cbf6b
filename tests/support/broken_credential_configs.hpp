#pragma once
// Broken configuration texts of every shape that once showed the credential (board_token) in an
// error, built around a given token: for the tests that no error display shows it.

#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace merovan::testing {

/// One shape: a broken configuration text around `token`, its details drawn from `random`.
using BrokenShape = std::function<std::string(const std::string& token, std::mt19937& random)>;

namespace detail {

inline std::string pick(std::mt19937& random, const std::vector<std::string>& choices) {
    return choices[std::uniform_int_distribution<std::size_t>(0, choices.size() - 1)(random)];
}

inline std::string any_prefix(std::mt19937& random) {
    return pick(random, {"", "# the board\n", "window_title = \"Beis Midrash\"\n\n", "location = { latitude = 40.0 }\n",
                         "\xEF\xBB\xBF", "ticker_text = '''\nline\n'''\n"});
}

inline std::string any_fault(std::mt19937& random) {
    return pick(random, {" x", " = 1", " \"", ", ]", " \x1B[2J", " # \x01"});
}

}  // namespace detail

/// Every shape, in a fixed order.
inline std::vector<BrokenShape> broken_credential_shapes() {
    using namespace detail;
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
        // The separator mistyped, in a table, as a dotted key or in an inline table.
        [](const std::string& t, std::mt19937& r) {
            const std::string separator = pick(r, {" : ", " ", " == ", ":", "\t=:", " =  = "});
            const std::string quote = pick(r, {"\"", "'"});
            const std::string value = quote + t + quote;
            return any_prefix(r) + pick(r, {"[remote_management]\nboard_token" + separator + value + "\n",
                                            "remote_management.board_token" + separator + value + any_fault(r) + "\n",
                                            "remote_management = { board_token" + separator + value + " }\n"});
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

/// A credential-like text of 12 to 48 bytes.
inline std::string random_token(std::mt19937& random) {
    static constexpr std::string_view alphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_.~+/=";
    std::string token = "T";  // tokens never start with a character that would end a bare value
    const std::size_t length = std::uniform_int_distribution<std::size_t>(12, 48)(random);
    while (token.size() < length)
        token += alphabet[std::uniform_int_distribution<std::size_t>(0, alphabet.size() - 1)(random)];
    return token;
}

}  // namespace merovan::testing
