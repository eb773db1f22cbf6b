#pragma once
// What lies under and over the board's rows: the background picture's opacity, the latest-Shema
// alert flash, and the texts of the countdown and the test badge.
//
// The flash, while the alert runs and is enabled: with t the GUI clock in seconds and
// n = trunc(t x max(rate, 0.2)), an odd n fills the board area with white at alpha 35, an even n
// with (220, 0, 0) at alpha 55, both unmultiplied. The colour changes every 1 / max(rate, 0.2)
// seconds (every half second at the default 2.0): red for the first interval after the clock's zero.

#include "common/language.hpp"
#include "render/colour.hpp"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace merovan {

/// The background picture's alpha: trunc(clamp(opacity, 0, 1) x 255); NaN counts as 0.
std::uint8_t background_alpha(float opacity);

/// The flash colour at GUI time `seconds` for a flash rate (NaN or below 0.2 counts as 0.2).
Colour alert_flash_colour(double seconds, float rate_hz);

/// Seconds from GUI time `seconds` until the flash colour next changes (infinity once the clock is
/// too large for the flash to change at all).
double seconds_to_next_flash(double seconds, float rate_hz);

/// "Sof Zman Krias Shema in MM:SS" (English) or the Hebrew form, unshaped; minutes are not wrapped
/// at 60 and each field is at least two digits, negative ones shown as 00.
std::string countdown_text(std::int64_t seconds_left, DisplayLanguage language);

/// "TEST: " and the parts "+3d" / "-2d" (a day offset that is not 0) and "HH:MM:SS" (a time
/// override, fractions of a second dropped), joined by one blank; nothing when neither is active.
std::optional<std::string> test_badge_text(std::int32_t day_offset,
                                           std::optional<std::chrono::nanoseconds> time_override);

}  // namespace merovan
