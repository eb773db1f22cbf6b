#pragma once
// The forecast fetch from the National Weather Service: three GET requests in a row (points, then
// the period forecast and the hourly forecast at the addresses the points reply names), turned into
// the weather text. Blocking; runs only on a worker thread.

#include "net/http_client.hpp"

#include <cstddef>
#include <expected>
#include <string>
#include <string_view>

namespace date {
class time_zone;
}

namespace merovan {

/// The public API's base address; the request paths are appended to it.
inline constexpr std::string_view nws_api_base = "https://api.weather.gov";

/// Where and how the fetch talks to the service. Tests point `api_base` at a loopback server and
/// shorten the time-outs.
struct NwsService {
    std::string api_base = std::string(nws_api_base);
    HttpOptions http = default_http_options();

    /// Connect time-out 6 s, 12 s for each whole request, 4 MiB per reply.
    static HttpOptions default_http_options();
};

/// The owned inputs of one fetch.
struct WeatherRequest {
    double latitude = 0.0;                        // degrees
    double longitude = 0.0;                       // degrees
    const date::time_zone* board_zone = nullptr;  // zone of the issue time; nullptr: UTC
    std::string user_agent;                       // sent unchanged as the User-Agent of every request
    std::size_t max_periods = 14;
};

/// "/points/40.7128,-74.0060": both coordinates with exactly four decimals.
std::string nws_points_path(double latitude, double longitude);

/// Runs the three requests and builds the weather text; the first failure ends the fetch with its
/// error text ("NWS request failed for …", "NWS 404 for …: body", "NWS JSON decode failed for …: …").
std::expected<std::string, std::string> fetch_nws_weather(const WeatherRequest& request, const NwsService& service);

}  // namespace merovan
