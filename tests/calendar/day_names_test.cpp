/*
 * Checks the English and Hebrew weekday names and the written civil date against literal texts,
 * covering the seven weekdays one by one.
 */
#include "calendar/day_names.hpp"

#include <gtest/gtest.h>

namespace merovan {
namespace {

using namespace std::chrono;

TEST(DayNames, weekdays_in_english_and_hebrew) {
    struct Case {
        weekday day;
        std::string_view en;
        std::string_view he;
    };
    const Case cases[] = {
        {Monday, "Monday", "שני"},       {Tuesday, "Tuesday", "שלישי"}, {Wednesday, "Wednesday", "רביעי"},
        {Thursday, "Thursday", "חמישי"}, {Friday, "Friday", "שישי"},    {Saturday, "Saturday", "שבת"},
        {Sunday, "Sunday", "ראשון"},
    };
    for (const auto& c : cases) {
        // Names the weekday in a failure, as the two checks look alike for all cases.
        SCOPED_TRACE(c.en);
        EXPECT_EQ(weekday_en(c.day), c.en);
        EXPECT_EQ(weekday_he(c.day), c.he);
    }
}

TEST(DayNames, civil_date_has_the_month_name_and_an_unpadded_day) {
    EXPECT_EQ(civil_date_text(year{2026} / February / 3), "February 3, 2026");
    EXPECT_EQ(civil_date_text(year{2025} / December / 31), "December 31, 2025");
    // The year is not padded either: 999 stays three digits and does not become 0999.
    EXPECT_EQ(civil_date_text(year{999} / January / 1), "January 1, 999");
}

}  // namespace
}  // namespace merovan
