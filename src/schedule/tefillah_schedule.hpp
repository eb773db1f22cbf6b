#pragma once
// The day's tefillah times: the fixed times of each service and the automatic rules anchored on the
// sun, merged into one list. Pure: no state, no log, never fails; what does not read or cannot be
// computed is left out.
//
// Order of the result: by time of day (stable), collection order for equal times: fixed shacharis,
// fixed mincha, fixed maariv, then the rules in list order. An entry equal in time and service to an
// earlier one is dropped.
//
// Rule anchors (D = sunset - sunrise in whole seconds; a day with D <= 0 gets no rule times):
//   sunrise          sunrise
//   chatzos          sunrise + floor(D / 2)
//   mincha_gedolah   sunrise + round(D × 13.0 / 24.0), half away from zero
//   sunset           sunset
//   tzeis            sunset + zmanim.tzeis_minutes_after_sunset
// then + offset_minutes, folded onto the 24-hour dial, then rounded to the step
// (rounding_minutes clamped to 1..60; `nearest` sends a half-way time up; 24:00 becomes 00:00).
// The sums and products are counted in seconds and saturate at the ends of the signed 64-bit range
// instead of overflowing or wrapping: a huge offset (or tzeis minute count) gives that end of the
// range, which is then folded onto the dial like any other moment. Offsets are not checked here
// (validation allows -720..720), so every value gives a time of day.

#include "config/app_config.hpp"
#include "schedule/schedule_entry.hpp"
#include "zmanim/sun_times.hpp"

#include <chrono>
#include <optional>
#include <vector>

namespace merovan {

/// The tefillah list of a local civil date; rules only when the sun times are given.
std::vector<ScheduleEntry> build_tefillah_schedule(const AppConfig& config, std::chrono::year_month_day date,
                                                   const std::optional<LocalSunTimes>& sun);

/// Removes, in place, every entry equal in time and service to an earlier one.
void dedup_schedule_entries(std::vector<ScheduleEntry>& entries);

}  // namespace merovan
