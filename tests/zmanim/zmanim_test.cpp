/*
 * Checks how zmanim_from_sun_times turns a given sunrise and sunset into ten labelled times, the
 * latest Shema and the texts for Friday and Saturday. sun_day supplies a made-up day at UTC-5 with
 * sunrise at 07:00, so the expected values follow by plain arithmetic, without astronomy. The
 * tests read rows by index, from 0 for the earliest dawn time to 9 for nightfall, so the order of
 * the rows is part of what they fix.
 */
#include "zmanim/zmanim.hpp"

#include "zmanim/time_text.hpp"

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
    // A negative length puts sunset before sunrise, which one test below relies on.
    return SunTimes{{sunrise, -5h}, {sunrise + length, -5h}};
}

// The offsets of a new configuration: Alos 90 and Tefillin 52 minutes before sunrise, Tzeis 30 and
// the end of Shabbat 42 after sunset, candle lighting 18 before it.
constexpr ZmanOffsets standard{90, 52, 30, 42, 18};

std::vector<nanoseconds> times(const std::vector<LabelledInstant>& zmanim) {
    std::vector<nanoseconds> out;
    for (const auto& zman : zmanim) out.push_back(zman.at.local_time_of_day());
    return out;
}

nanoseconds time_of(const DayZmanim& day, std::size_t i) { return day.zmanim.at(i).at.local_time_of_day(); }

// The names have to match the real weekdays, because the candle lighting and end of Shabbat texts
// depend on the date's weekday.
constexpr year_month_day a_tuesday = year{2026} / 2 / 3;
constexpr year_month_day a_friday = year{2026} / 2 / 6;
constexpr year_month_day a_saturday = year{2026} / 2 / 7;

TEST(Zmanim, ten_rows_in_fixed_order_from_sunrise_and_sunset) {
    const auto day = zmanim_from_sun_times(sun_day(a_tuesday, 10h), a_tuesday, standard, DisplayLanguage::english);
    // D is 10 hours, or 600 minutes: 6.5/12 of it is 325 minutes, which gives 12:25; 9.5/12 is
    // 475, which gives 14:55; 10.75/12 is 537.5, which gives 15:57:30.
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
    EXPECT_EQ(times(day.zmanim), expected);
    std::vector<std::string> texts;
    for (const auto& zman : day.zmanim) texts.push_back(zman_time_text(zman.at.local_time_of_day()));
    // 15:57:30 reads "3:57": the text drops the seconds instead of rounding up.
    EXPECT_EQ(texts, (std::vector<std::string>{"5:30", "6:08", "7:00", "9:30", "12:00", "12:25", "2:55", "3:57", "5:00",
                                               "5:30"}));
    // latest_shema is an instant in UTC: 09:30 local plus five hours.
    EXPECT_EQ(day.latest_shema, sys_seconds{sys_days{a_tuesday}} + 14h + 30min);
}

TEST(Zmanim, labels_follow_the_display_language) {
    const auto sun = sun_day(a_tuesday, 10h);
    const auto english = zmanim_from_sun_times(sun, a_tuesday, standard, DisplayLanguage::english);
    const auto hebrew = zmanim_from_sun_times(sun, a_tuesday, standard, DisplayLanguage::hebrew);
    const std::vector<std::pair<std::string_view, std::string_view>> labels = {
        {"Alos Hashachar", "עלות השחר"}, {"Tefillin", "הנחת תפילין"},
        {"Sunrise", "זריחת החמה"},       {"Latest Shema (A.Z.)", "סזק\"ש אדמו\"ר הזקן"},
        {"Chatzos", "חצות היום"},        {"Mincha Gedola", "מנחה גדולה"},
        {"Mincha Ketana", "מנחה קטנה"},  {"Plag HaMincha", "פלג המנחה"},
        {"Sunset", "שקיעת החמה"},        {"Tzeis", "צאת הכוכבים"},
    };
    // The sizes are asserted first because the loop indexes both results by the length of the
    // label table.
    ASSERT_EQ(english.zmanim.size(), labels.size());
    ASSERT_EQ(hebrew.zmanim.size(), labels.size());
    for (std::size_t i = 0; i < labels.size(); ++i) {
        EXPECT_EQ(english.zmanim[i].label, labels[i].first);
        EXPECT_EQ(hebrew.zmanim[i].label, labels[i].second);
    }
}

