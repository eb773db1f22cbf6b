/*
 * Drives a weather feed by polling it with chosen instants and by answering its fetches by hand.
 * The fixture gives the feed a starter that records the request and keeps the sending end. A test
 * polls once to start a fetch, then sends an answer or drops the sender, and polls again so that
 * the feed collects the outcome. That order matters, because there is no sender to answer before a
 * poll has started a fetch. The rule for when a fetch is due is also checked by itself, with
 * extreme intervals.
 */
#include "weather/weather_feed.hpp"

#include "common/time_zone.hpp"
#include "support/log_capture.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace merovan {
namespace {

using namespace std::chrono_literals;
using Instant = std::chrono::system_clock::time_point;

// Fetches the test answers by hand: every start is recorded and its sending end kept.
struct FakeFetches {
    // One entry for each start, so its size is the number of fetches started so far.
    std::vector<WeatherRequest> requests;
    // A used sender stays here in its moved-from state, so the last entry belongs to the newest
    // fetch and can be used once.
    std::vector<OneShotSender<WeatherMessage>> senders;

    // The returned function keeps a pointer to this object, so the object must stay where it is
    // while a feed can still start fetches.
    WeatherFeed::FetchStarter starter() {
        return [this](WeatherRequest request) {
            requests.push_back(std::move(request));
            auto [sender, receiver] = make_one_shot<WeatherMessage>();
            senders.push_back(std::move(sender));
            // The move has to be written out: a structured binding is not moved implicitly by a
            // return statement.
            return std::move(receiver);
        };
    }
    // Needs a fetch that was started and not yet answered, since back() on an empty vector is
    // undefined.
    void answer(WeatherMessage message) { std::move(senders.back()).send(std::move(message)); }
    // The local takes over the sender and is destroyed at the closing brace with nothing sent,
    // which is how a worker looks that ended without an answer.
    void die() { auto gone = std::move(senders.back()); }
};

// sys_days is midnight UTC, so this is 15:00 UTC, or 17:00 in the fixture's Jerusalem zone. The
// tests only use it as the start for their offsets.
const Instant ten_o_clock = std::chrono::sys_days{std::chrono::year{2026} / 2 / 3} + 15h;

WeatherConfig enabled_weather(std::uint64_t refresh_minutes = 30) {
    WeatherConfig weather;
    weather.enabled = true;
    weather.refresh_minutes = refresh_minutes;
    weather.user_agent = "Merovan/0.7.2 (+https://shul.example/contact)";
    weather.max_periods = 7;
    return weather;
}

class WeatherFeedTest : public ::testing::Test {
protected:
    // Each test makes its feed as a local. Without a folder the feed is given no place for a cache
    // file.
    WeatherFeed feed(const WeatherConfig& weather, std::optional<std::filesystem::path> folder = std::nullopt) {
        LocationConfig location;
        location.latitude = 31.7767;
        location.longitude = 35.2345;
        return WeatherFeed(weather, location, find_time_zone("Asia/Jerusalem"), folder, fetches.starter());
    }

