/*
 * Checks the daily times derived from sunrise and sunset, from the ten rows up to the fields
 * written to the display record. Many tests feed made-up sun times straight into
 * zmanim_from_sun_times, so the expected values can be worked out by hand; others go through
 * compute_day_zmanim with a place and a zone. The result then passes to write_zmanim_fields, which
 * marks the next row and fills in the countdown. Rows hold local time of day, while latest_shema
 * is a UTC instant, so the two differ by the offset of the sun times.
 */
#include "data/zmanim.hpp"

#include <date/tz.h>
#include <gtest/gtest.h>

#include <limits>

namespace merovan {
namespace {

using namespace std::chrono;
using namespace std::chrono_literals;

// A day at UTC-5 whose sunrise is at 07:00:00 local plus `sunrise_shift`, with the given length.
SunTimes sun_day(year_month_day date, seconds length, seconds sunrise_shift = 0s) {
    const sys_seconds sunrise = sys_seconds{sys_days{date}} + 12h + sunrise_shift;  // 07:00 at UTC-5
    // Both ends carry the same offset, so no clock change falls inside the day. A negative length
    // puts sunset before sunrise.
    return SunTimes{{sunrise, -5h}, {sunrise + length, -5h}};
}

std::vector<nanoseconds> times(const std::vector<TimeRow>& rows) {
    std::vector<nanoseconds> out;
    for (const auto& row : rows) out.push_back(row.time);
    return out;
}

// Three days of one week; the weekday decides which Shabbat line is filled in, and a Tuesday gets
// neither.
constexpr year_month_day a_tuesday = year{2026} / 2 / 3;
constexpr year_month_day a_friday = year{2026} / 2 / 6;
constexpr year_month_day a_saturday = year{2026} / 2 / 7;

TEST(Zmanim, ten_rows_in_fixed_order_from_sunrise_and_sunset) {
    const auto day = zmanim_from_sun_times(sun_day(a_tuesday, 10h), a_tuesday, ZmanimConfig{}, DisplayLanguage::english);
    // D is 10 h here, so each fraction is easy to follow: 10 h × 6.5/12 is 5 h 25 min, which added
    // to 07:00 gives 12:25.
    const std::vector<nanoseconds> expected = {
        5h + 30min,         // sunrise - 90
        6h + 8min,          // sunrise - 52
        7h,                 // sunrise
        9h + 30min,         // + D/4
        12h,                // + D/2
        12h + 25min,        // + D × 6.5/12
        14h + 55min,        // + D × 9.5/12
        15h + 57min + 30s,  // + D × 10.75/12
        17h,                // sunset
        17h + 30min,        // sunset + 30
    };
    EXPECT_EQ(times(day.rows), expected);
    std::vector<std::string> texts;
    for (const auto& row : day.rows) texts.push_back(row.time_text);
    // The text uses a 12-hour clock without a leading zero or day half, and drops seconds instead
    // of rounding: 15:57:30 becomes 3:57.
    EXPECT_EQ(texts, (std::vector<std::string>{"5:30", "6:08", "7:00", "9:30", "12:00", "12:25", "2:55", "3:57",
                                               "5:00", "5:30"}));
    EXPECT_EQ(day.latest_shema, sys_seconds{sys_days{a_tuesday}} + 14h + 30min);
    // No row is marked yet, because the current time is not an input here; write_zmanim_fields
    // does the marking.
    for (const auto& row : day.rows) EXPECT_FALSE(row.is_next);
}

TEST(Zmanim, labels_follow_the_display_language) {
    const auto sun = sun_day(a_tuesday, 10h);
    const auto english = zmanim_from_sun_times(sun, a_tuesday, ZmanimConfig{}, DisplayLanguage::english);
    const auto hebrew = zmanim_from_sun_times(sun, a_tuesday, ZmanimConfig{}, DisplayLanguage::hebrew);
    const std::vector<std::pair<std::string_view, std::string_view>> labels = {
        {"Alos Hashachar", "עלות השחר"},
        {"Tefillin", "הנחת תפילין"},
        {"Sunrise", "זריחת החמה"},
        {"Latest Shema (A.Z.)", "סזק\"ש אדמו\"ר הזקן"},
        {"Chatzos", "חצות היום"},
        {"Mincha Gedola", "מנחה גדולה"},
        {"Mincha Ketana", "מנחה קטנה"},
        {"Plag HaMincha", "פלג המנחה"},
        {"Sunset", "שקיעת החמה"},
        {"Tzeis", "צאת הכוכבים"},
    };
    ASSERT_EQ(english.rows.size(), labels.size());
    ASSERT_EQ(hebrew.rows.size(), labels.size());
    for (std::size_t i = 0; i < labels.size(); ++i) {
        EXPECT_EQ(english.rows[i].label, labels[i].first);
        EXPECT_EQ(hebrew.rows[i].label, labels[i].second);
    }
}

TEST(Zmanim, proportional_times_round_half_away_from_zero_from_whole_second_day_length) {
    struct Case {
        seconds length;
        std::size_t row;
        seconds after_sunrise;
    };
    // Row 5 tells the shortened constant from the exact fraction: 50,412 × 6.5/12 is 27,306.5,
    // which would round up to 27,307, while the constant falls just short and rounds down to
    // 27,306.
    const Case cases[] = {
        {43201s, 4, 21601s},  // chatzos: 21,600.5 rounds up
        {43201s, 3, 10800s},  // shema: 10,800.25
        {50412s, 5, 27306s},  // mincha gedola: the constant 0.5416666666666666 gives 27,306.4999…
        {50412s, 6, 39910s},  // mincha ketana: 39,909.5 rounds up
        {50412s, 7, 45161s},  // plag: 45,160.75
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.length.count() << " row " << c.row);
        const auto day = zmanim_from_sun_times(sun_day(a_tuesday, c.length), a_tuesday, ZmanimConfig{},
                                               DisplayLanguage::english);
        EXPECT_EQ(day.rows.at(c.row).time, 7h + c.after_sunrise);
    }
}

TEST(Zmanim, a_sunset_before_sunrise_counts_as_a_day_of_no_length) {
    const auto day = zmanim_from_sun_times(sun_day(a_tuesday, -1h), a_tuesday, ZmanimConfig{}, DisplayLanguage::english);
    // Rows 3 to 7 add a fraction of the day length to sunrise, so a length held at zero leaves
    // them all at 07:00. The sunset row still shows the given 06:00.
    for (std::size_t row = 3; row <= 7; ++row) EXPECT_EQ(day.rows[row].time, 7h);
    EXPECT_EQ(day.rows[8].time, 6h);
}

TEST(Zmanim, candle_lighting_on_friday_and_end_of_shabbat_on_saturday_only) {
    // Sunset at 19:32:40 local: 12h32m40s after a 07:00 sunrise.
    const seconds length = 12h + 32min + 40s;
    struct Case {
        year_month_day date;
        DisplayLanguage language;
        std::string_view candles;
        std::string_view shabbat_ends;
    };
    // Candles: 19:32:40 less the default 18 minutes is 19:14:40, shown as 7:14. End of Shabbat: 42
    // minutes added give 20:14:40, shown as 8:14. On the other days the text is empty.
    const Case cases[] = {
        {a_friday, DisplayLanguage::english, "Candle lighting: 7:14", ""},
        {a_friday, DisplayLanguage::hebrew, "הדלקת נרות: 7:14", ""},
        {a_saturday, DisplayLanguage::english, "", "Shabbat ends: 8:14"},
        {a_saturday, DisplayLanguage::hebrew, "", "מוצאי שבת: 8:14"},
        {a_tuesday, DisplayLanguage::english, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<unsigned>(c.date.day()));
        const auto day = zmanim_from_sun_times(sun_day(c.date, length), c.date, ZmanimConfig{}, c.language);
        EXPECT_EQ(day.candle_lighting_text, c.candles);
        EXPECT_EQ(day.shabbat_ends_text, c.shabbat_ends);
    }
}

TEST(Zmanim, negative_offsets_move_the_other_way_and_keep_the_row_order) {
    ZmanimConfig config;
    config.alos_minutes_before_sunrise = -10;
    config.tzeis_minutes_after_sunset = -20;
    config.candle_lighting_minutes_before_sunset = -5;
    // Subtracting a negative offset moves Alos to 07:10, after sunrise, and Tzeis falls to 16:40,
    // before sunset. The rows are not sorted by time, so the index of a row keeps its meaning.
    const auto day = zmanim_from_sun_times(sun_day(a_friday, 10h), a_friday, config, DisplayLanguage::english);
    EXPECT_EQ(day.rows[0].time, 7h + 10min);
    EXPECT_EQ(day.rows[0].label, "Alos Hashachar");
    EXPECT_EQ(day.rows[9].time, 16h + 40min);
    EXPECT_EQ(day.rows[9].label, "Tzeis");
    EXPECT_EQ(day.candle_lighting_text, "Candle lighting: 5:05");
}

TEST(Zmanim, offsets_beyond_any_calendar_saturate_without_failing) {
    // The two extreme values would overflow when turned from minutes into seconds. 1e14 minutes is
    // 6e15 seconds, which still fits 64 bits, but not as nanoseconds, so it reaches a different
    // limit.
    for (std::int64_t minutes : {std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::min(),
                                 std::int64_t{100'000'000'000'000}}) {
        SCOPED_TRACE(minutes);
        ZmanimConfig config{minutes, minutes, minutes, minutes, minutes};
        const auto day = zmanim_from_sun_times(sun_day(a_friday, 10h), a_friday, config, DisplayLanguage::english);
        ASSERT_EQ(day.rows.size(), 10u);
        for (const auto& row : day.rows) {
            EXPECT_GE(row.time, 0ns);
            EXPECT_LT(row.time, 24h);
        }
        EXPECT_FALSE(day.candle_lighting_text.empty());
    }
}

TEST(Zmanim, morning_rows_use_the_offset_at_sunrise_evening_rows_the_offset_at_sunset) {
    const auto* new_york = date::locate_zone("America/New_York");
    AppConfig config;
    // Spring: clocks moved at 02:00 local (07:00 UTC); Alos 400 minutes before sunrise falls before that
    // instant, yet shows on the daylight-time dial of sunrise.
    config.zmanim.alos_minutes_before_sunrise = 400;
    const auto spring = compute_day_zmanim(config, year{2026} / 3 / 8, new_york);
    ASSERT_TRUE(spring.sun.has_value());
    EXPECT_EQ(spring.sun->sunrise.offset, -4h);
    EXPECT_LT(spring.sun->sunrise.utc - 400min, sys_seconds{sys_days{year{2026} / 3 / 8}} + 7h);
    // Sunrise and Alos share one offset, so their difference stays exactly 400 minutes; standard
    // time for Alos would make it 460. The equality also needs a sunrise no earlier than 06:40, or
    // the row would wrap past midnight.
    EXPECT_EQ(spring.rows[0].time, spring.rows[2].time - 400min);

    // Autumn: Tzeis 600 minutes after the sunset of 31 October falls after the change back to
    // standard time, yet shows on the daylight-time dial of sunset.
    config.zmanim.tzeis_minutes_after_sunset = 600;
    const auto autumn = compute_day_zmanim(config, year{2026} / 10 / 31, new_york);
    ASSERT_TRUE(autumn.sun.has_value());
    EXPECT_EQ(autumn.sun->sunset.offset, -4h);
    // 06:00 UTC is when New York leaves daylight time, 02:00 at UTC-4.
    EXPECT_GT(autumn.sun->sunset.utc + 600min, sys_seconds{sys_days{year{2026} / 11 / 1}} + 6h);
    // Ten hours after sunset is past midnight, so the time of day has 24 h taken off.
    EXPECT_EQ(autumn.rows[9].time, autumn.rows[8].time + 600min - 24h);
}

TEST(Zmanim, without_sun_times_nothing_sun_based_is_shown) {
    AppConfig config;
    config.location.latitude = 90.0001;
    const auto day = compute_day_zmanim(config, a_friday, nullptr);
    EXPECT_EQ(day.error, "invalid coordinates (90.0001, -74.006)");
    EXPECT_FALSE(day.sun.has_value());
    EXPECT_TRUE(day.rows.empty());
    EXPECT_EQ(day.candle_lighting_text, "");

    // These coordinates are valid, but in late June the sun does not set at 70° north, so there is
    // no sunrise to report.
    config.location.latitude = 70.0;
    config.location.longitude = 25.0;
    const auto polar = compute_day_zmanim(config, year{2026} / 6 / 21, nullptr);
    EXPECT_EQ(polar.error, "sunrise is unavailable for 2026-06-21 at this location");

    DisplayData data;
    // The record starts with old values, to show that the fields are cleared and not merely left
    // alone.
    data.zmanim = {TimeRow{}};
    data.candle_lighting_text = "stale";
    data.sof_zman_alert_seconds = 5;
    write_zmanim_fields(data, day, AlertsConfig{}, Instant{sys_days{a_friday}}, 0ns);
    EXPECT_TRUE(data.zmanim.empty());
    EXPECT_EQ(data.candle_lighting_text, "");
    EXPECT_FALSE(data.sof_zman_alert_seconds.has_value());
}

TEST(Zmanim, countdown_runs_within_the_lead_and_truncates_toward_zero) {
    DayZmanim day;
    const Instant midnight{sys_days{a_tuesday}};
    day.latest_shema = sys_seconds{sys_days{a_tuesday}} + 9h + 12min + 30s;
    AlertsConfig alerts;
    alerts.sof_zman_ksh_lead_seconds = 300;
    struct Case {
        nanoseconds now;
        std::optional<std::int64_t> left;
    };
    // The difference is cut to whole seconds before it is compared with the lead, so 300.5 counts
    // as 300 and is inside, and -0.7 counts as 0. The countdown ends once a full second has
    // passed.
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
    // The largest unsigned lead must not turn negative when compared with a signed difference.
    // From midnight all 33,150 seconds are left.
    EXPECT_EQ(sof_zman_alert_seconds(day, alerts, midnight), 9 * 3600 + 12 * 60 + 30);
    alerts.sof_zman_ksh_lead_seconds = 0;
    EXPECT_EQ(sof_zman_alert_seconds(day, alerts, midnight + 9h + 12min + 30s), 0);
}

TEST(Zmanim, record_fields_mark_the_next_row_for_the_current_second) {
    const auto day = zmanim_from_sun_times(sun_day(a_friday, 10h), a_friday, ZmanimConfig{}, DisplayLanguage::english);
    DisplayData data;
    const Instant now = Instant{sys_days{a_friday}} + 14h + 27min + 1s;  // 09:27:01 local, 179 s to Shema
    // The same moment goes in twice, as a UTC instant for the countdown and as a local time of day
    // for choosing the next row; the two must agree.
    write_zmanim_fields(data, day, AlertsConfig{}, now, 9h + 27min + 1s);
    ASSERT_EQ(data.zmanim.size(), 10u);
    for (std::size_t i = 0; i < data.zmanim.size(); ++i) EXPECT_EQ(data.zmanim[i].is_next, i == 3) << i;
    EXPECT_EQ(data.candle_lighting_text, "Candle lighting: 4:42");
    EXPECT_EQ(data.sof_zman_alert_seconds, 179);
}

TEST(Zmanim, the_cache_computes_the_day_it_is_asked_for) {
    AppConfig config;
    const auto* zone = date::locate_zone("America/New_York");
    DayZmanimCache cache(config, zone);
    const auto& first = cache.day(a_friday);
    EXPECT_EQ(first, compute_day_zmanim(config, a_friday, zone));
    // Asking again for the same day gives the same object. The reference is not used after another
    // day is requested below.
    EXPECT_EQ(&cache.day(a_friday), &first);
    EXPECT_EQ(cache.day(a_saturday), compute_day_zmanim(config, a_saturday, zone));
    EXPECT_EQ(cache.day(a_friday), compute_day_zmanim(config, a_friday, zone));
}

}  // namespace
}  // namespace merovan
