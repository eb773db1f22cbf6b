/*
 * Converts between 24-hour time text and the 12-hour picker values, and decides when the raw text
 * is shown and when it is replaced.
 */
#include "owner_center/hhmm_field_model.hpp"

#include "config/time_of_day.hpp"

#include <algorithm>
#include <array>
#include <cstdio>

namespace merovan {

std::optional<Clock12> read_clock12(std::string_view text) {
    const auto minutes = parse_hh_mm(text);
    if (!minutes) return std::nullopt;
    const int hour = static_cast<int>(minutes->count() / 60);
    const int minute = static_cast<int>(minutes->count() % 60);
    // "00:15" has hour 0 and becomes 12:15 AM; "13:05" becomes 1:05 PM.
    return Clock12{hour % 12 == 0 ? 12 : hour % 12, minute, hour >= 12};
}

std::string clock12_text(const Clock12& clock) {
    const int hour = (std::clamp(clock.hour12, 1, 12) % 12) + (clock.pm ? 12 : 0);
    std::array<char, 8> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "%02d:%02d", hour, std::clamp(clock.minute, 0, 59));
    return buffer.data();
}

bool hhmm_shows_text(std::string_view text, bool text_field_active) {
    return text_field_active || !read_clock12(text).has_value();
}

void update_hhmm_text(std::string& text, const Clock12& shown, const Clock12& picked) {
    // Without this comparison, merely showing "8:05" would turn it into "08:05".
    if (picked != shown) text = clock12_text(picked);
}

}  // namespace merovan