    // As a fixture member this outlives the feed in the test body, which keeps the pointer inside
    // the starter valid.
    FakeFetches fetches;
    testing::TempDir dir;
    testing::LogCapture log;
};

TEST_F(WeatherFeedTest, weather_off_gives_the_ticker_text_and_fetches_nothing) {
    // Written before the feed is made, because the text is expected below without a poll.
    dir.write(".weather-cache.txt", "cached forecast");
    WeatherConfig off = enabled_weather();
    off.enabled = false;
    auto weather = feed(off, dir.path());
    EXPECT_EQ(weather.weather_text(), "cached forecast");  // read whether or not weather is on
    EXPECT_EQ(weather.poll_weather(ten_o_clock, "Shabbat shalom"), "Shabbat shalom");
    EXPECT_TRUE(fetches.requests.empty());
}

TEST_F(WeatherFeedTest, first_build_starts_a_fetch_with_copies_of_the_settings) {
    auto weather = feed(enabled_weather());
    // One poll both starts the fetch and returns the placeholder, as there is neither a cached
    // text nor an answer yet.
    EXPECT_EQ(weather.poll_weather(ten_o_clock, "ticker"), "Weather temporarily unavailable");
    ASSERT_EQ(fetches.requests.size(), 1u);
    const auto& request = fetches.requests[0];
    EXPECT_EQ(request.latitude, 31.7767);
    EXPECT_EQ(request.longitude, 35.2345);
    EXPECT_EQ(request.board_zone, find_time_zone("Asia/Jerusalem"));
    EXPECT_EQ(request.user_agent, "Merovan/0.7.2 (+https://shul.example/contact)");
    EXPECT_EQ(request.max_periods, 7u);
    EXPECT_TRUE(weather.weather_in_flight());
    EXPECT_EQ(weather.weather_started_at(), ten_o_clock);
}

TEST_F(WeatherFeedTest, cached_text_shows_until_a_fetch_answers) {
    // The blanks and the line end around the text are expected to be gone once it is read.
    dir.write(".weather-cache.txt", "  cached forecast\n");
    auto weather = feed(enabled_weather(), dir.path());
    EXPECT_EQ(weather.poll_weather(ten_o_clock, "ticker"), "cached forecast");
    EXPECT_EQ(weather.poll_weather(ten_o_clock + 1s, "ticker"), "cached forecast");  // still running
    fetches.answer("☀ fresh forecast");
    EXPECT_EQ(weather.poll_weather(ten_o_clock + 2s, "ticker"), "☀ fresh forecast");
    EXPECT_FALSE(weather.weather_in_flight());
    // Collecting a good answer also replaces the cache file, within the same poll.
    EXPECT_EQ(testing::read_file(dir / ".weather-cache.txt"), "☀ fresh forecast");
    EXPECT_EQ(fetches.requests.size(), 1u);
}

TEST_F(WeatherFeedTest, failed_fetch_is_logged_and_keeps_the_last_good_text) {
    auto weather = feed(enabled_weather(), dir.path());
    weather.poll_weather(ten_o_clock, "ticker");
    fetches.answer("good text");
    weather.poll_weather(ten_o_clock + 1s, "ticker");
    // The interval runs from the first start, not from the answer collected a second later, so
    // exactly 30 minutes starts the second fetch.
    weather.poll_weather(ten_o_clock + 30min, "ticker");
    ASSERT_EQ(fetches.requests.size(), 2u);
    fetches.answer(std::unexpected("NWS 500 for https://api.weather.gov/points/31.7767,35.2345: down"));
    EXPECT_EQ(weather.poll_weather(ten_o_clock + 30min + 1s, "ticker"), "good text");
    // A single event also shows that the good fetch and its save logged nothing here.
    const auto events = log.events("merovan::data");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].level, log::Level::warn);
    EXPECT_EQ(events[0].message,
              "weather fetch failed: NWS 500 for https://api.weather.gov/points/31.7767,35.2345: down");
    EXPECT_EQ(testing::read_file(dir / ".weather-cache.txt"), "good text");
}

TEST_F(WeatherFeedTest, worker_that_ends_without_answer_is_a_silent_failure) {
    auto weather = feed(enabled_weather());
    weather.poll_weather(ten_o_clock, "ticker");
    fetches.die();
    EXPECT_EQ(weather.poll_weather(ten_o_clock + 1s, "ticker"), "Weather temporarily unavailable");
    EXPECT_FALSE(weather.weather_in_flight());
    // Only an error that was sent is logged; a dropped sender leaves no entry.
    EXPECT_TRUE(log.events("merovan::data").empty());
    // The next fetch waits for the interval, counted from the failed start.
    weather.poll_weather(ten_o_clock + 29min, "ticker");
    EXPECT_EQ(fetches.requests.size(), 1u);
    weather.poll_weather(ten_o_clock + 30min, "ticker");
    EXPECT_EQ(fetches.requests.size(), 2u);
}

TEST_F(WeatherFeedTest, next_fetch_is_due_when_the_interval_has_passed_since_the_start) {
    auto weather = feed(enabled_weather(30));
    weather.poll_weather(ten_o_clock, "ticker");
    // Answered before the steps begin, so the first poll below collects it and from then on only
    // the interval holds back a fetch.
    fetches.answer("text");
    struct Step {
        std::chrono::system_clock::duration after_start;
        std::size_t fetches_started;
    };
    const Step steps[] = {
        {1s, 1},         {29min + 59s, 1}, {-5min, 1},  // the board's test day moved back: not due
        {30min, 2},                                     // exactly the interval counts
        {30min + 1s, 2},
    };
    // The steps share one feed and must run in this order. The 30 minute step starts the second
    // fetch, which is never answered, so the last step still counts 2.
    for (const auto& step : steps) {
        SCOPED_TRACE(std::chrono::duration_cast<std::chrono::seconds>(step.after_start).count());
        weather.poll_weather(ten_o_clock + step.after_start, "ticker");
        EXPECT_EQ(fetches.requests.size(), step.fetches_started);
    }
}

TEST_F(WeatherFeedTest, only_one_fetch_at_a_time) {
    // With a one minute interval both later polls are past due, so only the fetch still running
    // holds back another.
    auto weather = feed(enabled_weather(1));
    weather.poll_weather(ten_o_clock, "ticker");
    weather.poll_weather(ten_o_clock + 5min, "ticker");
    weather.poll_weather(ten_o_clock + 24h, "ticker");
    EXPECT_EQ(fetches.requests.size(), 1u);
    fetches.answer("text");
    weather.poll_weather(ten_o_clock + 24h + 1s, "ticker");  // collected and due in the same build
    EXPECT_EQ(fetches.requests.size(), 2u);
}

