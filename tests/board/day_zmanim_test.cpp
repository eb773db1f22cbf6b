/*
 * Checks the zmanim of a single day and the record fields made from them: the UTC offset behind a
 * row, what stays empty without sun times, how the countdown to the latest Shema rounds, and which
 * row is marked as next. Some tests compute the day from a configuration and a zone, others build
 * it by hand to get round numbers. with_rows then adds the rows, because the record fields and the
 * cache work on both together.
 */
#include "board/day_zmanim.hpp"

#include <date/tz.h>
#include <gtest/gtest.h>

#include <limits>

namespace merovan {
namespace {

using namespace std::chrono;
using namespace std::chrono_literals;

// A day at UTC-5 whose sunrise is at 07:00:00 local, with the given length.
SunTimes sun_day(year_month_day date, seconds length) {
    const sys_seconds sunrise = sys_seconds{sys_days{date}} + 12h;  // 07:00 at UTC-5
    return SunTimes{{sunrise, -5h}, {sunrise + length, -5h}};
}

/// The day with its rows, as the cache keeps it.
BoardDayZmanim with_rows(DayZmanim day) {
    // The rows come first, because the next line moves day away and its zmanim with it.
    std::vector<TimeRow> rows = make_zman_rows(day.zmanim);
    return BoardDayZmanim{std::move(day), std::move(rows)};
}

constexpr year_month_day a_tuesday = year{2026} / 2 / 3;
constexpr year_month_day a_friday = year{2026} / 2 / 6;
constexpr year_month_day a_saturday = year{2026} / 2 / 7;

TEST(DayZmanim, morning_rows_use_the_offset_at_sunrise_evening_rows_the_offset_at_sunset) {
    const auto* new_york = date::locate_zone("America/New_York");
    AppConfig config;
    // Spring: clocks moved at 02:00 local (07:00 UTC); Alos 400 minutes before sunrise falls before that
    // instant, yet shows on the daylight-time dial of sunrise.
    config.zmanim.alos_minutes_before_sunrise = 400;
    const auto spring = with_rows(compute_day_zmanim(config, year{2026} / 3 / 8, new_york));
    ASSERT_TRUE(spring.day.sun.has_value());
    EXPECT_EQ(spring.day.sun->sunrise.offset, -4h);
    EXPECT_LT(spring.day.sun->sunrise.utc - 400min, sys_seconds{sys_days{year{2026} / 3 / 8}} + 7h);
    // Row 0 is Alos and row 2 is sunrise. Exactly 400 minutes between them on the dial means one
    // offset for both; with the offset of its own instant, Alos would show an hour earlier.
    EXPECT_EQ(spring.rows[0].time, spring.rows[2].time - 400min);

    // Autumn: Tzeis 600 minutes after the sunset of 31 October falls after the change back to
    // standard time, yet shows on the daylight-time dial of sunset.
    config.zmanim.tzeis_minutes_after_sunset = 600;
    const auto autumn = with_rows(compute_day_zmanim(config, year{2026} / 10 / 31, new_york));
    ASSERT_TRUE(autumn.day.sun.has_value());
    EXPECT_EQ(autumn.day.sun->sunset.offset, -4h);
    EXPECT_GT(autumn.day.sun->sunset.utc + 600min, sys_seconds{sys_days{year{2026} / 11 / 1}} + 6h);
    // Ten hours after sunset is past midnight and a row holds a time of day, so the expected time
    // wraps: a sunset at 17:50 would give 03:50.
    EXPECT_EQ(autumn.rows[9].time, autumn.rows[8].time + 600min - 24h);
}

TEST(DayZmanim, without_sun_times_nothing_sun_based_is_shown) {
    AppConfig config;
    config.location.latitude = 90.0001;
    const auto day = compute_day_zmanim(config, a_friday, nullptr);
    EXPECT_EQ(day.error, "invalid coordinates (90.0001, -74.006)");
    EXPECT_FALSE(day.sun.has_value());
    EXPECT_TRUE(day.zmanim.empty());
    EXPECT_EQ(day.candle_lighting_text, "");

    config.location.latitude = 70.0;
    config.location.longitude = 25.0;
    // At 70 degrees north the sun does not set around the June solstice, so valid coordinates can
    // end without a sunrise too.
    const auto polar = compute_day_zmanim(config, year{2026} / 6 / 21, nullptr);
    EXPECT_EQ(polar.error, "sunrise is unavailable for 2026-06-21 at this location");

    // Filled with old values first, so the checks show that the call clears these fields and does
    // not just leave them alone.
    DisplayData data;
    data.zmanim = {TimeRow{}};
    data.candle_lighting_text = "stale";
    data.sof_zman_alert_seconds = 5;
    write_zmanim_fields(data, with_rows(day), AlertsConfig{}, Instant{sys_days{a_friday}}, 0ns);
    EXPECT_TRUE(data.zmanim.empty());
    EXPECT_EQ(data.candle_lighting_text, "");
    EXPECT_FALSE(data.sof_zman_alert_seconds.has_value());
}

TEST(DayZmanim, countdown_runs_within_the_lead_and_truncates_toward_zero) {
    DayZmanim day;
    const Instant midnight{sys_days{a_tuesday}};
    day.latest_shema = sys_seconds{sys_days{a_tuesday}} + 9h + 12min + 30s;
    AlertsConfig alerts;
    alerts.sof_zman_ksh_lead_seconds = 300;
    struct Case {
        nanoseconds now;
        std::optional<std::int64_t> left;
    };
    // The deadline is 09:12:30 and the lead 300 s, and the time left is cut to whole seconds
    // before it is compared. So 300.5 s counts as 300 and shows, 301 s does not, and 0.7 s past
    // the deadline still gives 0.
    const Case cases[] = {
        {9h + 7min + 29s, std::nullopt},  // 301 left
        {9h + 7min + 29s + 500ms, 300},   // 300.5 left
        {9h + 7min + 30s, 300},
        {9h + 12min + 29s + 900ms, 0},  // 0.1 s left
        {9h + 12min + 30s, 0},
        {9h + 12min + 30s + 700ms, 0},  // -0.7 s truncates to zero
        {9h + 12min + 31s, std::nullopt},
        {23h, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.now.count());
        EXPECT_EQ(sof_zman_alert_seconds(day, alerts, midnight + c.now), c.left);
    }
    alerts.sof_zman_ksh_enabled = false;
    EXPECT_FALSE(sof_zman_alert_seconds(day, alerts, midnight + 9h + 10min).has_value());
    alerts.sof_zman_ksh_enabled = true;
    alerts.sof_zman_ksh_lead_seconds = std::numeric_limits<std::uint64_t>::max();
    // The largest unsigned lead must not turn negative next to signed seconds; from midnight the
    // full 33150 s are left.
    EXPECT_EQ(sof_zman_alert_seconds(day, alerts, midnight), 9 * 3600 + 12 * 60 + 30);
    alerts.sof_zman_ksh_lead_seconds = 0;
    EXPECT_EQ(sof_zman_alert_seconds(day, alerts, midnight + 9h + 12min + 30s), 0);
}

TEST(DayZmanim, record_fields_mark_the_next_row_for_the_current_second) {
    // Sunrise at 07:00 and ten hours of daylight make a twelfth of the day 50 minutes. Shema,
    // three twelfths on, is 09:30:00, and candle lighting at 4:42 is 18 minutes before the 17:00
    // sunset.
    const auto day =
        zmanim_from_sun_times(sun_day(a_friday, 10h), a_friday, zman_offsets(ZmanimConfig{}), DisplayLanguage::english);
    DisplayData data;
    const Instant now = Instant{sys_days{a_friday}} + 14h + 27min + 1s;  // 09:27:01 local, 179 s to Shema
    write_zmanim_fields(data, with_rows(day), AlertsConfig{}, now, 9h + 27min + 1s);
    ASSERT_EQ(data.zmanim.size(), 10u);
    for (std::size_t i = 0; i < data.zmanim.size(); ++i) EXPECT_EQ(data.zmanim[i].is_next, i == 3) << i;
    EXPECT_EQ(data.candle_lighting_text, "Candle lighting: 4:42");
    EXPECT_EQ(data.sof_zman_alert_seconds, 179);
}

TEST(DayZmanim, the_cache_computes_the_day_it_is_asked_for) {
    AppConfig config;
    const auto* zone = date::locate_zone("America/New_York");
    DayZmanimCache cache(config, zone);
    const auto& first = cache.day(a_friday);
    EXPECT_EQ(first, with_rows(compute_day_zmanim(config, a_friday, zone)));
    // The same address shows that the stored day answers the second request. The reference is not
    // used again once Saturday has been asked for.
    EXPECT_EQ(&cache.day(a_friday), &first);
    EXPECT_EQ(cache.day(a_saturday), with_rows(compute_day_zmanim(config, a_saturday, zone)));
    EXPECT_EQ(cache.day(a_friday), with_rows(compute_day_zmanim(config, a_friday, zone)));
}

}  // namespace
}  // namespace merovan
