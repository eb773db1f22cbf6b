/*
 * Checks the Hebrew calendar arithmetic against reference tables, known dates and rules that hold
 * for whole ranges of years. The table tests take their days and molads from the fixture loader
 * and convert in both directions; the others use literal cases or walk long ranges and test the
 * results against each other. Long loops count their mismatches, print the first few and then
 * require the count to be zero, so one broken rule does not flood the output.
 */
#include "calendar/hebrew_calendar.hpp"

#include "calendar_fixtures.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace merovan {
namespace {

using namespace std::chrono_literals;
using testing::fixture_days;
using testing::fixture_molads;

// Prints the month as its enumerator number, and does not check that the date exists, so it can
// also name refused dates.
std::string describe(const HebrewDate& d) {
    return std::to_string(d.day) + "/" + std::to_string(static_cast<int>(d.month)) + "/" + std::to_string(d.year);
}

TEST(HebrewCalendar, every_day_from_1990_to_2060_matches_the_references_both_ways) {
    const auto& days = fixture_days();
    // 71 years of 365 days are 25915, and the 18 leap days from 1992 to 2060 make 25933. A table
    // with lost or extra lines stops here.
    ASSERT_EQ(days.size(), 25933u);
    int failures = 0;
    for (const auto& day : days) {
        const HebrewDate got = hebrew_date_at_noon(day.civil);
        // The order matters: failures++ runs only after a mismatch, so good days are not counted.
        // The count goes on past 20 while the messages stop.
        if (got != day.hebrew && failures++ < 20) {
            ADD_FAILURE() << testing::iso_date(day.civil) << ": got " << describe(got) << ", want "
                          << describe(day.hebrew);
        }
        // Starts from the reference date and not from got, so an error in one direction cannot
        // hide an error in the other.
        const std::chrono::sys_days back = civil_date_of_hebrew_date(day.hebrew);
        if (back != day.civil && failures++ < 20) {
            ADD_FAILURE() << describe(day.hebrew) << ": got " << testing::iso_date(back) << ", want "
                          << testing::iso_date(day.civil);
        }
    }
    // Catches the mismatches that were counted but no longer printed.
    EXPECT_EQ(failures, 0);
}

TEST(HebrewCalendar, every_molad_of_the_range_matches_the_announced_molad) {
    // Sunday comes first because c_encoding counts Sunday as 0.
    constexpr std::array<const char*, 7> weekdays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    const auto& molads = fixture_molads();
    // Guards against a cut-off table, with which the loop would pass after checking very little.
    ASSERT_GT(molads.size(), 800u);
    int failures = 0;
    for (const auto& expected : molads) {
        const Molad got = molad_of_month(expected.year, expected.month);
        const std::string weekday = weekdays[std::chrono::weekday{got.day}.c_encoding()];
        if ((weekday != expected.weekday || got.hour != expected.hour || got.minute != expected.minute ||
             got.chalakim != expected.chalakim) &&
            failures++ < 20) {
            ADD_FAILURE() << "molad of month " << static_cast<int>(expected.month) << " " << expected.year << ": got "
                          << weekday << " " << got.hour << ":" << got.minute << " " << got.chalakim;
        }
        // The fixed month lengths keep the first of the month within a few days of its molad.
        const auto first = civil_date_of_hebrew_date({expected.year, expected.month, 1});
        // The molad day is a local_days and the first of the month a sys_days, two types that
        // cannot be subtracted. Rebuilding it from its day count changes the type and not the
        // date. For Shvat 5786 the molad is on 18 January and the first on the 19th, which gives
        // -1.
        const auto offset = (std::chrono::sys_days{got.day.time_since_epoch()} - first).count();
        if ((offset < -4 || offset > 2) && failures++ < 20) {
            ADD_FAILURE() << "molad " << offset << " days from the month's start, year " << expected.year;
        }
    }
    EXPECT_EQ(failures, 0);
}

TEST(HebrewCalendar, molad_of_shvat_5786_is_sunday_15_06_and_11_chalakim) {
    const Molad molad = molad_of_month(5786, HebrewMonth::shvat);
    EXPECT_EQ(molad.day, std::chrono::local_days{2026y / 1 / 18});
    EXPECT_EQ(std::chrono::weekday{molad.day}, std::chrono::Sunday);
    EXPECT_EQ(molad.hour, 15);
    EXPECT_EQ(molad.minute, 6);
    EXPECT_EQ(molad.chalakim, 11);
}

TEST(HebrewCalendar, molad_tohu_is_sunday_evening_23_11_and_6_chalakim) {
    // The epoch's molad (BaHaRaD): 5 hours and 204 parts into the night of Monday, 1 Tishrei of year 1.
    const Molad molad = molad_of_month(1, HebrewMonth::tishrei);
    // The Hebrew day begins at 18:00 the evening before, so five hours into Monday's night is
    // 23:00 on Sunday. An hour has 1080 parts and a minute 18, so 204 parts are 11 minutes and 6
    // chalakim.
    EXPECT_EQ(std::chrono::weekday{molad.day}, std::chrono::Sunday);
    EXPECT_EQ(molad.hour, 23);
    EXPECT_EQ(molad.minute, 11);
    EXPECT_EQ(molad.chalakim, 6);
}

TEST(HebrewCalendar, year_types_and_month_lengths) {
    struct Case {
        int year;
        std::chrono::sys_days rosh_hashana;
        int days;
        bool leap;
        int cheshvan;
        int kislev;
    };
    // Neighbouring rows confirm each other: from 16 September 2023 the 383 days of 5784 lead to 3
    // October 2024, the start of 5785.
    const Case cases[] = {
        {5783, 2022y / 9 / 26, 355, false, 30, 30},                                              // complete
        {5784, 2023y / 9 / 16, 383, true, 29, 29},                                               // deficient leap year
        {5785, 2024y / 10 / 3, 355, false, 30, 30}, {5786, 2025y / 9 / 23, 354, false, 29, 30},  // regular
        {5787, 2026y / 9 / 12, 385, true, 30, 30},                                               // complete leap year
        {5781, 2020y / 9 / 19, 353, false, 29, 29},                                              // deficient
        {5760, 1999y / 9 / 11, 385, true, 30, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        EXPECT_EQ(rosh_hashana(c.year), c.rosh_hashana);
        EXPECT_EQ(days_in_hebrew_year(c.year), c.days);
        EXPECT_EQ(is_hebrew_leap_year(c.year), c.leap);
        EXPECT_EQ(months_in_hebrew_year(c.year), c.leap ? 13 : 12);
        EXPECT_EQ(hebrew_months_of_year(c.year).size(), c.leap ? 13u : 12u);
        EXPECT_EQ(days_in_hebrew_month(c.year, HebrewMonth::cheshvan), c.cheshvan);
        EXPECT_EQ(days_in_hebrew_month(c.year, HebrewMonth::kislev), c.kislev);
        // A month that the year does not have counts as 0 days: adar exists in common years,
        // adar_1 and adar_2 in leap years.
        EXPECT_EQ(days_in_hebrew_month(c.year, HebrewMonth::adar), c.leap ? 0 : 29);
        EXPECT_EQ(days_in_hebrew_month(c.year, HebrewMonth::adar_1), c.leap ? 30 : 0);
        EXPECT_EQ(days_in_hebrew_month(c.year, HebrewMonth::adar_2), c.leap ? 29 : 0);
        // The month lengths have to add up to the year length, which ties the month list and the
        // single lengths to days_in_hebrew_year.
        int sum = 0;
        for (HebrewMonth m : hebrew_months_of_year(c.year)) {
            sum += days_in_hebrew_month(c.year, m);
        }
        EXPECT_EQ(sum, c.days);
    }
}

TEST(HebrewCalendar, make_hebrew_date_refuses_days_the_year_does_not_have) {
    struct Case {
        int year;
        HebrewMonth month;
        int day;
        bool exists;
    };
    const Case cases[] = {
        {5786, HebrewMonth::cheshvan, 29, true}, {5786, HebrewMonth::cheshvan, 30, false},
        {5785, HebrewMonth::cheshvan, 30, true}, {5781, HebrewMonth::kislev, 30, false},
        {5786, HebrewMonth::adar, 29, true},     {5786, HebrewMonth::adar_1, 1, false},
        {5787, HebrewMonth::adar, 1, false},     {5787, HebrewMonth::adar_2, 29, true},
        {5787, HebrewMonth::adar_1, 30, true},   {5786, HebrewMonth::elul, 30, false},
        {5786, HebrewMonth::tishrei, 0, false},  {5786, HebrewMonth::tishrei, 31, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(describe({c.year, c.month, c.day}));
        EXPECT_EQ(make_hebrew_date(c.year, c.month, c.day).has_value(), c.exists);
    }
}

TEST(HebrewCalendar, next_month_follows_the_order_of_the_year) {
    struct Case {
        int year;
        HebrewMonth month;
        HebrewMonth next;
    };
    const Case cases[] = {
        {5786, HebrewMonth::tishrei, HebrewMonth::cheshvan}, {5786, HebrewMonth::shvat, HebrewMonth::adar},
        {5787, HebrewMonth::shvat, HebrewMonth::adar_1},     {5787, HebrewMonth::adar_1, HebrewMonth::adar_2},
        {5787, HebrewMonth::adar_2, HebrewMonth::nissan},    {5786, HebrewMonth::adar, HebrewMonth::nissan},
        {5786, HebrewMonth::av, HebrewMonth::elul},          {5786, HebrewMonth::elul, HebrewMonth::tishrei},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.month));
        EXPECT_EQ(next_hebrew_month(c.year, c.month), c.next);
    }
}

TEST(HebrewCalendar, conversions_round_trip_across_the_whole_civil_range) {
    // Every 13th day from year -32000 to 32000 (Hebrew years far below and above the board's).
    int failures = 0;
    // Since 13 and 7 share no factor, the steps pass through all weekdays, at a thirteenth of the
    // cost of testing each day.
    for (std::chrono::sys_days day = std::chrono::sys_days{std::chrono::year{-32000} / 1 / 1};
         day < std::chrono::sys_days{std::chrono::year{32000} / 1 / 1}; day += std::chrono::days{13}) {
        const HebrewDate hebrew = hebrew_date_at_noon(day);
        // The round trip alone would accept an impossible date that both conversions treat alike,
        // so the date must also be one that make_hebrew_date accepts.
        const bool exists = make_hebrew_date(hebrew.year, hebrew.month, hebrew.day).has_value();
        if ((!exists || civil_date_of_hebrew_date(hebrew) != day) && failures++ < 10) {
            ADD_FAILURE() << testing::iso_date(day) << " -> " << describe(hebrew);
        }
    }
    EXPECT_EQ(failures, 0);
}

TEST(HebrewCalendar, year_lengths_are_always_legal) {
    for (int year = 1; year < 10000; ++year) {
        const int length = days_in_hebrew_year(year);
        // A common year has 353 to 355 days, and the extra 30-day month lifts a leap year to 383
        // to 385.
        const bool legal =
            is_hebrew_leap_year(year) ? (length >= 383 && length <= 385) : (length >= 353 && length <= 355);
        // Stops at the first illegal year, because a broken rule would likely repeat over
        // thousands of years.
        ASSERT_TRUE(legal) << year << " has " << length << " days";
        // Rosh Hashana never falls on Sunday, Wednesday or Friday.
        const std::chrono::weekday weekday{rosh_hashana(year)};
        ASSERT_NE(weekday, std::chrono::Sunday) << year;
        ASSERT_NE(weekday, std::chrono::Wednesday) << year;
        ASSERT_NE(weekday, std::chrono::Friday) << year;
    }
}

}  // namespace
}  // namespace merovan
