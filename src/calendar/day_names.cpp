/*
 * Looks up weekday and month names in constant tables and formats the civil date; the returned
 * weekday views point at literals and never dangle.
 */
#include "calendar/day_names.hpp"

#include <fmt/format.h>

#include <array>

namespace merovan {

namespace {

// Indexed by std::chrono::weekday::c_encoding(): Sunday is 0.
constexpr std::array<std::string_view, 7> english_weekdays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                              "Thursday", "Friday", "Saturday"};
// Must keep the same Sunday-first order as the English table, since both share one index.
constexpr std::array<std::string_view, 7> hebrew_weekdays = {"ראשון", "שני", "שלישי", "רביעי", "חמישי", "שישי", "שבת"};
constexpr std::array<std::string_view, 12> english_months = {"January",   "February", "March",    "April",
                                                             "May",       "June",     "July",     "August",
                                                             "September", "October",  "November", "December"};

}  // namespace

// The remainder keeps the index within the table even for a weekday object holding an invalid
// value.
std::string_view weekday_en(std::chrono::weekday day) { return english_weekdays[day.c_encoding() % 7]; }

std::string_view weekday_he(std::chrono::weekday day) { return hebrew_weekdays[day.c_encoding() % 7]; }

// Months count from 1 and the table from 0, so month 2 reads entry 1, "February". An invalid month
// such as 13 gives an empty name, as in " 3, 2026".
std::string civil_date_text(std::chrono::year_month_day date) {
    const unsigned month = static_cast<unsigned>(date.month());
    const std::string_view month_name = month >= 1 && month <= 12 ? english_months[month - 1] : std::string_view{};
    return fmt::format("{} {}, {}", month_name, static_cast<unsigned>(date.day()), static_cast<int>(date.year()));
}

}  // namespace merovan
