/*
 * Turns the real time into the instant the board shows, shifted by a test day and optionally
 * pinned to a time of day. BoardClock holds the test mode; its setters and keys only change that
 * record, and the next update computes the instant from it through effective_instant. With a time
 * override the work is done in local wall time and resolve_local_time maps the result back.
 * Seconds are clamped before they become nanoseconds, so extreme offsets do not overflow.
 */
#include "app/board_clock.hpp"

#include "common/time_zone.hpp"

#include <date/tz.h>

#include <algorithm>
#include <limits>

namespace merovan {
namespace {

using std::chrono::nanoseconds;
using std::chrono::seconds;
constexpr std::int64_t seconds_per_day = 86'400;

// Whole seconds an Instant can hold, less two days so that zone offsets and the one-hour gap
// step never overflow.
constexpr std::int64_t max_seconds = std::numeric_limits<std::int64_t>::max() / 1'000'000'000 - 2 * seconds_per_day;
constexpr std::int64_t min_seconds = -max_seconds;

std::int64_t clamp_seconds(std::int64_t value) { return std::clamp(value, min_seconds, max_seconds); }

Instant instant_from_seconds(std::int64_t whole, nanoseconds fraction) {
    return Instant(seconds(clamp_seconds(whole))) + fraction;
}

// Floor division, so that times before 1970 land on the day they belong to.
std::int64_t floor_div(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    // One second before 1970, -1 / 86,400 truncates to 0 with a remainder, so the result is
    // corrected to day -1. An exact -86,400 has no remainder and stays -1.
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// The local wall-clock time of `instant` in `zone` (nullptr: UTC), as time since the local epoch.
nanoseconds local_wall_of(Instant instant, const date::time_zone* zone) {
    if (zone == nullptr) return instant.time_since_epoch();
    return zone->to_local(instant).time_since_epoch();
}

// The earliest instant at which `zone` shows `wall`, or nothing when the wall time is in a gap.
std::optional<Instant> earliest_instant_showing(nanoseconds wall, const date::time_zone* zone) {
    const date::local_time<nanoseconds> local(wall);
    const date::local_info info = zone->get_info(local);
    switch (info.result) {
        case date::local_info::unique: return Instant(wall - info.first.offset);
        case date::local_info::ambiguous:
            // When clocks go back, 01:30 occurs twice: at offsets of -4 h and -5 h that is 05:30
            // and 06:30 UTC, and the earlier one is taken.
            return std::min(Instant(wall - info.first.offset), Instant(wall - info.second.offset));
        case date::local_info::nonexistent: return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

Instant resolve_local_time(nanoseconds local_wall, const date::time_zone* zone) {
    if (zone == nullptr) return Instant(local_wall);
    try {
        if (auto found = earliest_instant_showing(local_wall, zone)) return *found;
        // In a one-hour spring gap 02:30 does not exist, so 03:30 is looked up instead.
        if (auto later = earliest_instant_showing(local_wall + std::chrono::hours(1), zone)) return *later;
    } catch (const std::exception&) {
        // The zone's rules could not be read: fall through to reading the wall time as UTC.
    }
    // Also reached when the wall time plus one hour still lies in a gap.
    return Instant(local_wall);
}

Instant effective_instant(Instant now, std::int32_t test_day_offset, std::optional<TimeOfDay> time_override,
                          const date::time_zone* zone) {
    if (!time_override) {
        if (test_day_offset == 0) return now;
        const auto since_epoch = now.time_since_epoch();
        // Floor keeps the fraction between 0 and 1 s before 1970 too: -0.25 s splits into -1 s and
        // 0.75 s.
        const auto whole = std::chrono::floor<seconds>(since_epoch);
        return instant_from_seconds(whole.count() + std::int64_t{test_day_offset} * seconds_per_day,
                                    since_epoch - whole);
    }
    // With an override only the day still follows the real time; the time of day stands still.
    nanoseconds wall_now;
    try {
        wall_now = local_wall_of(now, zone);
    } catch (const std::exception&) {
        // An unreadable zone gives the UTC day, matching the fallback in resolve_local_time.
        wall_now = now.time_since_epoch();
    }
    const std::int64_t local_day =
        floor_div(std::chrono::floor<seconds>(wall_now).count(), seconds_per_day) + test_day_offset;
    // The largest day offset gives about 1.86e14 s, which fits 64 bits as seconds but not as
    // nanoseconds, so the clamp has to precede the conversion.
    const std::int64_t day_start = clamp_seconds(local_day * seconds_per_day);
    // Keeps the override inside the chosen local day: 24:00 becomes the last nanosecond before
    // midnight, not the next day.
    const TimeOfDay time_of_day =
        std::clamp(*time_override, TimeOfDay::zero(), TimeOfDay(std::chrono::hours(24)) - nanoseconds(1));
    return resolve_local_time(seconds(day_start) + time_of_day, zone);
}

std::int64_t whole_second(Instant instant) { return split_seconds(instant).whole.time_since_epoch().count(); }

std::int32_t step_day_offset(std::int32_t offset, std::int32_t step) {
    // Added in 64 bits and then clamped, so a step past either end of the 32-bit range stays at
    // that end and does not wrap.
    const std::int64_t sum = std::int64_t{offset} + step;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

Instant BoardClock::update(Instant now, const std::optional<std::string>& timezone) {
    // The zone is looked up only for a time override, the one case in which effective_instant uses
    // it.
    const date::time_zone* zone = test_mode_.time_override ? board_time_zone(timezone) : nullptr;
    const Instant effective = effective_instant(now, test_mode_.test_day_offset, test_mode_.time_override, zone);
    effective_ = effective;
    return effective;
}

void BoardClock::handle_key(BoardKey key) {
    switch (key) {
        case BoardKey::page_up: step_day(1); break;
        case BoardKey::page_down: step_day(-1); break;
        case BoardKey::home: test_mode_.test_day_offset = 0; break;  // the time override stays
        default: break;
    }
}

void BoardClock::step_day(std::int32_t days) {
    test_mode_.test_day_offset = step_day_offset(test_mode_.test_day_offset, days);
}

void BoardClock::set_day_offset(std::int32_t days) { test_mode_.test_day_offset = days; }

void BoardClock::set_time_override(std::optional<TimeOfDay> time_of_day, std::string text) {
    test_mode_.time_override = time_of_day;
    test_mode_.time_override_text = std::move(text);
}

// effective_ keeps its last value until the next update.
void BoardClock::reset() { test_mode_ = TestMode{}; }

}  // namespace merovan
