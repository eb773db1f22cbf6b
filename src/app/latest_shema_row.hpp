#pragma once
// The latest time for the morning Shema among the day's zmanim, found by its label.

#include "board/time_row.hpp"

#include <chrono>
#include <optional>
#include <span>

namespace merovan {

/// The time of the first row whose label holds "סזק" or, tested second, the abbreviation ק"ש
/// (qof, ASCII quotation mark, shin); none when no row matches.
std::optional<std::chrono::nanoseconds> find_latest_shema_row(std::span<const TimeRow> zmanim);

}  // namespace merovan
