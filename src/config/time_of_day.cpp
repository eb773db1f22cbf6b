/*
 * Turns an hour-and-minute text into minutes since midnight: one entry point trims first, then
 * both split at the first colon and read each side as a short digit field.
 */
#include "config/time_of_day.hpp"

#include "common/white_space.hpp"

namespace merovan {

namespace {

bool is_ascii_digit(char c) { return c >= '0' && c <= '9'; }

/// One or two digits as a number; nothing else.
std::optional<int> read_field(std::string_view digits) {
    // An empty side, as in ":30", fails here, and the two-digit cap keeps the value at 99 or less.
    if (digits.empty() || digits.size() > 2) return std::nullopt;
    int value = 0;
    for (char c : digits) {
        if (!is_ascii_digit(c)) return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

std::optional<std::chrono::minutes> parse_hh_mm_untrimmed(std::string_view text) {
    const auto colon = text.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const auto hour = read_field(text.substr(0, colon));
    // A second colon stays in this part: "07:00:00" leaves "00:00", which is too long.
    const auto minute = read_field(text.substr(colon + 1));
    if (!hour || !minute || *hour > 23 || *minute > 59) return std::nullopt;
    return std::chrono::hours{*hour} + std::chrono::minutes{*minute};
}

std::optional<std::chrono::minutes> parse_hh_mm(std::string_view text) { return parse_hh_mm_untrimmed(trim(text)); }

}  // namespace merovan
