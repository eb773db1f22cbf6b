#include "panels/board_overlays.hpp"

#include <cmath>
#include <cstdio>
#include <limits>

namespace merovan {
namespace {

std::string two_digits(std::int64_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "%02lld", static_cast<long long>(value < 0 ? 0 : value));
    return text;
}

}  // namespace

std::uint8_t background_alpha(float opacity) {
    const float clamped = std::fmin(std::fmax(opacity, 0.0F), 1.0F);  // NaN becomes 0
    return static_cast<std::uint8_t>(clamped * 255.0F);
}

Colour alert_flash_colour(double seconds, float rate_hz) {
    const double rate = std::fmax(static_cast<double>(rate_hz), 0.2);
    // The parity of trunc(t x rate) without converting to an integer type, which a huge product
    // would overflow; a product too large to hold fractions is even.
    const double n = std::trunc(seconds * rate);
    const bool odd = std::fabs(std::fmod(n, 2.0)) == 1.0;
    return odd ? unmultiplied(255, 255, 255, 35) : unmultiplied(220, 0, 0, 55);
}

double seconds_to_next_flash(double seconds, float rate_hz) {
    const double rate = std::fmax(static_cast<double>(rate_hz), 0.2);
    const double n = std::trunc(seconds * rate);
    const double next = (n + 1.0) / rate;
    // Where t x rate no longer holds fractions, n + 1 is n itself: the colour stays as it is.
    if (!(next > seconds) || !std::isfinite(next)) return std::numeric_limits<double>::infinity();
    return next - seconds;
}

std::string countdown_text(std::int64_t seconds_left, DisplayLanguage language) {
    const std::string clock = two_digits(seconds_left / 60) + ":" + two_digits(seconds_left % 60);
    if (language == DisplayLanguage::english) return "Sof Zman Krias Shema in " + clock;
    return "סוף זמן ק\"ש בעוד " + clock;
}

std::optional<std::string> test_badge_text(std::int32_t day_offset,
                                           std::optional<std::chrono::nanoseconds> time_override) {
    if (day_offset == 0 && !time_override) return std::nullopt;
    std::string text = "TEST:";
    if (day_offset > 0) text += " +" + std::to_string(day_offset) + "d";
    if (day_offset < 0) text += " " + std::to_string(day_offset) + "d";
    if (time_override) {
        const auto whole = std::chrono::floor<std::chrono::seconds>(*time_override).count();
        text += " " + two_digits(whole / 3600) + ":" + two_digits(whole / 60 % 60) + ":" + two_digits(whole % 60);
    }
    return text;
}

}  // namespace merovan
