/*
 * Turns an RFC 3339 date and time into UTC seconds, or nothing when the text does not fit. One
 * position moves from left to right through the helpers, each of which checks the bounds before it
 * reads; ranges of the date and time are checked once the whole text has been consumed.
 */
#include "net/rfc3339.hpp"

namespace merovan {

namespace {

// Reads exactly `width` ASCII digits at `pos`.
std::optional<int> digits(std::string_view text, std::size_t& pos, std::size_t width) {
    // Needs pos to be at most the text's size, or the subtraction would wrap. pos moves only on
    // success.
    if (text.size() - pos < width) return std::nullopt;
    int value = 0;
    for (std::size_t i = 0; i < width; ++i) {
        const char c = text[pos + i];
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    pos += width;
    return value;
}

bool expect(std::string_view text, std::size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

}  // namespace

std::optional<std::chrono::sys_seconds> parse_rfc3339(std::string_view text) {
    using namespace std::chrono;
    std::size_t pos = 0;
    const auto y = digits(text, pos, 4);
    if (!y || !expect(text, pos, '-')) return std::nullopt;
    const auto mo = digits(text, pos, 2);
    if (!mo || !expect(text, pos, '-')) return std::nullopt;
    const auto d = digits(text, pos, 2);
    if (!d || pos >= text.size()) return std::nullopt;
    const char separator = text[pos++];
    if (separator != 'T' && separator != 't' && separator != ' ') return std::nullopt;
    const auto h = digits(text, pos, 2);
    if (!h || !expect(text, pos, ':')) return std::nullopt;
    const auto mi = digits(text, pos, 2);
    if (!mi || !expect(text, pos, ':')) return std::nullopt;
    const auto s = digits(text, pos, 2);
    if (!s) return std::nullopt;
    if (pos < text.size() && text[pos] == '.') {
        // The fraction needs at least one digit and is then dropped, not rounded: 10.999 counts as
        // 10.
        ++pos;
        const std::size_t first = pos;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') ++pos;
        if (pos == first) return std::nullopt;
    }
    if (pos >= text.size()) return std::nullopt;
    int offset_minutes = 0;
    const char zone = text[pos++];
    if (zone == '+' || zone == '-') {
        const auto oh = digits(text, pos, 2);
        if (!oh || !expect(text, pos, ':')) return std::nullopt;
        const auto om = digits(text, pos, 2);
        if (!om || *oh > 23 || *om > 59) return std::nullopt;
        // "+05:30" gives 330 and "-05:30" gives -330. The offset is subtracted at the end, so
        // 2024-01-01T00:00:00+05:30 becomes 2023-12-31T18:30:00 UTC.
        offset_minutes = (*oh * 60 + *om) * (zone == '-' ? -1 : 1);
    } else if (zone != 'Z' && zone != 'z') {
        return std::nullopt;
    }
    if (pos != text.size()) return std::nullopt;

    const year_month_day date{year{*y}, month{static_cast<unsigned>(*mo)}, day{static_cast<unsigned>(*d)}};
    // ok() also refuses days the month lacks, such as 30 February.
    if (!date.ok() || *h > 23 || *mi > 59 || *s > 60) return std::nullopt;
    // System time has no leap seconds, so second 60 shares the value of second 59. It is accepted
    // in any minute.
    const int second_of_minute = *s == 60 ? 59 : *s;
    return sys_days{date} + hours{*h} + minutes{*mi} + seconds{second_of_minute} - minutes{offset_minutes};
}

}  // namespace merovan
