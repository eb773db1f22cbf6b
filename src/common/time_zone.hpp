#pragma once
// Time zones of the board: a zone named by its exact IANA name, the system's zone, and the board
// zone (the configured `timezone`, else the system's zone).
//
// Names are looked up exactly (case-sensitive, not trimmed). Files of the zone folder that are not
// zones ("localtime", "posixrules", "Factory") and any name holding ".." are refused.
// The system zone is the zone named by TZ (a leading ':' allowed) when it names one, else the zone
// /etc/localtime points at, else UTC.

#include <optional>
#include <string>
#include <string_view>

namespace date {
class time_zone;
}

namespace merovan {

/// The zone with exactly this IANA name, or nullptr when there is none (or it is refused).
/// Never throws.
const date::time_zone* find_time_zone(std::string_view name);

/// The system's zone for this value of TZ (nullopt: TZ unset). nullptr only when the time-zone
/// database cannot be read at all; callers then work in UTC. Never throws.
const date::time_zone* system_time_zone(std::optional<std::string_view> tz_variable);

/// The system's zone, reading TZ from the environment.
const date::time_zone* system_time_zone();

/// The board zone: the zone named by `timezone` when it is set and found, else the system's zone.
const date::time_zone* board_time_zone(const std::optional<std::string>& timezone);

}  // namespace merovan
