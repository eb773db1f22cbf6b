#pragma once
// Hebrew month and weekday names as the board writes them.

#include "data/hebrew_calendar.hpp"

#include <date/date.h>

#include <string_view>

namespace merovan {

/// The month's name inside a Hebrew date; Adar I is "אדר א׳".
std::string_view hebrew_month_name_in_date(HebrewMonth month);

/// The month's name in every other text; Adar I is plain "אדר" there, Adar II stays "אדר ב׳".
std::string_view hebrew_month_name(HebrewMonth month);

/// "ראשון" .. "שבת".
std::string_view hebrew_weekday_name(date::weekday weekday);

/// "Sunday" .. "Saturday".
std::string_view english_weekday_name(date::weekday weekday);

}  // namespace merovan
