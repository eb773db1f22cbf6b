/*
 * Checks the three texts for a time of day against one table: the zman form without am or pm, the
 * schedule form with it, and the clock form with seconds as well.
 */
#include "zmanim/time_text.hpp"

#include <gtest/gtest.h>

namespace merovan {
namespace {

using namespace std::chrono_literals;

TEST(TimeText, writes_the_three_forms_on_the_twelve_hour_dial) {
    struct Case {
        std::chrono::nanoseconds time;
        std::string_view zman;
        std::string_view schedule;
        std::string_view clock;
    };
    // Hours 0 and 12 both read 12 and differ in the suffix alone, while 13 reads 1. The hour has
    // no leading zero; minutes and seconds have two digits.
    const Case cases[] = {
        {0h, "12:00", "12:00 am", "12:00:00 am"},
        {7min, "12:07", "12:07 am", "12:07:00 am"},
        {30min, "12:30", "12:30 am", "12:30:00 am"},
        {7h + 5min + 9s, "7:05", "7:05 am", "7:05:09 am"},
        {11h + 59min + 59s + 999'999'999ns, "11:59", "11:59 am", "11:59:59 am"},  // dropped, never rounded
        {12h, "12:00", "12:00 pm", "12:00:00 pm"},
        {12h + 45min, "12:45", "12:45 pm", "12:45:00 pm"},
        {13h + 5min, "1:05", "1:05 pm", "1:05:00 pm"},
        {23h + 59min + 59s, "11:59", "11:59 pm", "11:59:59 pm"},
        {10h + 1min + 59s + 500ms, "10:01", "10:01 am", "10:01:59 am"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time.count());
        EXPECT_EQ(zman_time_text(c.time), c.zman);
        EXPECT_EQ(schedule_time_text(c.time), c.schedule);
        EXPECT_EQ(clock_time_text(c.time), c.clock);
    }
}

}  // namespace
}  // namespace merovan
