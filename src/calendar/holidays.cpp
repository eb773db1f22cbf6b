/*
 * Decides which festival, fast or special reading kinds fall on a Hebrew date, and gives their
 * display names. One helper handles Yom Tov and Chol HaMoed, where Israel and the diaspora differ;
 * a second handles the remaining days, which are the same in both places. Both append to a list
 * owned by the caller, so the order of the calls is the order of the result. Fasts that can move
 * are tested by working out the weekday of their fixed date in the same year, so a date can be
 * judged without looking at its neighbours.
 */
#include "calendar/holidays.hpp"

namespace merovan {

namespace {

// The date is given by its fixed place in the year, not by the day being asked about, so both the
// original and the moved day of a fast reach the same answer.
bool falls_on_shabbat(int year, HebrewMonth month, int day) {
    return std::chrono::weekday{civil_date_of_hebrew_date(HebrewDate{year, month, day})} == std::chrono::Saturday;
}

/// A fast of `day` that moves to the next day (a Sunday) when it falls on Shabbat.
bool is_postponed_fast(const HebrewDate& d, HebrewMonth month, int day) {
    if (d.month != month) {
        return false;
    }
    // Just one day matches in a year: if 9 Av is a Shabbat, the 9th gives false and the 10th true.
    // Adding 1 stays within the month for the days passed here (3, 9 and 17).
    const bool on_shabbat = falls_on_shabbat(d.year, month, day);
    return d.day == (on_shabbat ? day + 1 : day);
}

// Adds at most one kind. The second festival days are where the location matters: 16 Tishrei and
// 16 Nissan become Chol HaMoed in Israel, while 23 Tishrei, 22 Nissan and 7 Sivan add nothing
// there.
void add_yom_tov(const HebrewDate& d, bool israel, std::vector<HolidayKind>& out) {
    if (d.month == HebrewMonth::tishrei) {
        switch (d.day) {
            case 1: out.push_back(HolidayKind::rosh_hashana_1); return;
            case 2: out.push_back(HolidayKind::rosh_hashana_2); return;
            case 10: out.push_back(HolidayKind::yom_kippur); return;
            case 15: out.push_back(HolidayKind::sukkos_1); return;
            case 16: out.push_back(israel ? HolidayKind::chol_hamoed_sukkos : HolidayKind::sukkos_2); return;
            case 22: out.push_back(HolidayKind::shemini_atzeres); return;
            case 23:
                if (!israel) {
                    out.push_back(HolidayKind::simchas_torah);
                }
                return;
            default:
                if (d.day >= 17 && d.day <= 21) {
                    out.push_back(HolidayKind::chol_hamoed_sukkos);
                }
                return;
        }
    }
    if (d.month == HebrewMonth::nissan) {
        switch (d.day) {
            case 15: out.push_back(HolidayKind::pesach_1); return;
            case 16: out.push_back(israel ? HolidayKind::chol_hamoed_pesach : HolidayKind::pesach_2); return;
            case 21: out.push_back(HolidayKind::pesach_7); return;
            case 22:
                if (!israel) {
                    out.push_back(HolidayKind::pesach_8);
                }
                return;
            default:
                if (d.day >= 17 && d.day <= 20) {
                    out.push_back(HolidayKind::chol_hamoed_pesach);
                }
                return;
        }
    }
    if (d.month == HebrewMonth::sivan) {
        if (d.day == 6) {
            out.push_back(HolidayKind::shavuos_1);
        } else if (d.day == 7 && !israel) {
            out.push_back(HolidayKind::shavuos_2);
        }
    }
}

bool is_chanukah(const HebrewDate& d) {
    if (d.month == HebrewMonth::kislev) {
        // No upper bound is needed, since the month itself ends the range: 25 to 30 Kislev gives
        // six days and leaves two for Teves, 25 to 29 gives five and leaves three.
        return d.day >= 25;
    }
    if (d.month == HebrewMonth::teves) {
        // Eight days from 25 Kislev: into 2 Teves after a 30-day Kislev, 3 Teves after a 29-day one.
        return d.day <= 32 - days_in_hebrew_month(d.year, HebrewMonth::kislev);
    }
    return false;
}

void add_special_reading_days(const HebrewDate& d, std::vector<HolidayKind>& out) {
    const HebrewMonth purim_month = is_hebrew_leap_year(d.year) ? HebrewMonth::adar_2 : HebrewMonth::adar;
    if (is_postponed_fast(d, HebrewMonth::tishrei, 3)) {
        out.push_back(HolidayKind::fast_of_gedaliah);
    }
    if (d.month == HebrewMonth::teves && d.day == 10) {
        out.push_back(HolidayKind::tenth_of_teves);  // never on Shabbat
    }
    if (d.month == purim_month) {
        // Moved back to Thursday the 11th: the fast cannot be held on Shabbat or on the Friday before it.
        if (d.day == (falls_on_shabbat(d.year, purim_month, 13) ? 11 : 13)) {
            out.push_back(HolidayKind::fast_of_esther);
        }
    }
    if (is_postponed_fast(d, HebrewMonth::tammuz, 17)) {
        out.push_back(HolidayKind::seventeenth_of_tammuz);
    }
    if (is_postponed_fast(d, HebrewMonth::av, 9)) {
        out.push_back(HolidayKind::ninth_of_av);
    }
    // A 30th is the first day of the next month's Rosh Chodesh, so it counts in whatever month it
    // occurs. 1 Tishrei is left out because it is Rosh Hashana.
    if (d.day == 30 || (d.day == 1 && d.month != HebrewMonth::tishrei)) {
        out.push_back(HolidayKind::rosh_chodesh);
    }
    if (is_chanukah(d)) {
        out.push_back(HolidayKind::chanukah);
    }
    if (d.month == purim_month && d.day == 14) {
        out.push_back(HolidayKind::purim);
    }
    if (d.month == purim_month && d.day == 15) {
        out.push_back(HolidayKind::shushan_purim);
    }
}

}  // namespace

// Depends on the enumerator order: a new Yom Tov kind must stand no later than shavuos_2, and
// other kinds after it.
bool is_yom_tov(HolidayKind kind) { return kind <= HolidayKind::shavuos_2; }

// Also a range test, so the five fasts must stay next to each other in the enum.
bool is_fast(HolidayKind kind) { return kind >= HolidayKind::fast_of_gedaliah && kind <= HolidayKind::ninth_of_av; }

// Uses the first helper alone, so Chanukah, Purim, Rosh Chodesh or a fast does not make a day Yom
// Tov.
bool is_yom_tov_day(const HebrewDate& day, bool israel) {
    std::vector<HolidayKind> kinds;
    add_yom_tov(day, israel, kinds);
    return !kinds.empty();
}

std::vector<HolidayKind> holidays_on(const HebrewDate& day, bool israel) {
    std::vector<HolidayKind> kinds;
    // The order matters to callers that take the first named kind. 30 Kislev gives Rosh Chodesh
    // and then Chanukah.
    add_yom_tov(day, israel, kinds);
    add_special_reading_days(day, kinds);
    return kinds;
}

std::string_view holiday_name(HolidayKind kind) {
    switch (kind) {
        case HolidayKind::rosh_hashana_1:
        case HolidayKind::rosh_hashana_2: return "ראש השנה";
        case HolidayKind::yom_kippur: return "יום כיפור";
        case HolidayKind::sukkos_1:
        case HolidayKind::sukkos_2: return "סוכות";
        case HolidayKind::chol_hamoed_sukkos: return "חוה\"מ סוכות";
        case HolidayKind::shemini_atzeres: return "שמיני עצרת";
        case HolidayKind::simchas_torah: return "שמחת תורה";
        case HolidayKind::pesach_1:
        case HolidayKind::pesach_2: return "פסח";
        case HolidayKind::chol_hamoed_pesach: return "חוה\"מ פסח";
        case HolidayKind::pesach_7: return "שביעי של פסח";
        case HolidayKind::pesach_8: return "אחרון של פסח";
        case HolidayKind::shavuos_1:
        case HolidayKind::shavuos_2: return "שבועות";
        case HolidayKind::fast_of_gedaliah: return "צום גדליה";
        case HolidayKind::tenth_of_teves: return "עשרה בטבת";
        case HolidayKind::fast_of_esther: return "תענית אסתר";
        case HolidayKind::seventeenth_of_tammuz: return "י\"ז בתמוז";
        case HolidayKind::ninth_of_av: return "תשעה באב";
        case HolidayKind::chanukah: return "חנוכה";
        case HolidayKind::purim: return "פורים";
        case HolidayKind::shushan_purim: return "שושן פורים";
        case HolidayKind::rosh_chodesh: return "";
    }
    // Reached only for a value that is not an enumerator; the switch has no default, so a new kind
    // needs its own case to get a name.
    return "";
}

}  // namespace merovan
