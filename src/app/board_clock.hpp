#pragma once
// The board clock: the one instant a frame shows (the effective instant), and test mode, which
// moves it by whole days and may replace its time of day.
//
//   offset  override   effective instant
//   0       none       now
//   n       none       now + n x 86,400 s (exact seconds, whatever the zone's clock does)
//   n       t          date of now in the board zone + n days, at wall time t, resolved in that zone
//
// With an override the instant stands still until the zone's date, the offset or the override
// changes, so the board content is not rebuilt meanwhile.

#include "app/frame_input.hpp"
#include "zmanim/local_time.hpp"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace merovan {

/// A local time of day: time since local midnight, 0 up to (not including) 24 hours.
using TimeOfDay = std::chrono::nanoseconds;

/// Test-mode settings; never saved, lost when the program ends. Test mode is active exactly when
/// the offset is not 0 or an override is present.
struct TestMode {
    std::int32_t test_day_offset = 0;        // whole days added to the date; 0 = today
    std::optional<TimeOfDay> time_override;  // replaces the time of day when present
    std::string time_override_text;          // what the owner typed into the override box

    bool active() const { return test_day_offset != 0 || time_override.has_value(); }
};

/// The effective instant for the frame whose clock read `now`. `zone` is the board zone
/// (nullptr: UTC); it is used only with an override. Day counts that would leave the range of
/// an Instant (about the years 1678 to 2262) are held at its edge. Never throws.
Instant effective_instant(Instant now, std::int32_t test_day_offset, std::optional<TimeOfDay> time_override,
                          const date::time_zone* zone);

/// The instant at which `zone` (nullptr: UTC) shows the wall-clock time `local_wall` (time since
/// 1970-01-01 00:00 of the local clock). A time shown twice gives the earlier instant; a time in a
/// gap moves on by one hour; when that hour is a gap too, the wall time is read as UTC.
Instant resolve_local_time(std::chrono::nanoseconds local_wall, const date::time_zone* zone);

/// Whole seconds since 1970-01-01 00:00:00 UTC, the fraction dropped (rounded towards the past).
std::int64_t whole_second(Instant instant);

/// `offset + step`, held at the limits of a 32-bit signed integer instead of wrapping.
std::int32_t step_day_offset(std::int32_t offset, std::int32_t step);

/// The board clock feature: test mode and the effective instant of the current frame.
class BoardClock {
public:
    /// The effective instant of the frame whose system clock read `now`; `timezone` is the
    /// configured board zone name (looked up only when an override needs it).
    Instant update(Instant now, const std::optional<std::string>& timezone);

    /// One press of a day key: Page Up and Page Down step the day offset, Home sets it to today
    /// (the override stays); any other key changes nothing. Each press of a frame comes in turn, so
    /// three quick presses move three days.
    void handle_key(BoardKey key);

    /// Moves the day offset by `days`, held at the limits.
    void step_day(std::int32_t days);
    /// Sets the day offset.
    void set_day_offset(std::int32_t days);
    /// Replaces the time of day (nothing: the real time of day) and keeps the text the owner typed.
    void set_time_override(std::optional<TimeOfDay> time_of_day, std::string text = {});
    /// Leaves test mode: today at the real time.
    void reset();

    const TestMode& test_mode() const { return test_mode_; }
    /// The effective instant of the last frame (none before the first frame).
    std::optional<Instant> effective() const { return effective_; }

private:
    TestMode test_mode_;
    std::optional<Instant> effective_;
};

}  // namespace merovan
