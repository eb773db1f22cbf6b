/*
 * Looks up fixed Hebrew and English names by the numeric value of a month or weekday. The views
 * point to constant literals and stay valid for the whole run.
 */
#include "data/calendar_names.hpp"

#include <array>

namespace merovan {

namespace {

// In the order of HebrewMonth.
constexpr std::array<std::string_view, 14> month_names = {
    "תשרי", "חשוון", "כסלו",  "טבת",  "שבט",   "אדר", "אדר א׳",
    "אדר ב׳", "ניסן", "אייר", "סיון", "תמוז", "אב",  "אלול",
};

// Sunday first, as date::weekday counts.
constexpr std::array<std::string_view, 7> hebrew_weekdays = {"ראשון", "שני", "שלישי", "רביעי",
                                                             "חמישי", "שישי", "שבת"};
constexpr std::array<std::string_view, 7> english_weekdays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                              "Thursday", "Friday", "Saturday"};

}  // namespace

// The enum value is the index, so a change in the order of HebrewMonth must be made in month_names
// too.
std::string_view hebrew_month_name_in_date(HebrewMonth month) { return month_names[static_cast<std::size_t>(month)]; }

std::string_view hebrew_month_name(HebrewMonth month) {
    return month == HebrewMonth::adar_1 ? month_names[static_cast<std::size_t>(HebrewMonth::adar)]
                                        : hebrew_month_name_in_date(month);
}

// c_encoding counts from Sunday as 0; the remainder keeps even an invalid weekday inside the
// table.
std::string_view hebrew_weekday_name(date::weekday weekday) { return hebrew_weekdays[weekday.c_encoding() % 7]; }

std::string_view english_weekday_name(date::weekday weekday) { return english_weekdays[weekday.c_encoding() % 7]; }

}  // namespace merovan
