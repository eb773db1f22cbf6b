#pragma once
// Hebrew month names as the board writes them (weekday names are in data/day_names.hpp).

#include "calendar/hebrew_calendar.hpp"

#include <string_view>

namespace merovan {

/// The month's name inside a Hebrew date; Adar I is "אדר א׳".
std::string_view hebrew_month_name_in_date(HebrewMonth month);

/// The month's name in every other text; Adar I is plain "אדר" there, Adar II stays "אדר ב׳".
std::string_view hebrew_month_name(HebrewMonth month);

}  // namespace merovan
