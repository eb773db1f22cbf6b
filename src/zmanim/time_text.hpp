#pragma once
// The three ways the board writes a local time of day. The hour is on the 12-hour dial (0 shows as 12,
// never padded); minutes and seconds have two digits; smaller units are dropped, never rounded.
//
//   time of day    zman form   schedule form   clock form
//   00:07:00       12:07       12:07 am        12:07:00 am
//   11:59:59.9     11:59       11:59 am        11:59:59 am
//   12:00:00       12:00       12:00 pm        12:00:00 pm
//   13:05:09       1:05        1:05 pm         1:05:09 pm

#include <chrono>
#include <string>

namespace merovan {

/// Zmanim rows, candle lighting and the end of Shabbat: "1:05".
std::string zman_time_text(std::chrono::nanoseconds time_of_day);

/// Tefillah and class rows: "1:05 pm".
std::string schedule_time_text(std::chrono::nanoseconds time_of_day);

/// The board clock: "1:05:09 pm".
std::string clock_time_text(std::chrono::nanoseconds time_of_day);

}  // namespace merovan
