/*
 * Checks how time rows are built from instants and schedule entries, and how the next row is
 * marked. The rule tests build rows by hand, run mark_next_row on them in place and read the mark
 * back through marked. The row tests pass labelled instants or schedule entries to make_zman_rows
 * and make_schedule_rows and compare the text, label, time of day and unset mark of the result.
 */
#include "board/time_row.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace merovan {
namespace {

using namespace std::chrono_literals;

std::vector<TimeRow> rows_at(std::initializer_list<std::chrono::nanoseconds> times) {
    std::vector<TimeRow> rows;
    for (auto t : times) rows.push_back(TimeRow{"", "", t, true});  // marks set on purpose: the rule clears them
    return rows;
}

// Unlike a plain search, this walks the whole list and reports a failure inside the helper when a
// second mark turns up. On no mark it returns nullopt.
std::optional<std::size_t> marked(const std::vector<TimeRow>& rows) {
    std::optional<std::size_t> index;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i].is_next) continue;
        EXPECT_FALSE(index.has_value()) << "two rows marked";
        index = i;
    }
    return index;
}

TEST(NextTimeRule, marks_the_first_row_in_list_order_not_earlier_than_now) {
    struct Case {
        const char* name;
        std::initializer_list<std::chrono::nanoseconds> times;
        std::chrono::nanoseconds now;
        std::optional<std::size_t> expected;
    };
    // The order of the list decides, not the size of the times: for 5h, 9h, 6h at 5:01 the mark
    // goes to 9h at index 1, although 6h is nearer. Of two equal times the earlier position wins.
    const Case cases[] = {
        {"equal to the nanosecond counts", {6h, 7h, 8h}, 7h, 1},
        {"a nanosecond later moves on", {6h, 7h, 8h}, 7h + 1ns, 2},
        {"all past: none", {6h, 7h, 8h}, 23h + 30min, std::nullopt},
        {"before all: the first", {6h, 7h, 8h}, 30min, 0},
        {"same times: the first of them", {6h, 7h, 7h}, 6h + 1s, 1},
        {"list order, not the earliest time", {5h, 9h, 6h}, 5h + 1min, 1},
        {"empty list", {}, 0h, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, since mark_next_row changes the rows it is given.
        auto rows = rows_at(c.times);
        mark_next_row(rows, c.now);
        EXPECT_EQ(marked(rows), c.expected);
    }
}

TEST(TimeRows, zman_rows_take_the_local_time_of_day_at_their_own_offset) {
    using std::chrono::sys_days;
    const auto day = std::chrono::sys_seconds{sys_days{std::chrono::year{2026} / 3 / 8}};
    const LabelledInstant zmanim[] = {
        {"Sunrise", {day + 11h + 20min + 59s, -4h}},  // 07:20:59 local
        {"Alos", {day + 4h + 7min, -5h}},             // 23:07 of the day before: wraps onto the dial
        {"Sunset", {day + 17h + 45min, 0s}},          // 17:45 at UTC
        {"Late", {day + 23h + 30min, 2h}},            // 01:30 the next day
    };
    const auto rows = make_zman_rows(zmanim);
    ASSERT_EQ(rows.size(), 4u);
    // The text cuts the seconds, so 7:20:59 reads "7:20" and not "7:21", while the stored time
    // keeps them.
    EXPECT_EQ(rows[0], (TimeRow{"7:20", "Sunrise", 7h + 20min + 59s, false}));
    EXPECT_EQ(rows[1], (TimeRow{"11:07", "Alos", 23h + 7min, false}));
    EXPECT_EQ(rows[2], (TimeRow{"5:45", "Sunset", 17h + 45min, false}));
    EXPECT_EQ(rows[3], (TimeRow{"1:30", "Late", 1h + 30min, false}));
}

// At both ends the sum of instant and offset lies outside the 64-bit range, yet the time of day
// must still land from 0h up to, but not including, 24h.
TEST(TimeRows, zman_at_the_ends_of_the_instant_range_stays_on_the_dial) {
    const LabelledInstant zmanim[] = {
        {"max", {std::chrono::sys_seconds::max(), std::chrono::seconds{std::numeric_limits<std::int64_t>::max()}}},
        {"min", {std::chrono::sys_seconds::min(), std::chrono::seconds{std::numeric_limits<std::int64_t>::min()}}},
    };
    for (const auto& row : make_zman_rows(zmanim)) {
        SCOPED_TRACE(row.label);
        EXPECT_GE(row.time, 0s);
        EXPECT_LT(row.time, 24h);
    }
}

TEST(TimeRows, schedule_rows_are_labelled_by_service_and_keep_their_order) {
    // Midnight and noon are the edge cases of the twelve-hour form: 0h has to read 12:00 am and
    // 12h has to read 12:00 pm.
    const ScheduleEntry entries[] = {
        {0h, ServiceKind::maariv},
        {6h + 30min, ServiceKind::shacharis},
        {12h, ServiceKind::mincha},
        {19h + 27min + 37s, ServiceKind::mincha},
    };
    const ServiceLabels labels = {"Shacharis", "Mincha", "Maariv"};
    const auto rows = make_schedule_rows(entries, labels);
    const std::vector<TimeRow> expected = {
        {"12:00 am", "Maariv", 0h, false},
        {"6:30 am", "Shacharis", 6h + 30min, false},
        {"12:00 pm", "Mincha", 12h, false},
        {"7:27 pm", "Mincha", 19h + 27min + 37s, false},  // seconds kept for the next-time rule
    };
    // Comparing whole vectors also checks the number and order of the rows.
    EXPECT_EQ(rows, expected);
}

}  // namespace
}  // namespace merovan
