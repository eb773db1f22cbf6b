#pragma once
// The ticker's weather text, built from the decoded forecast replies:
//   issue time | current conditions | two headline periods | short periods
// for example
//   Weather updated: Feb 3, 2026, 3:04 PM -05:00 | ☁ 38°F Mostly Cloudy | ☁ This Afternoon: Mostly
//   cloudy, with a high near 41. | ☀ Tonight: Clear, with a low around 27. | ☀ Wednesday 44°F: Sunny

#include "weather/nws_reply.hpp"

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

namespace date {
class time_zone;
}

namespace merovan {

/// One weather symbol for a short forecast text ("Mostly Cloudy" gives ☁); ⛅ when no keyword matches.
std::string_view weather_icon(std::string_view short_forecast);

/// "Feb 3, 2026, 3:04 PM -05:00": the instant in `zone` (nullptr: UTC), with the numeric UTC offset.
std::string format_issue_time(std::chrono::sys_seconds instant, const date::time_zone* zone);

/// The whole weather text. `max_periods` counts the forecast periods used (clamped to 2..40):
/// the first two in full, the rest as short periods.
std::string compute_weather_text(const NwsForecast& forecast, const NwsHourlyForecast& hourly,
                                 const date::time_zone* zone, std::size_t max_periods);

}  // namespace merovan