TEST_F(WeatherFeedTest, zero_minutes_fetches_again_as_soon_as_the_answer_is_collected) {
    auto weather = feed(enabled_weather(0));
    weather.poll_weather(ten_o_clock, "ticker");
    fetches.answer("text");
    // The same instant as the start: nothing has elapsed, and zero elapsed satisfies a zero
    // interval.
    weather.poll_weather(ten_o_clock, "ticker");
    EXPECT_EQ(fetches.requests.size(), 2u);
}

TEST_F(WeatherFeedTest, failed_cache_save_keeps_the_new_text) {
    // The nested path makes a folder named .weather-cache.txt.tmp, which blocks a save that needs
    // a file of that name.
    dir.write(".weather-cache.txt.tmp/inner", "in the way");
    auto weather = feed(enabled_weather(), dir.path());
    weather.poll_weather(ten_o_clock, "ticker");
    fetches.answer("new text");
    EXPECT_EQ(weather.poll_weather(ten_o_clock + 1s, "ticker"), "new text");
    const auto events = log.events("merovan::data");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_TRUE(events[0].message.starts_with("unable to save weather cache: ")) << events[0].message;
}

TEST(WeatherFetchDue, huge_intervals_never_overflow) {
    const Instant latest = Instant::max();
    struct Case {
        std::string name;
        Instant started;
        Instant now;
        std::uint64_t minutes;
        bool due;
    };
    // A count of max / 30 times 60 is 32 short of 2 to the power 65, so plain 64-bit arithmetic
    // would leave -32 seconds and look due. 200,000,000 minutes are about 380 years, beyond the
    // roughly 292 a 64-bit nanosecond clock can count. With a start an hour before the clock's
    // end, start plus 120 minutes cannot be represented.
    const Case cases[] = {
        {"exactly 30 minutes", ten_o_clock, ten_o_clock + 30min, 30, true},
        {"a second short", ten_o_clock, ten_o_clock + 29min + 59s, 30, false},
        {"zero minutes at once", ten_o_clock, ten_o_clock, 0, true},
        {"largest unsigned count", ten_o_clock, latest, std::numeric_limits<std::uint64_t>::max(), false},
        {"minutes times 60 past 64 bits", ten_o_clock, latest, std::numeric_limits<std::uint64_t>::max() / 30, false},
        {"interval longer than the clock", ten_o_clock, latest, 200'000'000, false},
        {"interval past the clock's end", latest - 1h, latest, 120, false},
        {"a year", ten_o_clock, ten_o_clock + 366 * 24h, 365 * 24 * 60, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(is_weather_fetch_due(c.started, c.now, c.minutes), c.due);
    }
}

TEST_F(WeatherFeedTest, huge_refresh_minutes_fetches_once) {
    auto weather = feed(enabled_weather(std::numeric_limits<std::uint64_t>::max()));
    weather.poll_weather(ten_o_clock, "ticker");
    fetches.answer("text");
    // The poll a century later still collects the waiting answer, yet starts nothing new.
    EXPECT_EQ(weather.poll_weather(ten_o_clock + 100 * 365 * 24h, "ticker"), "text");
    EXPECT_EQ(fetches.requests.size(), 1u);
}

// The status window reads this state, not the ticker's words.
TEST_F(WeatherFeedTest, the_status_tells_loading_from_a_failed_fetch_and_a_forecast) {
    auto weather = feed(enabled_weather(1));
    // A feed that was never polled has the same status as one with a good forecast: not loading
    // and no error.
    EXPECT_EQ(weather.status(), WeatherStatus{});
    weather.poll_weather(ten_o_clock, "");
    EXPECT_EQ(weather.status(), (WeatherStatus{true, std::nullopt}));
    fetches.answer(std::unexpected(std::string("HTTP 503")));
    weather.poll_weather(ten_o_clock + 1s, "");
    EXPECT_EQ(weather.status(), (WeatherStatus{false, "HTTP 503"}));
    weather.poll_weather(ten_o_clock + 1min, "");  // retry: still failing until it answers
    // Starting a retry does not clear the last error; the good answer collected below does.
    EXPECT_EQ(weather.status(), (WeatherStatus{true, "HTTP 503"}));
    fetches.answer(std::string("Sunny, 75F"));
    weather.poll_weather(ten_o_clock + 1min + 1s, "");
    EXPECT_EQ(weather.status(), WeatherStatus{});
    // With a forecast known, a running fetch is no longer "loading"; a worker gone silent is a failure.
    weather.poll_weather(ten_o_clock + 2min + 1s, "");
    EXPECT_FALSE(weather.status().loading);
    fetches.die();
    weather.poll_weather(ten_o_clock + 2min + 2s, "");
    EXPECT_TRUE(weather.status().last_error.has_value());
}

}  // namespace
}  // namespace merovan
