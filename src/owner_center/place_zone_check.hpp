#pragma once
// Whether the board's time zone fits its place. The board shows every time (the clock, sunrise,
// the zmanim) in one zone: the configured `timezone`, else the computer's. A board set up for New
// York on a computer whose zone is UTC (the default of many cloud and virtual machines) shows
// sunrise near noon. The place's own clock is roughly its sun time, longitude / 15 hours from UTC
// (east positive); a zone whose UTC offset on the day differs from it by more than 3 hours is
// almost surely not the place's zone. Real zones stray up to about 2 hours from sun time (western
// China, Spain and Argentina in summer), so they pass. Offsets are compared around the clock: a
// zone 24 hours away is the same wall clock (Samoa at 172 degrees west keeps UTC+13).
//
// The guided setup's Location and Review steps (the working copy) and the System Status window
// (the live configuration) show the same texts; none of them stops a save.

#include "common/instant.hpp"

#include <optional>
#include <string>

namespace date {
class time_zone;
}

namespace merovan {

/// Most hours a zone's UTC offset may stray from the place's sun time before the board warns.
inline constexpr double max_zone_sun_gap_hours = 3.0;

/// The zone the board uses for a `timezone` setting, as the owner reads it.
struct ZoneInUse {
    const date::time_zone* zone = nullptr;  // none when the setting names no zone (validation says so)
    std::string text;  // "Time zone: America/New_York", "Time zone: Etc/UTC (this computer's; none is set)"
};

/// The configured zone when it is set and found, else the computer's zone, named.
ZoneInUse compute_zone_in_use(const std::optional<std::string>& timezone);

/// The warning when `zone`'s UTC offset at `at` and the sun time of `longitude_degrees` (east
/// positive) are more than 3 hours apart; nothing when they agree, without a zone, or for a
/// longitude outside -180..180 (validation reports that).
std::optional<std::string> compute_zone_warning(const date::time_zone* zone, double longitude_degrees, Instant at);

/// A warning as long as compute_zone_warning can give (the longest zone name, the widest numbers):
/// the room a page keeps for the warning, so that nothing under it moves when it comes or goes
/// while the owner types a zone or a longitude.
std::string widest_zone_warning();

}  // namespace merovan
