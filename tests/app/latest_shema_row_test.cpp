/*
 * Runs find_latest_shema_row over a table of small row lists and checks that it returns the time
 * of the first row whose label contains an accepted text, or nullopt when none does.
 */
#include "app/latest_shema_row.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace merovan {
namespace {

using namespace std::chrono_literals;

TimeRow row(const char* label, std::chrono::nanoseconds time) { return TimeRow{"", label, time, false}; }

TEST(LatestShemaRow, the_first_row_whose_label_names_the_latest_shema_wins) {
    struct Case {
        const char* name;
        std::vector<TimeRow> rows;
        std::optional<std::chrono::nanoseconds> expected;
    };
    // List order decides, not the clock: in first_in_list_order the 10h row precedes the 9h row,
    // both match, and 10h is expected.
    const Case cases[] = {
        {"empty", {}, std::nullopt},
        {"no_match", {row("Sunrise", 6h), row("\xD7\xA7\xD7\xA9", 9h)}, std::nullopt},  // קש without the quote
        {"full_abbreviation",
         {row("Sunrise", 6h), row("\xD7\xA1\xD7\x96\xD7\xA7 \xD7\x92\x22\xD7\xA8\xD7\x90", 9h)},
         9h},
        {"short_abbreviation",
         {row("\xD7\xA1\xD7\x95\xD7\xA3 \xD7\x96\xD7\x9E\xD7\x9F \xD7\xA7\x22\xD7\xA9", 9h + 5min)},
         9h + 5min},
        {"gershayim_is_not_the_quote", {row("\xD7\xA7\xD7\xB4\xD7\xA9", 9h)}, std::nullopt},  // ק״ש
        {"first_in_list_order", {row("\xD7\xA7\x22\xD7\xA9 late", 10h), row("\xD7\xA1\xD7\x96\xD7\xA7", 9h)}, 10h},
        {"both_texts_in_one_label", {row("\xD7\xA1\xD7\x96\xD7\xA7 \xD7\xA7\x22\xD7\xA9", 9h + 1min)}, 9h + 1min},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Compares optionals, so a missing match equals only nullopt and a zero time would fail;
        // EXPECT lets the remaining cases run.
        EXPECT_EQ(find_latest_shema_row(c.rows), c.expected);
    }
}

}  // namespace
}  // namespace merovan