TEST(Zmanim, proportional_times_round_half_away_from_zero_from_whole_second_day_length) {
    struct Case {
        seconds length;
        std::size_t row;
        seconds after_sunrise;
    };
    // 50,412 / 12 is 4,201, so 6.5 parts are exactly 27,306.5 and would round up to 27,307. The
    // expected 27,306 fixes the result of the shortened constant; an exact fraction in its place
    // would fail this row.
    const Case cases[] = {
        {43201s, 4, 21601s},  // chatzos: 21,600.5 rounds up
        {43201s, 3, 10800s},  // shema: 10,800.25
        {50412s, 5, 27306s},  // mincha gedola: the constant 0.5416666666666666 gives 27,306.4999…
        {50412s, 6, 39910s},  // mincha ketana: 39,909.5 rounds up
        {50412s, 7, 45161s},  // plag: 45,160.75
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.length.count() << " row " << c.row);
        const auto day =
            zmanim_from_sun_times(sun_day(a_tuesday, c.length), a_tuesday, standard, DisplayLanguage::english);
        EXPECT_EQ(time_of(day, c.row), 7h + c.after_sunrise);
    }
}

TEST(Zmanim, a_sunset_before_sunrise_counts_as_a_day_of_no_length) {
    const auto day = zmanim_from_sun_times(sun_day(a_tuesday, -1h), a_tuesday, standard, DisplayLanguage::english);
    // Rows 3 to 7 are sunrise plus a share of the day's length. With the length taken as zero they
    // all fall on 07:00, while the sunset row still shows the 06:00 it was given.
    for (std::size_t row = 3; row <= 7; ++row) EXPECT_EQ(time_of(day, row), 7h);
    EXPECT_EQ(time_of(day, 8), 6h);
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
    // 19:32:40 less 18 minutes is 19:14:40, and plus 42 minutes is 20:14:40; the texts drop the
    // seconds, giving 7:14 and 8:14.
    const Case cases[] = {
        {a_friday, DisplayLanguage::english, "Candle lighting: 7:14", ""},
        {a_friday, DisplayLanguage::hebrew, "הדלקת נרות: 7:14", ""},
        {a_saturday, DisplayLanguage::english, "", "Shabbat ends: 8:14"},
        {a_saturday, DisplayLanguage::hebrew, "", "מוצאי שבת: 8:14"},
        {a_tuesday, DisplayLanguage::english, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<unsigned>(c.date.day()));
        const auto day = zmanim_from_sun_times(sun_day(c.date, length), c.date, standard, c.language);
        EXPECT_EQ(day.candle_lighting_text, c.candles);
        EXPECT_EQ(day.shabbat_ends_text, c.shabbat_ends);
    }
}

TEST(Zmanim, negative_offsets_move_the_other_way_and_keep_the_row_order) {
    ZmanOffsets config = standard;
    config.alos_minutes_before_sunrise = -10;
    config.tzeis_minutes_after_sunset = -20;
    config.candle_lighting_minutes_before_sunset = -5;
    // Sunset is at 17:00, so row 9 comes to 16:40, before the sunset in row 8, and row 0 to 07:10,
    // after the sunrise in row 2. The rows are not sorted by time.
    const auto day = zmanim_from_sun_times(sun_day(a_friday, 10h), a_friday, config, DisplayLanguage::english);
    EXPECT_EQ(time_of(day, 0), 7h + 10min);
    EXPECT_EQ(day.zmanim[0].label, "Alos Hashachar");
    EXPECT_EQ(time_of(day, 9), 16h + 40min);
    EXPECT_EQ(day.zmanim[9].label, "Tzeis");
    EXPECT_EQ(day.candle_lighting_text, "Candle lighting: 5:05");
}

TEST(Zmanim, offsets_beyond_any_calendar_saturate_without_failing) {
    // The two limits overflow 64 bits as soon as minutes become seconds. The third value still
    // fits as 6e15 seconds but not as nanoseconds, so it tests a later step of the conversion.
    for (std::int64_t minutes : {std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::min(),
                                 std::int64_t{100'000'000'000'000}}) {
        SCOPED_TRACE(minutes);
        ZmanOffsets config{minutes, minutes, minutes, minutes, minutes};
        const auto day = zmanim_from_sun_times(sun_day(a_friday, 10h), a_friday, config, DisplayLanguage::english);
        ASSERT_EQ(day.zmanim.size(), 10u);
        // No particular saturated time is expected, just one that lies within a day.
        for (const auto& zman : day.zmanim) {
            EXPECT_GE(zman.at.local_time_of_day(), 0ns);
            EXPECT_LT(zman.at.local_time_of_day(), 24h);
        }
        EXPECT_FALSE(day.candle_lighting_text.empty());
    }
}

}  // namespace
}  // namespace merovan
