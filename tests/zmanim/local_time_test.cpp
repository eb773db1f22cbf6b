/*
 * Checks that to_local turns a UTC instant into the local date, time of day and offset of a zone,
 * around both clock changes of a year, across midnight and without a zone.
 */
#include "zmanim/local_time.hpp"

#include <date/tz.h>
#include <gtest/gtest.h>

namespace merovan {
namespace {

using namespace std::chrono;
using namespace std::chrono_literals;

// Reads the date and time of day as UTC.
Instant at(year_month_day date, nanoseconds time_of_day) { return Instant{sys_days{date}} + time_of_day; }

TEST(LocalTime, converts_an_instant_with_the_offset_in_force_at_it) {
    const auto* new_york = date::locate_zone("America/New_York");
    struct Case {
        const char* name;
        const date::time_zone* zone;
        Instant instant;
        LocalDateTime expected;
    };
    // 03:00 UTC on 1 July less four hours is 23:00 on 30 June, so the date has to move along with
    // the time. The rows with nanoseconds check that no fraction is lost, and the 1969 row that an
    // instant before the epoch still gets a time of day counted forward from midnight.
    const Case cases[] = {
        {"winter", new_york, at(year{2026} / 1 / 15, 17h + 1ns), {year{2026} / 1 / 15, 12h + 1ns, -5h}},
        {"summer", new_york, at(year{2026} / 7 / 1, 3h), {year{2026} / 6 / 30, 23h, -4h}},
        // 2026-03-08: clocks go from 02:00 EST to 03:00 EDT at 07:00 UTC
        {"last second of standard time",
         new_york,
         at(year{2026} / 3 / 8, 6h + 59min + 59s),
         {year{2026} / 3 / 8, 1h + 59min + 59s, -5h}},
        {"first second of daylight time", new_york, at(year{2026} / 3 / 8, 7h), {year{2026} / 3 / 8, 3h, -4h}},
        // 2026-11-01: 01:30 happens twice; both instants convert without ambiguity
        {"first 01:30", new_york, at(year{2026} / 11 / 1, 5h + 30min), {year{2026} / 11 / 1, 1h + 30min, -4h}},
        {"second 01:30", new_york, at(year{2026} / 11 / 1, 6h + 30min), {year{2026} / 11 / 1, 1h + 30min, -5h}},
        {"null zone is UTC",
         nullptr,
         at(year{2026} / 2 / 3, 23h + 59min + 59s + 999'999'999ns),
         {year{2026} / 2 / 3, 23h + 59min + 59s + 999'999'999ns, 0s}},
        {"before 1970", nullptr, at(year{1969} / 12 / 31, 1h), {year{1969} / 12 / 31, 1h, 0s}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(to_local(c.zone, c.instant), c.expected);
    }
}

}  // namespace
}  // namespace merovan
