#pragma once
// Two days in a row for tests that move a board from one day to the next, instants on them, and a
// day written as the tests' messages name it.

#include "common/instant.hpp"

#include <chrono>
#include <cstdio>
#include <string>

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

/// A day as YYYY-MM-DD.
inline std::string iso_date(std::chrono::sys_days day) {
    const std::chrono::year_month_day date{day};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

}  // namespace merovan::testing
