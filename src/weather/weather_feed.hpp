#pragma once
// The board's weather: the last good weather text and the background fetch that renews it every
// `refresh_minutes`. The live content provider owns one and calls poll_weather() at the start of
// every build (once a second) with the effective instant; nothing here reads the clock or blocks.
//
//   poll_weather(now)                         state afterwards
//   ---------------------------------------   ----------------------------------------------
//   weather off                               unchanged; base text = configured ticker text
//   fetch running, no answer yet              unchanged
//   answer: weather text                      text replaced and cached; error cleared; idle
//   answer: error text                        WARN "weather fetch failed: …"; text kept; error kept; idle
//   worker ended without answer               idle (no log); counts as an error
//   idle and first build, or interval passed  new fetch started at `now`; fetching
//
// The base ticker text is the weather text, or "Weather temporarily unavailable" without one.

#include "common/one_shot.hpp"
#include "config/app_config.hpp"
#include "weather/nws_fetch.hpp"
#include "weather/weather_status.hpp"

#include <chrono>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace date {
class time_zone;
}

namespace merovan {

/// The one message of a fetch worker: the weather text, or the error's full text.
using WeatherMessage = std::expected<std::string, std::string>;

/// Body of the fetch thread: fetches and sends exactly one message.
void weather_worker(WeatherRequest request, NwsService service, OneShotSender<WeatherMessage> sender);

/// Starts weather_worker on a detached thread and returns the receiving end at once.
OneShotReceiver<WeatherMessage> start_weather_worker(WeatherRequest request, NwsService service);

/// True when a fetch started at `started_at` is due again at `now` (an interval of exactly
/// `refresh_minutes` counts). An interval too long for the clock is never reached.
bool is_weather_fetch_due(std::chrono::system_clock::time_point started_at, std::chrono::system_clock::time_point now,
                          std::uint64_t refresh_minutes);

class WeatherFeed {
public:
    using Instant = std::chrono::system_clock::time_point;
    /// Starts one fetch in the background; the real one is start_weather_worker.
    using FetchStarter = std::function<OneShotReceiver<WeatherMessage>(WeatherRequest)>;

    /// Takes copies of the settings; reads the cache from `config_folder` (when known), whether or
    /// not weather is enabled. `board_zone` is the zone of the issue time (nullptr: UTC).
    WeatherFeed(const WeatherConfig& weather, const LocationConfig& location, const date::time_zone* board_zone,
                std::optional<std::filesystem::path> config_folder, NwsService service = {});
    /// The same with another way of starting fetches.
    WeatherFeed(const WeatherConfig& weather, const LocationConfig& location, const date::time_zone* board_zone,
                std::optional<std::filesystem::path> config_folder, FetchStarter start_fetch);

    /// First step of every build: collects a finished fetch, starts one when due, and returns the
    /// base ticker text (`ticker_text` itself when weather is off).
    std::string poll_weather(Instant now, std::string_view ticker_text);

    /// The last good weather text (from the cache or a fetch).
    const std::optional<std::string>& weather_text() const { return weather_text_; }
    /// True from the start of a fetch until its answer or its end has been collected.
    bool weather_in_flight() const { return weather_in_flight_; }
    /// When the last fetch was started (effective instant); nothing before the first.
    const std::optional<Instant>& weather_started_at() const { return weather_started_at_; }
    /// Loading, or the last fetch's failure.
    WeatherStatus status() const;

private:
    void collect();

    WeatherConfig weather_;
    LocationConfig location_;
    const date::time_zone* board_zone_ = nullptr;
    std::optional<std::filesystem::path> config_folder_;
    FetchStarter start_fetch_;

    std::optional<OneShotReceiver<WeatherMessage>> weather_receiver_;
    std::optional<std::string> weather_text_;
    std::optional<Instant> weather_started_at_;
    bool weather_in_flight_ = false;
    std::optional<std::string> last_error_;
};

}  // namespace merovan
