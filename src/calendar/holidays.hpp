#pragma once
// Festivals, fasts and the other days with a special weekday reading, for Israel or the diaspora.
//
// Two lists make up a year: the Yom Tov days (festival days and Chol HaMoed; Israel keeps one day
// where the diaspora keeps two) and the weekday special-reading days (the five fasts with their
// postponements, Rosh Chodesh, the eight days of Chanukah, Purim and Shushan Purim).

#include "calendar/hebrew_calendar.hpp"

#include <cstdint>
#include <string_view>
#include <vector>

namespace merovan {

enum class HolidayKind : std::uint8_t {
    // Yom Tov days
    rosh_hashana_1,
    rosh_hashana_2,
    yom_kippur,
    sukkos_1,
    sukkos_2,            // diaspora only; Chol HaMoed in Israel
    chol_hamoed_sukkos,  // Hoshana Rabba included
    shemini_atzeres,
    simchas_torah,  // diaspora only; Israel keeps it on Shemini Atzeres
    pesach_1,
    pesach_2,  // diaspora only; Chol HaMoed in Israel
    chol_hamoed_pesach,
    pesach_7,
    pesach_8,  // diaspora only
    shavuos_1,
    shavuos_2,  // diaspora only
    // Weekday special-reading days
    fast_of_gedaliah,  // 3 Tishrei, or the Sunday after it
    tenth_of_teves,
    fast_of_esther,         // 13 Adar (Adar II), or the Thursday before it
    seventeenth_of_tammuz,  // or the Sunday after it
    ninth_of_av,            // or the Sunday after it
    rosh_chodesh,
    chanukah,
    purim,
    shushan_purim,
};

/// True for festival days and Chol HaMoed.
bool is_yom_tov(HolidayKind kind);

/// True for the five fasts.
bool is_fast(HolidayKind kind);

/// The kinds of the day for the location: Yom Tov kinds first, then the weekday special-reading
/// kinds (Rosh Chodesh before Chanukah). Empty on an ordinary day.
std::vector<HolidayKind> holidays_on(const HebrewDate& day, bool israel);

/// True when the day is a festival day or Chol HaMoed for the location (a Shabbat on it has no weekly portion).
bool is_yom_tov_day(const HebrewDate& day, bool israel);

/// The board's name of the day's kind ("פסח", "חנוכה", ...); empty for Rosh Chodesh, which is not named.
std::string_view holiday_name(HolidayKind kind);

}  // namespace merovan
