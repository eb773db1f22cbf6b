#include "app/board_clock.hpp"

#include "common/time_zone.hpp"

#include <date/date.h>
#include <date/tz.h>
#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace merovan {
namespace {

using namespace std::chrono_literals;
using date::sys_days;

// A UTC instant from its civil date and time of day.
Instant utc(date::year_month_day day, std::chrono::nanoseconds time = 0ns) { return Instant(sys_days(day)) + time; }

const date::time_zone* zone(const char* name) {
    const auto* found = find_time_zone(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
}

std::string text(Instant instant) { return date::format("%F %T", std::chrono::floor<std::chrono::seconds>(instant)); }

TEST(BoardClock, without_test_mode_the_effective_instant_is_now) {
    const Instant now = utc(date::year{2026} / 3 / 7, 15h + 123456789ns);
    EXPECT_EQ(effective_instant(now, 0, std::nullopt, zone("America/New_York")), now);
}

TEST(BoardClock, a_day_offset_without_override_adds_exact_days_of_86400_seconds) {
    struct Case {
        std::int32_t offset;
        std::int64_t seconds_added;
    };
    const Instant now = utc(date::year{2026} / 5 / 10, 9h + 30min + 500ms);
    for (const auto& c : {Case{3, 259'200}, Case{-1, -86'400}, Case{1, 86'400}, Case{-365, -31'536'000}}) {
        SCOPED_TRACE(c.offset);
        EXPECT_EQ(effective_instant(now, c.offset, std::nullopt, zone("America/New_York")),
                  now + std::chrono::seconds(c.seconds_added));
    }
}

// 10:00 local on 7 March 2026 in New York; the clocks jump forward the next night, so one day of
// 86,400 s later the local clock reads 11:00 on 8 March.
TEST(BoardClock, a_day_offset_across_the_spring_change_keeps_exact_seconds) {
    const auto* new_york = zone("America/New_York");
    const Instant now = utc(date::year{2026} / 3 / 7, 15h);  // 10:00 EST
    const Instant moved = effective_instant(now, 1, std::nullopt, new_york);
    EXPECT_EQ(date::format("%F %T", std::chrono::floor<std::chrono::seconds>(new_york->to_local(moved))),
              "2026-03-08 11:00:00");
}

TEST(BoardClock, an_override_resolves_the_wall_time_in_the_board_zone) {
    struct Case {
        const char* name;
        const char* zone;
        Instant now;
        std::int32_t offset;
        std::chrono::nanoseconds override_time;
        const char* expected_utc;
    };
    using date::year;
    const Case cases[] = {
        // Clocks jump 02:00 -> 03:00: 02:30 does not exist and moves on by one hour (03:30 EDT).
        {"new_york_spring_gap", "America/New_York", utc(year{2026} / 3 / 8, 16h), 0, 2h + 30min, "2026-03-08 07:30:00"},
        // 01:00-02:00 happens twice: the first pass, still on daylight time.
        {"new_york_autumn_fold", "America/New_York", utc(year{2026} / 11 / 1, 16h), 0, 1h + 30min,
         "2026-11-01 05:30:00"},
        // An ordinary day.
        {"new_york_plain", "America/New_York", utc(year{2026} / 6 / 15, 16h), 0, 9h + 15min + 7s,
         "2026-06-15 13:15:07"},
        // Israel: clocks jump 02:00 -> 03:00 on Friday 27 March 2026; 02:30 is 03:30 IDT.
        {"jerusalem_spring_gap", "Asia/Jerusalem", utc(year{2026} / 3 / 27, 10h), 0, 2h + 30min, "2026-03-27 00:30:00"},
        // Israel: 02:00 IDT -> 01:00 IST on 25 October 2026; 01:30 is taken on daylight time.
        {"jerusalem_autumn_fold", "Asia/Jerusalem", utc(year{2026} / 10 / 25, 10h), 0, 1h + 30min,
         "2026-10-24 22:30:00"},
        // The date comes from the zone, not from UTC: at 23:00 UTC on 9 June it is already 10 June in Jerusalem.
        {"jerusalem_date_of_now", "Asia/Jerusalem", utc(year{2026} / 6 / 9, 23h), 0, 12h, "2026-06-10 09:00:00"},
        // Midnight at the start of yesterday's date.
        {"midnight_yesterday", "America/New_York", utc(year{2026} / 6 / 15, 16h), -1, 0ns, "2026-06-14 04:00:00"},
        // Offset and override together reach the spring change from the day before.
        {"offset_into_the_gap", "America/New_York", utc(year{2026} / 3 / 7, 16h), 1, 2h + 30min, "2026-03-08 07:30:00"},
        // Samoa skipped 30 December 2011 entirely: one hour later is still missing, so the wall time is read as UTC.
        {"skipped_day", "Pacific/Apia", utc(year{2011} / 12 / 29, 22h), 1, 12h, "2011-12-30 12:00:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(text(effective_instant(c.now, c.offset, c.override_time, zone(c.zone))), c.expected_utc);
    }
}

TEST(BoardClock, an_override_keeps_its_nanosecond_fraction) {
    const Instant now = utc(date::year{2026} / 6 / 15, 16h);
    EXPECT_EQ(effective_instant(now, 0, 8h + 250ms, nullptr), utc(date::year{2026} / 6 / 15, 8h + 250ms));
}

TEST(BoardClock, an_override_freezes_the_clock_until_the_zone_date_changes) {
    const auto* new_york = zone("America/New_York");
    const Instant first = utc(date::year{2026} / 6 / 15, 10h);
    const Instant frozen = effective_instant(first, 0, 7h, new_york);
    EXPECT_EQ(effective_instant(first + 1s, 0, 7h, new_york), frozen);
    EXPECT_EQ(effective_instant(first + 13h + 59min, 0, 7h, new_york), frozen);  // 23:59 EDT, same date
    // Midnight in New York (04:00 UTC): the date and so the instant move on by one day.
    EXPECT_EQ(effective_instant(utc(date::year{2026} / 6 / 16, 4h), 0, 7h, new_york), frozen + 24h);
}

TEST(BoardClock, no_zone_means_utc) {
    const Instant now = utc(date::year{2026} / 6 / 15, 23h + 30min);
    EXPECT_EQ(text(effective_instant(now, 2, 6h, nullptr)), "2026-06-17 06:00:00");
    EXPECT_EQ(resolve_local_time(1000s, nullptr), Instant(1000s));
}

TEST(BoardClock, huge_offsets_stay_within_range) {
    const Instant now = utc(date::year{2026} / 6 / 15, 12h);
    const auto max = std::numeric_limits<std::int32_t>::max();
    const auto min = std::numeric_limits<std::int32_t>::min();
    EXPECT_GT(effective_instant(now, max, std::nullopt, nullptr), now);
    EXPECT_LT(effective_instant(now, min, std::nullopt, nullptr), now);
    EXPECT_GT(effective_instant(now, max, 6h, zone("Asia/Jerusalem")), now);
    EXPECT_LT(effective_instant(now, min, 6h, zone("Asia/Jerusalem")), now);
}

TEST(BoardClock, whole_second_drops_the_fraction_towards_the_past) {
    EXPECT_EQ(whole_second(Instant(1'700'000'000s + 999'999'999ns)), 1'700'000'000);
    EXPECT_EQ(whole_second(Instant(-1ns)), -1);
    EXPECT_EQ(whole_second(Instant(0ns)), 0);
}

TEST(BoardClock, day_offset_steps_saturate) {
    struct Case {
        std::int32_t offset;
        std::int32_t step;
        std::int32_t expected;
    };
    const auto max = std::numeric_limits<std::int32_t>::max();
    const auto min = std::numeric_limits<std::int32_t>::min();
    for (const auto& c :
         {Case{0, 1, 1}, Case{0, -1, -1}, Case{max, 1, max}, Case{min, -1, min}, Case{max, -1, max - 1}}) {
        SCOPED_TRACE(c.offset);
        EXPECT_EQ(step_day_offset(c.offset, c.step), c.expected);
    }
}

}  // namespace
}  // namespace merovan
