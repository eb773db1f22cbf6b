#include "config/time_of_day.hpp"

#include "common/white_space.hpp"

namespace merovan {
namespace {

// One or two ASCII digits at the front of `text`; advances past them.
std::optional<int> take_number(std::string_view& text) {
    int value = 0;
    std::size_t digits = 0;
    while (digits < text.size() && digits < 2 && text[digits] >= '0' && text[digits] <= '9') {
        value = value * 10 + (text[digits] - '0');
        ++digits;
    }
    if (digits == 0) return std::nullopt;
    text.remove_prefix(digits);
    return value;
}

}  // namespace

std::optional<int> parse_hh_mm(std::string_view text) {
    text = trim(text);
    const auto hour = take_number(text);
    if (!hour || *hour > 23 || text.empty() || text.front() != ':') return std::nullopt;
    text.remove_prefix(1);
    const auto minute = take_number(text);
    if (!minute || *minute > 59 || !text.empty()) return std::nullopt;
    return *hour * 60 + *minute;
}

}  // namespace merovan
