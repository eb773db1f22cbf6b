#pragma once
// The testing controls: they move the board's clock for as long as the program runs (never saved)
// by a day offset and a time-of-day override, including a jump to two minutes before the latest
// time for the morning Shema, so that the countdown, the flash and the beeps can be tried.
//
//   button     override                               text field          message
//   --------   ------------------------------------   -----------------   ---------------------------------
//   Apply      the typed time (HH:MM:SS or HH:MM)      kept as typed       "Time override set: 07:05:00"
//              unchanged when it does not read         kept                "Invalid time. Use HH:MM or ..."
//   Clear      none                                   emptied             "Time override cleared."
//   Now        the board zone's time of day now       HH:MM:SS            "Time override set to now."
//   SZK -2m    latest Shema - 120 s, whole seconds,   HH:MM:SS            "Jumped to 2 minutes before ..."
//              not before 00:00:00

#include "zmanim/local_time.hpp"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace date {
class time_zone;
}

namespace merovan {

inline constexpr std::string_view testing_intro =
    "These controls affect the current session only. Use them to test alerts without changing the device clock.";
inline constexpr std::string_view testing_zone_note =
    "Note: time override uses the currently-applied timezone; save & apply to change timezone settings.";
inline constexpr std::string_view day_offset_label = "Day offset (days):";
inline constexpr std::string_view time_override_label = "Time override (local):";
inline constexpr std::string_view time_override_hint = "HH:MM or HH:MM:SS";

/// The day offset field's range, in days either way.
inline constexpr std::int32_t day_offset_limit = 4000;

/// The board's test mode as the testing controls edit it.
struct TestingSettings {
    std::int32_t test_day_offset = 0;                       // whole days added to the board's date
    std::optional<std::chrono::nanoseconds> time_override;  // replaces the time of day (since local midnight)
    std::string time_override_text;                         // what the owner typed

    bool operator==(const TestingSettings&) const = default;
};

/// A time of day as two-digit hours, minutes and seconds joined by ":" (fractions dropped).
std::string hh_mm_ss_text(std::chrono::nanoseconds time_of_day);

/// A typed override: trimmed, then "H:M:S" or "H:M" with one or two digits each (hours 0..23,
/// minutes and seconds 0..59) and nothing else.
std::optional<std::chrono::nanoseconds> parse_override_text(std::string_view text);

/// Apply: the typed time becomes the override.
void apply_time_override(TestingSettings& settings, std::optional<std::string>& message);

/// Clear: no override, an empty field.
void clear_time_override(TestingSettings& settings, std::optional<std::string>& message);

/// Now: the time of day of `now` in the board zone (`board_zone`, nullptr for UTC), the zone the
/// override is read in.
void set_override_to_now(TestingSettings& settings, std::optional<std::string>& message, Instant now,
                         const date::time_zone* board_zone);

/// SZK -2m: two minutes before the latest time for the morning Shema.
void jump_before_latest_shema(TestingSettings& settings, std::optional<std::string>& message,
                              std::chrono::nanoseconds latest_shema);

/// Pulls an offset outside the field's range to the nearest bound, as drawing the field does;
/// true when it changed.
bool clamp_day_offset_on_show(std::int32_t& test_day_offset);

}  // namespace merovan
