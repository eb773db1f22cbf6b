#include "calendar/seasonal_notes.hpp"

#include "calendar/hebrew_calendar.hpp"
#include "calendar_fixtures.hpp"

#include <gtest/gtest.h>

namespace merovan {
namespace {

using namespace std::chrono_literals;
using std::chrono::sys_days;

sys_days on(int year, HebrewMonth month, int day) { return civil_date_of_hebrew_date({year, month, day}); }

std::string first_note(sys_days today) {
    const std::string notes = compute_seasonal_notes(today, true);
    return notes.substr(0, notes.find(" • "));
}

std::string second_note(sys_days today, bool israel) {
    std::string notes = compute_seasonal_notes(today, israel);
    notes = notes.substr(notes.find(" • ") + std::string(" • ").size());
    return notes.substr(0, notes.find(" • "));
}

bool omits_tachanun(sys_days today, bool israel) {
    return compute_seasonal_notes(today, israel).ends_with(" • א\"א תחנון");
}

TEST(SeasonalNotes, wind_from_22_tishrei_through_14_nissan) {
    struct Case {
        HebrewMonth month;
        int day;
        const char* note;
    };
    const Case cases[] = {
        {HebrewMonth::tishrei, 21, "מוריד הטל"}, {HebrewMonth::tishrei, 22, "משיב הרוח"},
        {HebrewMonth::adar, 10, "משיב הרוח"},    {HebrewMonth::nissan, 14, "משיב הרוח"},
        {HebrewMonth::nissan, 15, "מוריד הטל"},  {HebrewMonth::elul, 29, "מוריד הטל"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day);
        EXPECT_EQ(first_note(on(5786, c.month, c.day)), c.note);
    }
}

TEST(SeasonalNotes, rain_in_israel_from_7_cheshvan_through_14_nissan) {
    struct Case {
        HebrewMonth month;
        int day;
        const char* note;
    };
    const Case cases[] = {
        {HebrewMonth::tishrei, 25, "ותן ברכה"},    {HebrewMonth::cheshvan, 6, "ותן ברכה"},
        {HebrewMonth::cheshvan, 7, "ותן טל ומטר"}, {HebrewMonth::nissan, 14, "ותן טל ומטר"},
        {HebrewMonth::nissan, 15, "ותן ברכה"},     {HebrewMonth::sivan, 1, "ותן ברכה"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day);
        EXPECT_EQ(second_note(on(5786, c.month, c.day), true), c.note);
    }
}

TEST(SeasonalNotes, rain_abroad_from_december_5_or_6_moved_off_shabbat) {
    struct Case {
        sys_days today;
        const char* note;
    };
    const Case cases[] = {
        {2025y / 12 / 4, "ותן ברכה"},
        {2025y / 12 / 5, "ותן טל ומטר"},  // 2026 is a common year
        {2023y / 12 / 5, "ותן ברכה"},
        {2023y / 12 / 6, "ותן טל ומטר"},  // 2024 is a leap year
        {2026y / 12 / 5, "ותן ברכה"},
        {2026y / 12 / 6, "ותן טל ומטר"},  // 5 December 2026 is a Saturday
        {2027y / 1 / 1, "ותן טל ומטר"},
        {2026y / 4 / 1, "ותן טל ומטר"},  // 14 Nissan 5786
        {2026y / 4 / 2, "ותן ברכה"},
        // The date is fixed in the Julian calendar (the old reckoning of the equinox), so it moves a day
        // later in Gregorian terms in each century year that Gregory dropped a leap day from.
        {2100y / 12 / 5, "ותן ברכה"},
        {2100y / 12 / 6, "ותן טל ומטר"},  // 2101 is common, but 2100 lost a day
        {2103y / 12 / 6, "ותן ברכה"},
        {2103y / 12 / 7, "ותן טל ומטר"},  // before the leap year 2104
        {1850y / 12 / 3, "ותן ברכה"},
        {1850y / 12 / 4, "ותן טל ומטר"},  // the 19th century began a day earlier
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::iso_date(c.today));
        EXPECT_EQ(second_note(c.today, false), c.note);
    }
    // Every day of Tishrei and Cheshvan asks for blessing.
    for (sys_days day = on(5786, HebrewMonth::tishrei, 1); day < on(5786, HebrewMonth::kislev, 1);
         day += std::chrono::days{1}) {
        ASSERT_EQ(second_note(day, false), "ותן ברכה") << testing::iso_date(day);
    }
}

TEST(SeasonalNotes, tachanun_is_omitted_on_shabbat_in_nissan_and_on_festive_days_but_not_on_fasts) {
    struct Case {
        sys_days today;
        bool omitted;
    };
    const Case cases[] = {
        {on(5786, HebrewMonth::cheshvan, 8), false},  // an ordinary Thursday
        {2025y / 11 / 1, true},                       // a Saturday
        {on(5786, HebrewMonth::nissan, 3), true},
        {on(5786, HebrewMonth::cheshvan, 1), true},  // Rosh Chodesh
        {on(5786, HebrewMonth::kislev, 27), true},   // Chanukah
        {on(5786, HebrewMonth::adar, 14), true},     // Purim
        {on(5786, HebrewMonth::adar, 15), true},     // Shushan Purim
        {on(5786, HebrewMonth::tishrei, 18), true},  // Chol HaMoed
        {on(5786, HebrewMonth::av, 9), false},       // the Ninth of Av on a Thursday
        {on(5786, HebrewMonth::teves, 10), false},
        {on(5786, HebrewMonth::adar, 13), false},  // the fast of Esther
        {on(5786, HebrewMonth::elul, 29), true},
        {on(5786, HebrewMonth::tishrei, 9), true},
        {on(5786, HebrewMonth::tishrei, 4), false},  // the day after the fast of Gedaliah
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::iso_date(c.today));
        EXPECT_EQ(omits_tachanun(c.today, false), c.omitted);
        EXPECT_EQ(omits_tachanun(c.today, true), c.omitted);
    }
    // 22 Nissan is Pesach abroad only; both omit Tachanun in Nissan anyway. 23 Tishrei is Simchas Torah abroad.
    EXPECT_TRUE(omits_tachanun(on(5786, HebrewMonth::tishrei, 23), false));
    EXPECT_FALSE(omits_tachanun(on(5786, HebrewMonth::tishrei, 23), true));
}

