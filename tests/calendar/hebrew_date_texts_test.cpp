/*
 * Pins the Hebrew texts worked out from a date: the written date, the holiday name, the Tehillim
 * portion, the Rosh Chodesh days and the molad announcement. Some functions take a HebrewDate
 * directly, while compute_calendar_texts and compute_molad_line start from a civil day, so those
 * cases also exercise the conversion between calendars. Table rows run under SCOPED_TRACE with
 * EXPECT checks, so a failure carries its row's text or day and later rows still run.
 */
#include "calendar/hebrew_date_texts.hpp"

#include "calendar/calendar_texts.hpp"
#include "calendar_fixtures.hpp"

#include <gtest/gtest.h>

namespace merovan {
namespace {

using namespace std::chrono_literals;

// The year is written from its last three digits: 5786 leaves 786, which is 400 + 300 + 80 + 6. At
// 6000 nothing is left, and the space before the year must go too.
TEST(HebrewDateText, writes_day_month_and_year_without_thousands) {
    struct Case {
        HebrewDate date;
        const char* text;
    };
    const Case cases[] = {
        {{5786, HebrewMonth::shvat, 15}, "ט״ו שבט תשפ״ו"},
        {{5786, HebrewMonth::shvat, 16}, "ט״ז שבט תשפ״ו"},
        {{5787, HebrewMonth::adar_1, 1}, "א׳ אדר א׳ תשפ״ז"},
        {{5787, HebrewMonth::adar_2, 14}, "י״ד אדר ב׳ תשפ״ז"},
        {{5786, HebrewMonth::adar, 29}, "כ״ט אדר תשפ״ו"},
        {{5815, HebrewMonth::tishrei, 1}, "א׳ תשרי תתט״ו"},
        {{6000, HebrewMonth::tishrei, 1}, "א׳ תשרי"},  // a whole thousand leaves no year letters
        {{3764, HebrewMonth::tishrei, 1}, "א׳ תשרי תשס״ד"},
        {{3763, HebrewMonth::elul, 29}, ""},  // before the first year the board writes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(compute_hebrew_date(c.date), c.text);
    }
}

TEST(HebrewDateText, tu_bishvat_5786_is_named_and_the_day_before_is_not) {
    const CalendarTexts tu_bishvat = compute_calendar_texts(2026y / 2 / 2, {});
    EXPECT_EQ(tu_bishvat.hebrew_date, "ט״ו שבט תשפ״ו");
    EXPECT_EQ(tu_bishvat.holiday_text, "ראש השנה לאילנות");
    const CalendarTexts day_before = compute_calendar_texts(2026y / 2 / 1, {});
    EXPECT_EQ(day_before.hebrew_date, "י״ד שבט תשפ״ו");
    EXPECT_EQ(day_before.holiday_text, "");
}

// A 29-day month has no day 30 to carry 145-150, so its day 29 takes 140-150 in one go. Chapter
// 119 is shared between days 25 and 26, cut after verse 96.
TEST(Tehillim, chapters_by_day_with_day_29_depending_on_the_month_length) {
    struct Case {
        HebrewDate date;
        const char* chapters;
    };
    const Case cases[] = {
        {{5786, HebrewMonth::cheshvan, 1}, "1-9"},
        {{5786, HebrewMonth::cheshvan, 25}, "119:1-96"},
        {{5786, HebrewMonth::cheshvan, 26}, "119:97-176"},
        {{5786, HebrewMonth::cheshvan, 29}, "140-150"},  // Cheshvan 5786 has 29 days
        {{5785, HebrewMonth::cheshvan, 29}, "140-144"},  // Cheshvan 5785 has 30
        {{5785, HebrewMonth::cheshvan, 30}, "145-150"},
        {{5786, HebrewMonth::elul, 29}, "140-150"},
        {{5786, HebrewMonth::tishrei, 29}, "140-144"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chapters);
        EXPECT_EQ(compute_tehillim(c.date), c.chapters);
    }
}

// nullopt means no override and falls back to the portion held in texts. An engaged optional
// replaces it even with an empty string, so the choice must depend on has_value() and not on
// emptiness.
TEST(Tehillim, a_day_override_wins_even_when_empty) {
    const CalendarTexts texts = compute_calendar_texts(2026y / 2 / 2, {});  // 15 Shvat
    EXPECT_EQ(tehillim_for_day(texts, std::nullopt), "77-78");
    EXPECT_EQ(tehillim_for_day(texts, std::string{}), "");
    EXPECT_EQ(tehillim_for_day(texts, std::string{"1-150"}), "1-150");
}

TEST(RoshChodeshDays, the_thirtieth_comes_first_when_the_month_has_one) {
    // Shvat has 30 days: Rosh Chodesh Adar is 30 Shvat and 1 Adar.
    EXPECT_EQ(rosh_chodesh_days({5786, HebrewMonth::shvat, 10}),
              (std::vector<HebrewDate>{{5786, HebrewMonth::shvat, 30}, {5786, HebrewMonth::adar, 1}}));
    // Teves has 29: one day.
    EXPECT_EQ(rosh_chodesh_days({5786, HebrewMonth::teves, 20}),
              (std::vector<HebrewDate>{{5786, HebrewMonth::shvat, 1}}));
    // Elul leads to Tishrei of the next year.
    EXPECT_EQ(rosh_chodesh_days({5786, HebrewMonth::elul, 25}),
              (std::vector<HebrewDate>{{5787, HebrewMonth::tishrei, 1}}));
    // Shvat of a leap year leads to Adar I.
    EXPECT_EQ(rosh_chodesh_days({5787, HebrewMonth::shvat, 25}).back(), (HebrewDate{5787, HebrewMonth::adar_1, 1}));
    // One name per date, in the order given: these are Tuesday 17 and Wednesday 18 February 2026.
    EXPECT_EQ(hebrew_weekday_names({{5786, HebrewMonth::shvat, 30}, {5786, HebrewMonth::adar, 1}}),
              (std::vector<std::string_view>{"שלישי", "רביעי"}));
}

TEST(MoladLine, announces_the_coming_molad_with_day_or_night_of_the_named_day) {
    struct Case {
        int year;
        HebrewMonth month;
        const char* line;
    };
    // A night time in the evening names the following day, while one after midnight names the day
    // already begun. The rows place the evening switch somewhere between 17:15 and 18:14.
    const Case cases[] = {
        {5786, HebrewMonth::shvat, "מולד חודש שבט יום ראשון 15:06 11-חל׳"},
        {5752, HebrewMonth::teves, "מולד חודש טבת יום שישי 17:15 3-חל׳"},       // 17:15 is still day
        {5751, HebrewMonth::cheshvan, "מולד חודש חשוון יום שישי 06:58 7-חל׳"},  // 06:58 is day
        {5752, HebrewMonth::shvat, "מולד חודש שבט ליל ראשון 05:59 4-חל׳"},      // before 06:00: night of the same day
        {5752, HebrewMonth::adar_1,
         "מולד חודש אדר ליל שלישי 18:43 5-חל׳"},  // Monday 18:43 is Tuesday night; Adar I is "אדר"
        {5756, HebrewMonth::shvat, "מולד חודש שבט ליל ראשון 18:42 0-חל׳"},     // Saturday evening names Sunday
        {5751, HebrewMonth::tishrei, "מולד חודש תשרי ליל חמישי 18:14 6-חל׳"},  // from Elul, Tishrei of the next year
        {5787, HebrewMonth::adar_2, "מולד חודש אדר ב׳ ליל שני 01:23 7-חל׳"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Three days before the 1st falls inside the display window whether Rosh Chodesh has one
        // day or two. For 1 Shvat 5786, 19 January 2026, today is 16 January; for 1 Tishrei 5751
        // it is 27 Elul 5750.
        const std::chrono::sys_days today = civil_date_of_hebrew_date({c.year, c.month, 1}) - std::chrono::days{3};
        EXPECT_EQ(compute_molad_line(today), c.line);
    }
}

TEST(MoladLine, shows_from_seven_days_before_rosh_chodesh_until_its_first_day) {
    // Rosh Chodesh Shvat 5786 is Monday 19 January 2026 (one day); Rosh Chodesh Adar is 17 and 18 February.
    struct Case {
        std::chrono::sys_days today;
        bool shown;
    };
    // The line opens seven days before the first day of Rosh Chodesh and is gone on the 1st of the
    // new month. With one day, 19 January is already the 1st, so it is blank; with two, 17
    // February is 30 Shvat and still shows the line.
    const Case cases[] = {
        {2026y / 1 / 11, false}, {2026y / 1 / 12, true}, {2026y / 1 / 19, false}, {2026y / 2 / 9, false},
        {2026y / 2 / 10, true},  {2026y / 2 / 17, true}, {2026y / 2 / 18, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::iso_date(c.today));
        EXPECT_EQ(!compute_molad_line(c.today).empty(), c.shown);
    }
}

}  // namespace
}  // namespace merovan
