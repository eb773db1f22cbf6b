/*
 * Checks the texts computed for a civil date, from the Hebrew date and weekly portion to the
 * notice line at the bottom. compute_calendar_texts turns a date and settings into one
 * CalendarTexts record; tehillim_for_day and bottom_status_for_day then combine that record with
 * texts set for the day. The tests run this path for the diaspora and Israel settings, in both
 * display languages, and at the far ends of the civil range.
 */
#include "calendar/calendar_texts.hpp"

#include "calendar_fixtures.hpp"

#include <gtest/gtest.h>

namespace merovan {
namespace {

using namespace std::chrono_literals;

// The first field selects the Israel rules, the second the display language.
constexpr CalendarSettings diaspora{false, DisplayLanguage::hebrew};
constexpr CalendarSettings israel{true, DisplayLanguage::hebrew};

TEST(CalendarTexts, one_record_holds_every_calendar_text_of_the_date) {
    // Shabbat 17 January 2026, 28 Teves 5786: blessing of Shvat, its molad on Sunday afternoon.
    const CalendarTexts texts = compute_calendar_texts(2026y / 1 / 17, diaspora);
    EXPECT_EQ(texts.hebrew, (HebrewDate{5786, HebrewMonth::teves, 28}));
    EXPECT_EQ(texts.hebrew_date, "כ״ח טבת תשפ״ו");
    EXPECT_EQ(texts.holiday_text, "");
    EXPECT_EQ(texts.tehillim, "135-139");
    EXPECT_EQ(texts.parsha, "וארא");
    EXPECT_EQ(texts.mevarchim_text, "מברכין החודש שבט");
    // Teves has 29 days in this year, so with 28 Teves on Saturday, 1 Shvat falls on Monday, 19
    // January. The molad below comes a day earlier, on the Sunday.
    EXPECT_EQ(texts.rosh_chodesh_announcement, "ר\"ח ביום שני");
    EXPECT_EQ(texts.rosh_chodesh_text, "ר\"ח שבט ביום שני");
    EXPECT_EQ(texts.pirkei_avot_text, "");
    EXPECT_EQ(texts.seasonal_notes, "משיב הרוח • ותן טל ומטר • א\"א תחנון");
    EXPECT_EQ(texts.molad_line, "מולד חודש שבט יום ראשון 15:06 11-חל׳");
}

// 3 September 1990 is a Monday, so the line is expected on a weekday too, not just on Shabbat
// itself.
TEST(CalendarTexts, the_pirkei_avot_line_follows_the_display_language) {
    const auto hebrew = compute_calendar_texts(1990y / 9 / 3, {false, DisplayLanguage::hebrew});
    const auto english = compute_calendar_texts(1990y / 9 / 3, {false, DisplayLanguage::english});
    EXPECT_EQ(hebrew.pirkei_avot_text, "פרקי אבות: פרקים ג׳ וד׳");
    EXPECT_EQ(english.pirkei_avot_text, "Pirkei Avot: Chapters 3 and 4");
    // The portion name does not follow the display language; it is the same in both records.
    EXPECT_EQ(hebrew.parsha, english.parsha);
}

TEST(CalendarTexts, day_override_texts_win_even_when_empty) {
    const CalendarTexts texts = compute_calendar_texts(2025y / 10 / 29, israel);  // 7 Cheshvan, a Wednesday
    // nullopt means that no override is set and the computed text stays. A present but empty
    // string is an override too, and blanks the text.
    EXPECT_EQ(tehillim_for_day(texts, std::nullopt), "39-43");
    EXPECT_EQ(tehillim_for_day(texts, std::string{}), "");
    // The second argument is the standing notice and the third the override for the day, which
    // replaces just the notice: the seasonal part in front stays in all three results.
    EXPECT_EQ(bottom_status_for_day(texts, "שיעור בערב", std::nullopt), "משיב הרוח • ותן טל ומטר • שיעור בערב");
    // With an empty override the line ends after the seasonal part, with no bullet left hanging.
    EXPECT_EQ(bottom_status_for_day(texts, "שיעור בערב", std::string{}), "משיב הרוח • ותן טל ומטר");
    EXPECT_EQ(bottom_status_for_day(texts, "שיעור בערב", std::string{"קידוש"}), "משיב הרוח • ותן טל ומטר • קידוש");
}

TEST(CalendarTexts, dates_at_the_ends_of_the_civil_range_give_texts_without_failing) {
    using std::chrono::year;
    for (const std::chrono::sys_days day :
         {std::chrono::sys_days{year{-32767} / 1 / 1}, std::chrono::sys_days{year{2} / 6 / 1},
          std::chrono::sys_days{year{32767} / 12 / 31}}) {
        for (const CalendarSettings& settings : {diaspora, israel}) {
            SCOPED_TRACE(testing::iso_date(day));
            const CalendarTexts texts = compute_calendar_texts(day, settings);
            // Taken from the computed Hebrew year, so the expectations move along if the first
            // supported year changes.
            const bool supported = texts.hebrew.year >= first_supported_hebrew_year;
            EXPECT_EQ(texts.hebrew_date.empty(), !supported);
            // The seasonal notes are required even for years that are too early for the other
            // texts.
            EXPECT_FALSE(texts.seasonal_notes.empty());
            if (!supported) {
                EXPECT_EQ(texts.parsha, "");
                EXPECT_EQ(texts.rosh_chodesh_text, "");
                EXPECT_EQ(texts.molad_line, "");
            }
        }
    }
}

TEST(CalendarTexts, notice_line_across_a_year_in_both_modes) {
    struct Case {
        std::chrono::sys_days today;
        const char* diaspora_line;
        const char* israel_line;
    };
    // The notice is awkward on purpose. Its middle part opens with a seasonal phrase and is absent
    // from all the expected lines, and its closing bullet must not leave an empty part at the end.
    const std::string owner = "שיעור דף יומי • משיב הרוח כבר מתחילים • קידוש אחרי התפילה •";
    // The dates sit on both sides of the changes in the line. The molad is absent on 14 October,
    // eight days before Rosh Chodesh, and present on the 15th, seven days before. On 29 October
    // and 4 December the two settings ask for different things in the second part; by 15 December
    // they agree again.
    const Case cases[] = {
        {2025y / 9 / 23,  // 1 Tishrei 5786, Rosh Hashana
         "מוריד הטל • ותן ברכה • א\"א תחנון • שיעור דף יומי • קידוש אחרי התפילה",
         "מוריד הטל • ותן ברכה • א\"א תחנון • שיעור דף יומי • קידוש אחרי התפילה"},
        {2025y / 10 / 14,  // Shemini Atzeres
         "משיב הרוח • ותן ברכה • א\"א תחנון • שיעור דף יומי • קידוש אחרי התפילה",
         "משיב הרוח • ותן ברכה • א\"א תחנון • שיעור דף יומי • קידוש אחרי התפילה"},
        {2025y / 10 / 15,  // 23 Tishrei: Simchas Torah abroad, an ordinary day in Israel; Rosh Chodesh in 7 days
         "משיב הרוח • ותן ברכה • א\"א תחנון • שיעור דף יומי • קידוש אחרי התפילה • מולד חודש חשוון ליל רביעי 00:54 "
         "8-חל׳",
         "משיב הרוח • ותן ברכה • שיעור דף יומי • קידוש אחרי התפילה • מולד חודש חשוון ליל רביעי 00:54 8-חל׳"},
        {2025y / 10 / 29,  // 7 Cheshvan
         "משיב הרוח • ותן ברכה • שיעור דף יומי • קידוש אחרי התפילה",
         "משיב הרוח • ותן טל ומטר • שיעור דף יומי • קידוש אחרי התפילה"},
        {2025y / 12 / 4,  // the day before the rain abroad
         "משיב הרוח • ותן ברכה • שיעור דף יומי • קידוש אחרי התפילה",
         "משיב הרוח • ותן טל ומטר • שיעור דף יומי • קידוש אחרי התפילה"},
        {2025y / 12 / 15,  // 25 Kislev, Chanukah, with the molad of Teves ahead
         "משיב הרוח • ותן טל ומטר • א\"א תחנון • שיעור דף יומי • קידוש אחרי התפילה • מולד חודש טבת ליל שבת 02:22 "
         "10-חל׳",
         "משיב הרוח • ותן טל ומטר • א\"א תחנון • שיעור דף יומי • קידוש אחרי התפילה • מולד חודש טבת ליל שבת 02:22 "
         "10-חל׳"},
        {2026y / 3 / 2,  // the fast of Esther
         "משיב הרוח • ותן טל ומטר • שיעור דף יומי • קידוש אחרי התפילה",
         "משיב הרוח • ותן טל ומטר • שיעור דף יומי • קידוש אחרי התפילה"},
        {2026y / 4 / 3,  // 16 Nissan
         "מוריד הטל • ותן ברכה • א\"א תחנון • שיעור דף יומי • קידוש אחרי התפילה",
         "מוריד הטל • ותן ברכה • א\"א תחנון • שיעור דף יומי • קידוש אחרי התפילה"},
        {2026y / 7 / 23,  // the Ninth of Av, a Thursday
         "מוריד הטל • ותן ברכה • שיעור דף יומי • קידוש אחרי התפילה",
         "מוריד הטל • ותן ברכה • שיעור דף יומי • קידוש אחרי התפילה"},
        {2026y / 9 / 8,  // 26 Elul, the molad of Tishrei 5787 ahead
         "מוריד הטל • ותן ברכה • שיעור דף יומי • קידוש אחרי התפילה • מולד חודש תשרי ליל שבת 20:59 1-חל׳",
         "מוריד הטל • ותן ברכה • שיעור דף יומי • קידוש אחרי התפילה • מולד חודש תשרי ליל שבת 20:59 1-חל׳"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::iso_date(c.today));
        // nullopt leaves the owner's notice in use, so the line joins the seasonal notes, the
        // filtered notice and, where one is due, the molad.
        EXPECT_EQ(bottom_status_for_day(compute_calendar_texts(c.today, diaspora), owner, std::nullopt),
                  c.diaspora_line);
        EXPECT_EQ(bottom_status_for_day(compute_calendar_texts(c.today, israel), owner, std::nullopt), c.israel_line);
    }
}

}  // namespace
}  // namespace merovan
