#include "calendar/rosh_chodesh_texts.hpp"

#include "calendar_fixtures.hpp"

#include <gtest/gtest.h>

namespace merovan {
namespace {

using namespace std::chrono_literals;

TEST(Mevarchim, shown_on_the_shabbat_one_to_seven_days_before_rosh_chodesh) {
    struct Case {
        std::chrono::sys_days today;
        const char* text;
    };
    const Case cases[] = {
        {2026y / 5 / 9, ""},                     // Rosh Chodesh Sivan (Sunday 17 May) 8 days ahead
        {2026y / 5 / 16, "מברכין החודש סיון"},   // 1 day ahead
        {2026y / 5 / 15, ""},                    // not a Saturday
        {2025y / 12 / 13, "מברכין החודש טבת"},   // 7 days ahead of 30 Kislev
        {2025y / 12 / 20, ""},                   // the Shabbat that is itself the first day of Rosh Chodesh
        {2027y / 2 / 6, "מברכין החודש אדר"},     // before Adar I of a leap year: plain "אדר"
        {2027y / 3 / 6, "מברכין החודש אדר ב׳"},  // before Adar II
        {2026y / 9 / 5, ""},                     // Elul: Tishrei is not blessed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::iso_date(c.today));
        EXPECT_EQ(compute_mevarchim_text(c.today), c.text);
    }
}

TEST(RoshChodeshLines, announcement_and_line_from_seven_days_ahead_to_the_first_day) {
    struct Case {
        std::chrono::sys_days today;
        const char* announcement;
        const char* line;
    };
    const Case cases[] = {
        // Rosh Chodesh Adar 5786: Tuesday 17 and Wednesday 18 February 2026.
        {2026y / 2 / 9, "", "תענית אסתר - י״ג אדר"},  // 8 days ahead: the next special day instead
        {2026y / 2 / 10, "ר\"ח ביום שלישי וביום רביעי", "ר\"ח אדר ביום שלישי וביום רביעי"},
        {2026y / 2 / 17, "ר\"ח ביום שלישי וביום רביעי", "ר\"ח אדר ביום שלישי וביום רביעי"},  // its first day
        {2026y / 2 / 18, "", "תענית אסתר - י״ג אדר"},  // the second day: no longer
        // Rosh Chodesh Sivan 5786: Sunday 17 May, one day.
        {2026y / 5 / 9, "", "שבועות - ו׳ סיון"},
        {2026y / 5 / 10, "ר\"ח ביום ראשון", "ר\"ח סיון ביום ראשון"},
        // Leap year: Rosh Chodesh Adar II 5787 on Tuesday 9 and Wednesday 10 March 2027.
        {2027y / 3 / 5, "ר\"ח ביום שלישי וביום רביעי", "ר\"ח אדר ב׳ ביום שלישי וביום רביעי"},
        // Elul: Rosh Hashana 5787 is Saturday 12 September 2026.
        {2026y / 9 / 4, "", ""},  // 8 days ahead: a Rosh Hashana that far leaves the line empty
        {2026y / 9 / 5, "ר\"ח ביום שבת", "ראש השנה - א׳ תשרי"},
        {2026y / 9 / 11, "ר\"ח ביום שבת", "ראש השנה - א׳ תשרי"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::iso_date(c.today));
        EXPECT_EQ(compute_rosh_chodesh_announcement(c.today), c.announcement);
        EXPECT_EQ(compute_rosh_chodesh_text(c.today, false), c.line);
    }
}

TEST(UpcomingSpecialDay, names_the_first_named_day_after_today_with_its_hebrew_date) {
    struct Case {
        std::chrono::sys_days today;
        bool israel;
        const char* text;
    };
    const Case cases[] = {
        {2025y / 12 / 10, false, "חנוכה - כ״ה כסלו"},
        {2025y / 12 / 15, false, "חנוכה - כ״ו כסלו"},        // today itself is never searched
        {2026y / 3 / 2, false, "פורים - י״ד אדר"},           // from the fast of Esther
        {2027y / 3 / 22, false, "פורים - י״ד אדר ב׳"},       // leap year
        {2024y / 3 / 18, false, "תענית אסתר - י״א אדר ב׳"},  // 13 Adar II on Shabbat: the fast is on Thursday
        {2026y / 4 / 1, false, "פסח - ט״ו ניסן"},
        {2026y / 4 / 3, false, "חוה\"מ פסח - י״ז ניסן"},
        {2026y / 4 / 3, true, "חוה\"מ פסח - י״ז ניסן"},
        {2026y / 4 / 8, false, "אחרון של פסח - כ״ב ניסן"},  // 21 Nissan
        {2026y / 4 / 8, true, "שבועות - ו׳ סיון"},          // Israel keeps no eighth day
        {2026y / 5 / 22, false, "שבועות - ז׳ סיון"},
        {2026y / 5 / 22, true, "י\"ז בתמוז - י״ז תמוז"},
        {2025y / 10 / 13, false, "שמיני עצרת - כ״ב תשרי"},
        {2025y / 10 / 14, false, "שמחת תורה - כ״ג תשרי"},
        {2025y / 10 / 14, true, "חנוכה - כ״ה כסלו"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::iso_date(c.today));
        EXPECT_EQ(upcoming_special_day(c.today, c.israel), c.text);
    }
}

}  // namespace
}  // namespace merovan
