#pragma once
// The fixed Hebrew calendar: year types, month lengths, civil date <-> Hebrew date and the molad.
//
// Arithmetic follows the calendar's own rules (molad of Tishrei with the four postponements), with
// civil days counted as std::chrono::sys_days. A Hebrew day runs from the evening before its civil date:
// the Hebrew date "of" a civil date is the one whose daytime falls on it, so the conversions below
// need no time zone. Years are valid from 1; callers that show texts require 3764 or later
// (`first_supported_hebrew_year`).

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

namespace merovan {

/// The earliest Hebrew year the board writes texts for.
inline constexpr int first_supported_hebrew_year = 3764;

/// Months in the order of the year. A common year has `adar`; a leap year has `adar_1` and `adar_2` instead.
enum class HebrewMonth : std::uint8_t {
    tishrei,
    cheshvan,
    kislev,
    teves,
    shvat,
    adar,
    adar_1,
    adar_2,
    nissan,
    iyar,
    sivan,
    tammuz,
    av,
    elul,
};

struct HebrewDate {
    int year = first_supported_hebrew_year;
    HebrewMonth month = HebrewMonth::tishrei;
    int day = 1;  // 1..30

    bool operator==(const HebrewDate&) const = default;
};

/// The three lengths a year of either kind can have: 353/383, 354/384 or 355/385 days.
enum class YearLength : std::uint8_t {
    deficient,  // Cheshvan and Kislev have 29 days
    regular,    // Cheshvan 29, Kislev 30
    complete,   // Cheshvan and Kislev have 30 days
};

/// True for the 7 leap years (13 months) of every 19-year cycle.
bool is_hebrew_leap_year(int year);

/// 12 or 13.
int months_in_hebrew_year(int year);

/// 353, 354, 355, 383, 384 or 385.
int days_in_hebrew_year(int year);

YearLength hebrew_year_length(int year);

/// The civil date of 1 Tishrei of the year.
std::chrono::sys_days rosh_hashana(int year);

/// The months of the year in order (12 or 13 of them).
std::vector<HebrewMonth> hebrew_months_of_year(int year);

/// True when the year has that month (`adar` only in common years, `adar_1`/`adar_2` only in leap years).
bool hebrew_year_has_month(int year, HebrewMonth month);

/// 29 or 30; 0 when the year has no such month.
int days_in_hebrew_month(int year, HebrewMonth month);

/// The date, or nothing when it does not exist (a month the year lacks, day 30 of a 29-day month, day < 1).
std::optional<HebrewDate> make_hebrew_date(int year, HebrewMonth month, int day);

/// The Hebrew date whose daytime falls on the civil date: the day that began on the evening before.
/// The same in every time zone, so no zone is asked for.
HebrewDate hebrew_date_at_noon(std::chrono::sys_days civil);

/// The civil date whose Hebrew date is `hebrew`. A day that does not exist (30 of a 29-day month)
/// counts on from the month's start and so gives the 1st of the next month.
std::chrono::sys_days civil_date_of_hebrew_date(const HebrewDate& hebrew);

/// The month after `month` in `year`. Elul gives Tishrei; the caller decides whether that means the next year.
HebrewMonth next_hebrew_month(int year, HebrewMonth month);

/// The molad as announced: its day and clock time counted from midnight (Jerusalem reckoning, the
/// numbers printed in calendars), with the chalakim (1/18 minute, 0..17) beyond the whole minute.
struct Molad {
    std::chrono::local_days day;
    int hour = 0;      // 0..23
    int minute = 0;    // 0..59
    int chalakim = 0;  // 0..17

    bool operator==(const Molad&) const = default;
};

/// The molad of a month the year has.
Molad molad_of_month(int year, HebrewMonth month);

}  // namespace merovan
