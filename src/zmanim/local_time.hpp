#pragma once
// The effective instant and its local date and time of day in a zone of the tz database. Every local
// date and time of the board content comes from this conversion (instant to local, never back), so a
// daylight-saving change never makes a local time missing or ambiguous.

#include "common/instant.hpp"

#include <chrono>

namespace date {
class time_zone;
}

namespace merovan {

/// Local civil date and time of day of an instant.
struct LocalDateTime {
    std::chrono::year_month_day date;
    std::chrono::nanoseconds time_of_day{};  // since local midnight, below 24 h
    std::chrono::seconds offset{};           // the zone's UTC offset in force at the instant

    bool operator==(const LocalDateTime&) const = default;
};

/// The zone's UTC offset in force at an instant; a null zone is UTC.
std::chrono::seconds utc_offset_at(const date::time_zone* zone, std::chrono::sys_seconds instant);

/// The local date and time of day of an instant in a zone; a null zone is UTC.
LocalDateTime to_local(const date::time_zone* zone, Instant instant);

}  // namespace merovan
