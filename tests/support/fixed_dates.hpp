#pragma once
// Two days in a row for tests that move a board from one day to the next, and instants on them.

#include "common/instant.hpp"

#include <chrono>

namespace merovan::testing {

inline constexpr std::chrono::year_month_day today{std::chrono::year{2026}, std::chrono::February,
                                                   std::chrono::day{13}};
inline constexpr std::chrono::year_month_day tomorrow{std::chrono::year{2026}, std::chrono::February,
                                                      std::chrono::day{14}};

/// The instant `s` seconds after midnight of `date`, counted in UTC (for tests where the zone does
/// not matter).
inline Instant at(std::chrono::year_month_day date, int s) {
    return Instant(std::chrono::sys_days(date)) + std::chrono::seconds(s);
}

/// The instant `s` seconds after midnight of `today`.
inline Instant at(int s) { return at(today, s); }

}  // namespace merovan::testing
