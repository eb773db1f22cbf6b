/*
 * Keeps a weather text up to date without making the caller wait. A job started in the background
 * fetches once and sends one message; poll_weather, called again and again, first hands a finished
 * answer to collect and then starts the next fetch when the interval has passed. The receiver, the
 * in-flight flag and the start time carry the state from one poll to the next, so at most one
 * fetch is awaited at a time.
 */
#include "weather/weather_feed.hpp"

#include "common/log.hpp"
#include "weather/weather_cache.hpp"

#include <limits>

namespace merovan {

namespace {

constexpr std::string_view log_target = "merovan::data";
constexpr std::string_view unavailable_text = "Weather temporarily unavailable";

}  // namespace

void weather_worker(WeatherRequest request, NwsService service, OneShotSender<WeatherMessage> sender) {
    std::move(sender).send(fetch_nws_weather(request, service));
}

OneShotReceiver<WeatherMessage> start_weather_worker(WeatherRequest request, NwsService service) {
    return start_one_shot_job<WeatherMessage>(
        [request = std::move(request), service = std::move(service)](OneShotSender<WeatherMessage> sender) mutable {
            weather_worker(std::move(request), std::move(service), std::move(sender));
        });
}

bool is_weather_fetch_due(std::chrono::system_clock::time_point started_at, std::chrono::system_clock::time_point now,
                          std::uint64_t refresh_minutes) {
    using Duration = std::chrono::system_clock::duration;
    using std::chrono::minutes;
    // Past about 292 years the interval does not fit the clock's duration: it never passes.
    constexpr auto longest_minutes = std::chrono::duration_cast<minutes>(Duration::max()).count();
    // This test has to come before the conversion below, where a larger count would overflow when
    // multiplied into clock ticks.
    if (refresh_minutes > static_cast<std::uint64_t>(longest_minutes)) return false;
    const Duration interval = minutes(static_cast<minutes::rep>(refresh_minutes));
    // Subtracting from the maximum tests the sum without forming it, so the addition below cannot
    // overflow.
    if (started_at > std::chrono::system_clock::time_point::max() - interval) return false;
    // With 30 minutes and a start at 12:00:00, 12:29:59 is not due and 12:30:00 is. If the clock
    // is set back before the start, nothing is due until it catches up.
    return now >= started_at + interval;
}

WeatherFeed::WeatherFeed(const WeatherConfig& weather, const LocationConfig& location,
                         const date::time_zone* board_zone, std::optional<std::filesystem::path> config_folder,
                         NwsService service)
    : WeatherFeed(weather, location, board_zone, std::move(config_folder),
                  [service = std::move(service)](WeatherRequest request) {
                      // The service is copied, not moved, because this starter runs again for each
                      // later fetch.
                      return start_weather_worker(std::move(request), service);
                  }) {}

WeatherFeed::WeatherFeed(const WeatherConfig& weather, const LocationConfig& location,
                         const date::time_zone* board_zone, std::optional<std::filesystem::path> config_folder,
                         FetchStarter start_fetch)
    : weather_(weather),
      location_(location),
      board_zone_(board_zone),
      config_folder_(std::move(config_folder)),
      start_fetch_(std::move(start_fetch)) {
    // The start time stays empty here, so the first poll still fetches even when the cache
    // supplied a text.
    if (config_folder_) weather_text_ = load_weather_cache(*config_folder_);
}

// Must be called only while a receiver is held; poll_weather checks that. The receiver and the
// flag are cleared before the outcome is examined, so success, error and a dead worker all leave
// the feed idle.
void WeatherFeed::collect() {
    auto poll = weather_receiver_->try_receive();
    if (poll.status == OneShotStatus::waiting) return;
    weather_receiver_.reset();
    weather_in_flight_ = false;
    if (poll.status != OneShotStatus::message) {  // the worker died: a failed fetch, silently
        last_error_ = "the weather fetch ended without an answer";
        return;
    }
    auto& message = *poll.message;
    if (!message) {
        log::warn(log_target, "weather fetch failed: " + message.error());
        // Moved only after the log line has read it. The old forecast stays in place, so the
        // ticker goes on showing it.
        last_error_ = std::move(message.error());
        return;
    }
    last_error_.reset();
    weather_text_ = std::move(*message);
    if (config_folder_) save_weather_cache(*config_folder_, *weather_text_);
}

// A refresh behind an existing text does not count as loading. An earlier error stays visible
// during the retry, until a fetch succeeds.
WeatherStatus WeatherFeed::status() const { return WeatherStatus{weather_in_flight_ && !weather_text_, last_error_}; }

std::string WeatherFeed::poll_weather(Instant now, std::string_view ticker_text) {
    if (!weather_.enabled) return std::string(ticker_text);

    if (weather_receiver_) collect();

    // The interval runs from the start of the last fetch, whatever its outcome: with 30 minutes, a
    // fetch started at 12:00 that fails at 12:01 is tried again at 12:30. One that outlasts the
    // interval delays the next until it is collected.
    if (!weather_in_flight_ &&
        (!weather_started_at_ || is_weather_fetch_due(*weather_started_at_, now, weather_.refresh_minutes))) {
        weather_started_at_ = now;
        weather_in_flight_ = true;
        weather_receiver_.emplace(start_fetch_(WeatherRequest{location_.latitude, location_.longitude, board_zone_,
                                                              weather_.user_agent, weather_.max_periods}));
    }

    return weather_text_ ? *weather_text_ : std::string(unavailable_text);
}

}  // namespace merovan