TEST(OwnerNotices, items_are_split_trimmed_and_those_naming_computed_notes_dropped) {
    struct Case {
        const char* text;
        const char* items;
    };
    const Case cases[] = {
        {"קידוש אחרי התפילה•משיב הרוח בתפילה•שיעור בערב•", "קידוש אחרי התפילה • שיעור בערב"},
        {"  אחד  •  שתיים ", "אחד • שתיים"},
        {"המולד יוכרז בשבת • שמחה", "שמחה"},
        {"לא אומרים תחנון היום", ""},
        {"•••", ""},
        {"", ""},
        {"\u00A0הודעה\u3000", "הודעה"},  // Unicode white space
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(owner_notice_items(c.text), c.items);
    }
}

TEST(JoinOptionalTexts, joins_non_empty_trimmed_texts) {
    EXPECT_EQ(join_optional_texts(" a ", "b\n"), "a • b");
    EXPECT_EQ(join_optional_texts("a", "  "), "a");
    EXPECT_EQ(join_optional_texts("", "b"), "b");
    EXPECT_EQ(join_optional_texts(" ", ""), "");
    EXPECT_EQ(notice_separator, "\x20\xE2\x80\xA2\x20");
}

TEST(BottomStatus, notes_then_owner_items_then_the_molad_line) {
    EXPECT_EQ(compute_bottom_status("משיב הרוח • ותן טל ומטר", "", ""), "משיב הרוח • ותן טל ומטר");
    EXPECT_EQ(compute_bottom_status("א • ב", "", "מולד חודש שבט יום ראשון 15:06 11-חל׳"),
              "א • ב • מולד חודש שבט יום ראשון 15:06 11-חל׳");
    EXPECT_EQ(compute_bottom_status("א • ב", "ג•ד", "מולד"), "א • ב • ג • ד • מולד");
}

}  // namespace
}  // namespace merovan
