#pragma once
// Names of the local day as the board writes them: the weekday in English and Hebrew and the civil date.

#include <chrono>
#include <string>
#include <string_view>

namespace merovan {

/// "Monday" ... "Sunday".
std::string_view weekday_en(std::chrono::weekday day);

/// "שני" ... "ראשון" (Sunday is "ראשון", Saturday "שבת").
std::string_view weekday_he(std::chrono::weekday day);

/// "February 3, 2026": the English month name, the day without padding, ", " and the year.
std::string civil_date_text(std::chrono::year_month_day date);

}  // namespace merovan
