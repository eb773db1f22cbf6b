/*
 * Pins the exact Hebrew and English strings that the calendar lookups return. Months have two
 * lookups, one for use inside a full Hebrew date and one for the name alone. Weekdays are checked
 * in pairs, one row for each day of the week.
 */
#include "data/calendar_names.hpp"

#include <gtest/gtest.h>

namespace merovan {
namespace {

TEST(CalendarNames, adar_i_is_named_only_inside_the_hebrew_date) {
    EXPECT_EQ(hebrew_month_name_in_date(HebrewMonth::adar_1), "אדר א׳");
    EXPECT_EQ(hebrew_month_name(HebrewMonth::adar_1), "אדר");
    EXPECT_EQ(hebrew_month_name_in_date(HebrewMonth::adar_2), "אדר ב׳");
    EXPECT_EQ(hebrew_month_name(HebrewMonth::adar_2), "אדר ב׳");
    EXPECT_EQ(hebrew_month_name(HebrewMonth::adar), "אדר");
    EXPECT_EQ(hebrew_month_name(HebrewMonth::cheshvan), "חשוון");
    EXPECT_EQ(hebrew_month_name(HebrewMonth::elul), "אלול");
    // Both Adar names end with the geresh U+05F3.
    EXPECT_EQ(hebrew_month_name_in_date(HebrewMonth::adar_1), "\u05D0\u05D3\u05E8 \u05D0\u05F3");
}

TEST(CalendarNames, weekday_names_in_both_languages) {
    struct Case {
        date::weekday day;
        const char* hebrew;
        const char* english;
    };
    const Case cases[] = {
        {date::Sunday, "ראשון", "Sunday"},  {date::Monday, "שני", "Monday"},     {date::Tuesday, "שלישי", "Tuesday"},
        {date::Wednesday, "רביעי", "Wednesday"}, {date::Thursday, "חמישי", "Thursday"}, {date::Friday, "שישי", "Friday"},
        {date::Saturday, "שבת", "Saturday"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.english);
        EXPECT_EQ(hebrew_weekday_name(c.day), c.hebrew);
        EXPECT_EQ(english_weekday_name(c.day), c.english);
    }
}

}  // namespace
}  // namespace merovan
