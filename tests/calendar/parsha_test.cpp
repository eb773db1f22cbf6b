/*
 * Checks the weekly portion text for a civil day, in Israel and abroad. The long run compares each
 * fixture Shabbat with the reference, and the short tables cover weekdays and the step from a day
 * to its coming Shabbat.
 */
#include "calendar/parsha.hpp"

#include "calendar_fixtures.hpp"

#include <gtest/gtest.h>

namespace merovan {
namespace {

using namespace std::chrono_literals;

TEST(Parsha, every_shabbat_from_1990_to_2060_shows_portion_and_special_name_in_both_modes) {
    int failures = 0;
    for (const auto& s : testing::fixture_shabbatot()) {
        for (const bool israel : {false, true}) {
            // The expected text is the portion, then the special name. The space is added only
            // after a portion, so a special name on a Shabbat without one has no leading blank.
            std::string want = israel ? s.israel_portion : s.diaspora_portion;
            if (!s.special.empty()) {
                want += (want.empty() ? "" : " ") + s.special;
            }
            const std::string got = compute_parsha(s.saturday, israel);
            // Only mismatches advance the counter, and reporting stops after 20 of them while
            // counting goes on.
            if (got != want && failures++ < 20) {
                ADD_FAILURE() << testing::iso_date(s.saturday) << (israel ? " Israel" : " diaspora") << ": got \""
                              << got << "\", want \"" << want << "\"";
            }
        }
    }
    EXPECT_EQ(failures, 0);
}

TEST(Parsha, every_day_of_the_week_shows_the_coming_shabbat) {
    struct Case {
        std::chrono::sys_days today;
        bool israel;
        const char* text;
    };
    const Case cases[] = {
        {2026y / 3 / 2, false, "כי תשא פרה"},         // Monday
        {2026y / 3 / 6, false, "כי תשא פרה"},         // Friday
        {2026y / 3 / 7, false, "כי תשא פרה"},         // the Shabbat itself
        {2026y / 3 / 8, false, "ויקהל פקודי החודש"},  // Sunday looks to the next Shabbat
        {2026y / 4 / 4, false, ""},                   // Shabbat of Chol HaMoed Pesach
        {2019y / 4 / 22, false, ""},                  // the eighth day of Pesach on Shabbat abroad ...
        {2019y / 4 / 22, true, "אחרי מות"},           // ... is an ordinary Shabbat in Israel
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::iso_date(c.today));
        EXPECT_EQ(compute_parsha(c.today, c.israel), c.text);
    }
}

// The result is 0 to 6 days ahead: a Saturday maps to itself, and Sunday 8 March has the longest
// way to go, to 14 March.
TEST(Parsha, coming_shabbat_is_today_on_saturday_and_six_days_ahead_on_sunday) {
    EXPECT_EQ(coming_shabbat(2026y / 3 / 7), std::chrono::sys_days{2026y / 3 / 7});
    EXPECT_EQ(coming_shabbat(2026y / 3 / 8), std::chrono::sys_days{2026y / 3 / 14});
    EXPECT_EQ(coming_shabbat(2026y / 3 / 13), std::chrono::sys_days{2026y / 3 / 14});
}

}  // namespace
}  // namespace merovan
