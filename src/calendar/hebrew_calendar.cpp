#include "calendar/hebrew_calendar.hpp"

#include <array>
#include <cstdint>

namespace merovan {

namespace {

using std::int64_t;

// Time is counted in chalakim ("parts"): 1080 to the hour, 18 to the minute.
constexpr int64_t parts_per_hour = 1080;
constexpr int64_t parts_per_minute = 18;
constexpr int64_t parts_per_day = 24 * parts_per_hour;
// A mean lunation: 29 days 12 hours 793 parts.
constexpr int64_t lunation_parts = 29 * parts_per_day + 12 * parts_per_hour + 793;
// Days are counted as R.D. (day 1 = 1 January of year 1, proleptic Gregorian). 1 Tishrei of year 1
// fell on R.D. -1373427, a Monday; its molad (BaHaRaD) was 876 parts before that midnight.
constexpr int64_t hebrew_epoch_rd = -1373427;
constexpr int64_t molad_tohu_before_epoch_parts = 876;
constexpr int64_t rd_of_1970_01_01 = 719163;

constexpr int64_t floor_div(int64_t a, int64_t b) {
    const int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

constexpr int64_t floor_mod(int64_t a, int64_t b) { return a - b * floor_div(a, b); }

/// Months from Tishrei of year 1 to Tishrei of `year`.
int64_t months_before_year(int64_t year) { return floor_div(235 * year - 234, 19); }

/// Days from the epoch to the molad day of Tishrei, moved by the postponements that depend on the
/// molad alone: molad zaken (noon or later) and lo ADU (never Sunday, Wednesday or Friday).
int64_t elapsed_days(int64_t year) {
    const int64_t months = months_before_year(year);
    // Parts from the epoch's eve (18:00 before it, where the day begins) plus 6 hours, so that a
    // molad at noon or later rolls over into the next day.
    const int64_t parts = 12084 + 13753 * months;
    int64_t days = 29 * months + floor_div(parts, parts_per_day);
    if (floor_mod(3 * (days + 1), 7) < 3) {
        ++days;
    }
    return days;
}

/// The two postponements that keep year lengths legal (GaTaRaD and BeTU'TaKPaT).
int64_t new_year_delay(int64_t year) {
    const int64_t ny0 = elapsed_days(year - 1);
    const int64_t ny1 = elapsed_days(year);
    const int64_t ny2 = elapsed_days(year + 1);
    if (ny2 - ny1 == 356) {
        return 2;
    }
    if (ny1 - ny0 == 382) {
        return 1;
    }
    return 0;
}

int64_t new_year_rd(int64_t year) { return hebrew_epoch_rd + elapsed_days(year) + new_year_delay(year); }

std::chrono::sys_days sys_days_from_rd(int64_t rd) {
    return std::chrono::sys_days{std::chrono::days{rd - rd_of_1970_01_01}};
}

int64_t rd_from_sys_days(std::chrono::sys_days day) {
    return static_cast<int64_t>(day.time_since_epoch().count()) + rd_of_1970_01_01;
}

constexpr std::array<HebrewMonth, 12> common_year_months = {
    HebrewMonth::tishrei, HebrewMonth::cheshvan, HebrewMonth::kislev, HebrewMonth::teves,
    HebrewMonth::shvat,   HebrewMonth::adar,     HebrewMonth::nissan, HebrewMonth::iyar,
    HebrewMonth::sivan,   HebrewMonth::tammuz,   HebrewMonth::av,     HebrewMonth::elul,
};

constexpr std::array<HebrewMonth, 13> leap_year_months = {
    HebrewMonth::tishrei, HebrewMonth::cheshvan, HebrewMonth::kislev, HebrewMonth::teves, HebrewMonth::shvat,
    HebrewMonth::adar_1,  HebrewMonth::adar_2,   HebrewMonth::nissan, HebrewMonth::iyar,  HebrewMonth::sivan,
    HebrewMonth::tammuz,  HebrewMonth::av,       HebrewMonth::elul,
};

/// Place of the month in its year from 0 (Tishrei); the year must have the month.
int month_index(int year, HebrewMonth month) {
    const int m = static_cast<int>(month);
    if (m <= static_cast<int>(HebrewMonth::adar)) {
        return m;  // Tishrei .. Shvat, and Adar of a common year
    }
    if (month == HebrewMonth::adar_1 || month == HebrewMonth::adar_2) {
        return m - 1;  // 5, 6
    }
    // Nissan .. Elul: after one Adar or two.
    return m - static_cast<int>(HebrewMonth::nissan) + (is_hebrew_leap_year(year) ? 7 : 6);
}

}  // namespace

bool is_hebrew_leap_year(int year) { return floor_mod(7 * static_cast<int64_t>(year) + 1, 19) < 7; }

int months_in_hebrew_year(int year) { return is_hebrew_leap_year(year) ? 13 : 12; }

int days_in_hebrew_year(int year) { return static_cast<int>(new_year_rd(year + 1) - new_year_rd(year)); }

YearLength hebrew_year_length(int year) {
    switch (days_in_hebrew_year(year) % 10) {
        case 3: return YearLength::deficient;
        case 5: return YearLength::complete;
        default: return YearLength::regular;
    }
}

std::chrono::sys_days rosh_hashana(int year) { return sys_days_from_rd(new_year_rd(year)); }

std::vector<HebrewMonth> hebrew_months_of_year(int year) {
    if (is_hebrew_leap_year(year)) {
        return {leap_year_months.begin(), leap_year_months.end()};
    }
    return {common_year_months.begin(), common_year_months.end()};
}

bool hebrew_year_has_month(int year, HebrewMonth month) {
    switch (month) {
        case HebrewMonth::adar: return !is_hebrew_leap_year(year);
        case HebrewMonth::adar_1:
        case HebrewMonth::adar_2: return is_hebrew_leap_year(year);
        default: return true;
    }
}

int days_in_hebrew_month(int year, HebrewMonth month) {
    if (!hebrew_year_has_month(year, month)) {
        return 0;
    }
    switch (month) {
        case HebrewMonth::cheshvan: return hebrew_year_length(year) == YearLength::complete ? 30 : 29;
        case HebrewMonth::kislev: return hebrew_year_length(year) == YearLength::deficient ? 29 : 30;
        case HebrewMonth::tishrei:
        case HebrewMonth::shvat:
        case HebrewMonth::adar_1:
        case HebrewMonth::nissan:
        case HebrewMonth::sivan:
        case HebrewMonth::av: return 30;
        default: return 29;  // Teves, Adar, Adar II, Iyar, Tammuz, Elul
    }
}

std::optional<HebrewDate> make_hebrew_date(int year, HebrewMonth month, int day) {
    if (day < 1 || day > days_in_hebrew_month(year, month)) {
        return std::nullopt;
    }
    return HebrewDate{year, month, day};
}

std::chrono::sys_days civil_date_of_hebrew_date(const HebrewDate& hebrew) {
    int64_t rd = new_year_rd(hebrew.year);
    if (hebrew_year_has_month(hebrew.year, hebrew.month)) {
        for (HebrewMonth m : hebrew_months_of_year(hebrew.year)) {
            if (m == hebrew.month) {
                break;
            }
            rd += days_in_hebrew_month(hebrew.year, m);
        }
    }
    return sys_days_from_rd(rd + hebrew.day - 1);
}

HebrewDate hebrew_date_at_noon(std::chrono::sys_days civil) {
    const int64_t rd = rd_from_sys_days(civil);
    // A first guess from the mean year (35975351 / 98496 days), then at most a step either way.
    int64_t year = floor_div((rd - hebrew_epoch_rd) * 98496, 35975351) + 1;
    while (new_year_rd(year + 1) <= rd) {
        ++year;
    }
    while (new_year_rd(year) > rd) {
        --year;
    }
    const int y = static_cast<int>(year);
    int day_of_year = static_cast<int>(rd - new_year_rd(year));
    for (HebrewMonth m : hebrew_months_of_year(y)) {
        const int length = days_in_hebrew_month(y, m);
        if (day_of_year < length) {
            return HebrewDate{y, m, day_of_year + 1};
        }
        day_of_year -= length;
    }
    return HebrewDate{y, HebrewMonth::elul, day_of_year + 1};  // not reached: the year's months fill it
}

HebrewMonth next_hebrew_month(int year, HebrewMonth month) {
    switch (month) {
        case HebrewMonth::shvat: return is_hebrew_leap_year(year) ? HebrewMonth::adar_1 : HebrewMonth::adar;
        case HebrewMonth::adar:
        case HebrewMonth::adar_2: return HebrewMonth::nissan;
        case HebrewMonth::adar_1: return HebrewMonth::adar_2;
        case HebrewMonth::elul: return HebrewMonth::tishrei;
        default: return static_cast<HebrewMonth>(static_cast<int>(month) + 1);
    }
}

Molad molad_of_month(int year, HebrewMonth month) {
    const int64_t months = months_before_year(year) + month_index(year, month);
    const int64_t parts = hebrew_epoch_rd * parts_per_day - molad_tohu_before_epoch_parts + months * lunation_parts;
    const int64_t day_rd = floor_div(parts, parts_per_day);
    const int64_t of_day = parts - day_rd * parts_per_day;
    Molad molad;
    molad.day = std::chrono::local_days{std::chrono::days{day_rd - rd_of_1970_01_01}};
    molad.hour = static_cast<int>(of_day / parts_per_hour);
    molad.minute = static_cast<int>(of_day % parts_per_hour / parts_per_minute);
    molad.chalakim = static_cast<int>(of_day % parts_per_minute);
    return molad;
}

}  // namespace merovan
