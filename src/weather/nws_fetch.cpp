#include "weather/nws_fetch.hpp"

#include "weather/nws_reply.hpp"
#include "weather/weather_text.hpp"

#include <cstdio>

namespace merovan {

namespace {

constexpr std::size_t error_body_bytes = 200;

// One GET with the fetch's headers, failures already in the fetch's wording.
std::expected<std::string, std::string> get_body(HttpClient& client, const std::string& address) {
    auto reply = client.get(address, {{"Accept", "application/geo+json"}});
    if (reply) return std::move(reply->body);
    const HttpError& error = reply.error();
    if (error.kind == HttpError::Kind::status) {
        return std::unexpected("NWS " + std::to_string(error.status) + " for " + address + ": " +
                               http_body_excerpt(error.body, error_body_bytes));
    }
    // Refused before sending (an address that is not http or https, a User-Agent with a line break)
    // or no reply at all.
    return std::unexpected("NWS request failed for " + address + ": " + error.detail);
}

template <class Record>
std::expected<Record, std::string> get_record(HttpClient& client, const std::string& address,
                                              std::expected<Record, std::string> (*decode)(std::string_view)) {
    auto body = get_body(client, address);
    if (!body) return std::unexpected(std::move(body.error()));
    auto record = decode(*body);
    if (!record) return std::unexpected("NWS JSON decode failed for " + address + ": " + record.error());
    return record;
}

}  // namespace

HttpOptions NwsService::default_http_options() {
    HttpOptions options;
    options.connect_timeout = std::chrono::seconds(6);
    options.total_timeout = std::chrono::seconds(12);
    options.max_body_bytes = 4 * 1024 * 1024;
    return options;
}

std::string nws_points_path(double latitude, double longitude) {
    // Sized by a first pass: an unvalidated coordinate may have hundreds of digits.
    const int length = std::snprintf(nullptr, 0, "/points/%.4f,%.4f", latitude, longitude);
    if (length <= 0) return "/points/";
    std::string path(static_cast<std::size_t>(length), '\0');
    std::snprintf(path.data(), path.size() + 1, "/points/%.4f,%.4f", latitude, longitude);
    return path;
}

std::expected<std::string, std::string> fetch_nws_weather(const WeatherRequest& request, const NwsService& service) {
    HttpOptions options = service.http;
    options.user_agent = request.user_agent;
    HttpClient client(std::move(options));

    const auto points =
        get_record(client, service.api_base + nws_points_path(request.latitude, request.longitude), &decode_nws_points);
    if (!points) return std::unexpected(points.error());
    // Both addresses are taken exactly as received; the client refuses any that is not http or https.
    const auto forecast = get_record(client, points->properties.forecast, &decode_nws_forecast);
    if (!forecast) return std::unexpected(forecast.error());
    const auto hourly = get_record(client, points->properties.forecast_hourly, &decode_nws_hourly);
    if (!hourly) return std::unexpected(hourly.error());

    return compute_weather_text(*forecast, *hourly, request.board_zone, request.max_periods);
}

}  // namespace merovan
