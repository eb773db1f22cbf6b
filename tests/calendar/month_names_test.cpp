/*
 * Checks the two forms of a Hebrew month name, one for use inside a full date and one for use
 * elsewhere, which part ways at Adar I.
 */
#include "calendar/month_names.hpp"

#include <gtest/gtest.h>

namespace merovan {
namespace {

TEST(MonthNames, adar_i_is_named_only_inside_the_hebrew_date) {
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

}  // namespace
}  // namespace merovan
