#pragma once
// The three National Weather Service replies the forecast is built from, as records.
// Every listed key is required, other keys are ignored; texts must be JSON strings and
// temperatures JSON integers that fit in 64 signed bits.

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <vector>

namespace merovan {

struct NwsPointsProperties {
    std::string forecast;         // absolute address of the period forecast
    std::string forecast_hourly;  // key "forecastHourly": absolute address of the hourly forecast
};

struct NwsPoints {
    NwsPointsProperties properties;
};

struct NwsForecastPeriod {
    std::string name;            // "Tonight", "Wednesday", ...
    std::string short_forecast;  // key "shortForecast"
    std::int64_t temperature = 0;
    std::string temperature_unit;   // key "temperatureUnit": "F" or "C"
    std::string detailed_forecast;  // key "detailedForecast"
};

struct NwsForecastProperties {
    std::string update_time;  // key "updateTime": an RFC 3339 date-time
    std::vector<NwsForecastPeriod> periods;
};

struct NwsForecast {
    NwsForecastProperties properties;
};

struct NwsHourlyPeriod {
    std::int64_t temperature = 0;
    std::string temperature_unit;
    std::string short_forecast;
};

struct NwsHourlyProperties {
    std::vector<NwsHourlyPeriod> periods;
};

struct NwsHourlyForecast {
    NwsHourlyProperties properties;
};

// Each reads a whole reply body; the error is the reader's text, for example
// "missing field `forecastHourly` at properties" or "invalid type: floating point `38.5`, expected i64
// at properties.periods[0].temperature".

/// The points reply.
std::expected<NwsPoints, std::string> decode_nws_points(std::string_view body);
/// The period forecast reply.
std::expected<NwsForecast, std::string> decode_nws_forecast(std::string_view body);
/// The hourly forecast reply.
std::expected<NwsHourlyForecast, std::string> decode_nws_hourly(std::string_view body);

}  // namespace merovan
