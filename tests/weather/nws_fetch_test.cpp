/*
 * Runs the weather fetch, its worker thread and the feed above them over real HTTP against a
 * loopback server, checking the resulting text or error and the requests the server recorded. A
 * fetch asks for the points reply first, takes the forecast and hourly addresses from it, and
 * requests those in that order. The count of recorded requests therefore shows at which step a
 * failing fetch stopped. Table tests restore the standard replies before each row and then replace
 * a single one.
 */
#include "weather/nws_fetch.hpp"

#include "common/time_zone.hpp"
#include "nws_stub.hpp"
#include "support/log_capture.hpp"
#include "weather/weather_feed.hpp"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace merovan {
namespace {

using namespace std::chrono_literals;
using testing::CannedReply;
using testing::nws_forecast_target;
using testing::nws_hourly_target;
using testing::nws_points_target;

// What the committed replies must give for the values in request(). The New York zone yields the
// -05:00 offset, and four forecast periods follow the current conditions, so a change to the
// replies or to request() needs a matching change here.
const std::string documented_text =
    "Weather updated: Feb 3, 2026, 3:04 PM -05:00 | ☁ 38°F Mostly Cloudy | ☁ This Afternoon: Mostly cloudy, with a "
    "high near 41. | ☀ Tonight: Clear, with a low around 27. | ☀ Wednesday 44°F: Sunny | ☔ Wednesday Night 35°F: "
    "Chance Rain Showers";

const std::string user_agent = "Merovan/0.7.2 (+https://merovan.example) test";

class NwsFetchTest : public ::testing::Test {
protected:
    WeatherRequest request() const {
        // The coordinates have to format to nws_points_target, /points/40.7128,-74.0060; for other
        // values the stub finds no reply and answers 404.
        return WeatherRequest{40.7128, -74.006, find_time_zone("America/New_York"), user_agent, 4};
    }

    NwsService service(std::chrono::milliseconds total_timeout = 10s, std::size_t cap = 4 * 1024 * 1024) const {
        NwsService nws;
        // Only the points address is built from this base. The other two come out of the points
        // reply, where the stub has put its own address in place of {BASE}.
        nws.api_base = stub.base_url();
        nws.http.connect_timeout = 5s;
        nws.http.total_timeout = total_timeout;
        nws.http.max_body_bytes = cap;
        return nws;
    }

    // Lists the request targets from index first on, in order of arrival. The stub's reset()
    // leaves its request log alone, so a test that fetches repeatedly notes the log size before
    // each fetch and passes it here.
    std::vector<std::string> targets_since(std::size_t first) const {
        std::vector<std::string> targets;
        const auto requests = stub.requests();
        for (std::size_t i = first; i < requests.size(); ++i) targets.push_back(requests[i].target);
        return targets;
    }

    // GoogleTest builds a new fixture object for each test, so replies and recorded requests do
    // not carry over between tests.
    testing::NwsStub stub;
};

TEST_F(NwsFetchTest, points_then_forecast_then_hourly_give_the_weather_text) {
    const auto text = fetch_nws_weather(request(), service());
    ASSERT_TRUE(text) << text.error();
    EXPECT_EQ(*text, documented_text);
    EXPECT_EQ(targets_since(0), (std::vector<std::string>{nws_points_target, nws_forecast_target, nws_hourly_target}));
    for (const auto& r : stub.requests()) {
        SCOPED_TRACE(r.target);
        EXPECT_EQ(r.method, "GET");
        EXPECT_EQ(r.header("User-Agent"), user_agent);
        EXPECT_EQ(r.header("Accept"), "application/geo+json");
    }
}

TEST_F(NwsFetchTest, gzip_replies_are_read) {
    // This marks the replies stored at this moment; a later set() or reset() would bring back
    // plain ones.
    stub.gzip_all();
    const auto text = fetch_nws_weather(request(), service());
    ASSERT_TRUE(text) << text.error();
    EXPECT_EQ(*text, documented_text);
}

TEST_F(NwsFetchTest, error_status_names_the_address_and_quotes_the_body) {
    struct Case {
        std::string name;
        std::string target;
        int status;
        std::string body;
        std::string quoted;
        // Counts the failing request as well: 1 when points fails, 2 for the forecast, 3 for the
        // hourly reply.
        std::size_t requests;
    };
    // Bodies over 200 bytes are cut and get an ellipsis. In the last row the two bytes of é are
    // the 200th and 201st, so a cut at 200 would split it; the quote stops after the 199 x
    // instead.
    const Case cases[] = {
        {"points 404, 250-byte body cut to 200 bytes", nws_points_target, 404, std::string(250, 'n'),
         std::string(200, 'n') + "…", 1},
        {"points 404, 120-byte body whole", nws_points_target, 404, std::string(120, 'p'), std::string(120, 'p'), 1},
        {"forecast 500, body trimmed", nws_forecast_target, 500, "\n  {\"title\": \"Unexpected Problem\"}  \n",
         "{\"title\": \"Unexpected Problem\"}", 2},
        {"hourly 503, empty body", nws_hourly_target, 503, "", "", 3},
        {"cut never splits a character", nws_points_target, 404, std::string(199, 'x') + "é and more",
         std::string(199, 'x') + "…", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without the reset, the 404 for points from an earlier row would stop the fetch before it
        // reached the forecast or hourly reply under test.
        stub.reset();
        stub.set(c.target, {c.status, c.body});
        const auto first = stub.requests().size();
        const auto text = fetch_nws_weather(request(), service());
        ASSERT_FALSE(text);
        // With an empty body the message still ends in the colon and blank, as the 503 row
        // expects.
        EXPECT_EQ(text.error(), "NWS " + std::to_string(c.status) + " for " + stub.url(c.target) + ": " + c.quoted);
        EXPECT_EQ(targets_since(first).size(), c.requests);
    }
}

TEST_F(NwsFetchTest, reply_that_does_not_decode_stops_the_fetch) {
    struct Case {
        std::string name;
        std::string target;
        std::string body;
        std::string reader_error;
        std::size_t requests;
    };
    // The status is 200 in these rows, so the body alone must stop the fetch. The cut forecast is
    // 71 characters long, which is why the reader reports the end of input at column 72.
    const Case cases[] = {
        {"points not JSON", nws_points_target, "<html>Bad Gateway</html>",
         "parse error at line 1, column 1: syntax error while parsing value - invalid literal; last read: '<'", 1},
        {"forecast cut short", nws_forecast_target,
         R"({"properties": {"updateTime": "2026-02-03T20:04:00+00:00", "periods": [)",
         "parse error at line 1, column 72: syntax error while parsing value - unexpected end of input; expected '[', "
         "'{', or a literal",
         2},
        {"hourly without periods", nws_hourly_target, R"({"properties": {"units": "us"}})",
         "missing field `periods` at properties", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        stub.reset();
        stub.set(c.target, {200, c.body});
        const auto first = stub.requests().size();
        const auto text = fetch_nws_weather(request(), service());
        ASSERT_FALSE(text);
        EXPECT_EQ(text.error(), "NWS JSON decode failed for " + stub.url(c.target) + ": " + c.reader_error);
        EXPECT_EQ(targets_since(first).size(), c.requests);
    }
}

TEST_F(NwsFetchTest, address_of_another_scheme_in_a_reply_is_never_requested) {
    struct Case {
        std::string name;
        std::string forecast;
        std::string hourly;
        std::string refused;
        std::size_t requests;
    };
    // The counts show that an address is checked when its turn comes: a refused forecast address
    // leaves only the points request, while a refused hourly address still lets the forecast be
    // fetched.
    const Case cases[] = {
        {"forecast on ftp", "ftp://{BASE_HOST}/gridpoints/OKX/33,35/forecast",
         "{BASE}/gridpoints/OKX/33,35/forecast/hourly", "ftp://{BASE_HOST}/gridpoints/OKX/33,35/forecast", 1},
        {"hourly as a file", "{BASE}/gridpoints/OKX/33,35/forecast", "file:///etc/passwd", "file:///etc/passwd", 2},
        {"forecast without scheme", "{BASE_HOST}/gridpoints/OKX/33,35/forecast",
         "{BASE}/gridpoints/OKX/33,35/forecast/hourly", "{BASE_HOST}/gridpoints/OKX/33,35/forecast", 1},
    };
    // Leaves host and port, from which the rows build addresses with another scheme or none.
    const std::string host = stub.base_url().substr(std::string("http://").size());
    // Fills in both placeholders, whose lengths are 11 and 6 characters. The stub itself replaces
    // {BASE} but does not know {BASE_HOST}, and the expected error needs the final address too.
    // The order of the loops does not matter, since {BASE} with its closing brace does not occur
    // inside {BASE_HOST}.
    auto with_host = [&](std::string text) {
        for (auto at = text.find("{BASE_HOST}"); at != std::string::npos; at = text.find("{BASE_HOST}")) {
            text.replace(at, 11, host);
        }
        for (auto at = text.find("{BASE}"); at != std::string::npos; at = text.find("{BASE}")) {
            text.replace(at, 6, stub.base_url());
        }
        return text;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        stub.reset();
        stub.set(nws_points_target, {200, R"({"properties": {"forecast": ")" + with_host(c.forecast) +
                                              R"(", "forecastHourly": ")" + with_host(c.hourly) + R"("}})"});
        const auto first = stub.requests().size();
        const auto text = fetch_nws_weather(request(), service());
        ASSERT_FALSE(text);
        EXPECT_EQ(text.error(),
                  "NWS request failed for " + with_host(c.refused) + ": the address is not an http or https address");
        EXPECT_EQ(targets_since(first).size(), c.requests);
    }
}

TEST_F(NwsFetchTest, slow_server_fails_with_the_time_out) {
    // The last two values mean no gzip and a held reply. Points and forecast answer normally, so
    // the time-out has to be reported for the hourly address.
    stub.set(nws_hourly_target, {200, testing::NwsStub::fixture("hourly.json"), false, true});
    const auto text = fetch_nws_weather(request(), service(300ms));
    ASSERT_FALSE(text);
    const std::string prefix = "NWS request failed for " + stub.url(nws_hourly_target) + ": ";
    EXPECT_TRUE(text.error().starts_with(prefix)) << text.error();
    EXPECT_NE(text.error().find("timed out"), std::string::npos) << text.error();
}

TEST_F(NwsFetchTest, reply_far_over_the_size_cap_fails) {
    // A forecast padded far past the cap with a key the reader would ignore.
    std::string padded = testing::NwsStub::fixture("forecast.json");
    // Inserting right after the first brace, with a trailing comma, keeps the reply valid JSON, so
    // the size is the only thing wrong with it.
    padded.insert(padded.find('{') + 1, "\"padding\": \"" + std::string(1024 * 1024, 'p') + "\",");
    // One mebibyte of a single repeated letter shrinks to a few kilobytes under gzip. The second
    // round therefore requires the cap to count decoded bytes, not those on the wire.
    for (const bool gzip : {false, true}) {
        SCOPED_TRACE(gzip ? "gzip" : "plain");
        stub.reset();
        stub.set(nws_forecast_target, {200, padded, gzip});
        // 64 × 1024 is the 65536 in the expected message.
        const auto text = fetch_nws_weather(request(), service(10s, 64 * 1024));
        ASSERT_FALSE(text);
        EXPECT_EQ(text.error(),
                  "NWS request failed for " + stub.url(nws_forecast_target) + ": the reply is larger than 65536 bytes");
    }
}

TEST(NwsFetch, nothing_listening_is_a_request_failure) {
    std::string base;
    {
        // Starting a server and destroying it at the end of the block gives a well-formed loopback
        // address whose port has just been closed.
        testing::LoopbackServer gone;
        gone.start();
        base = gone.base_url();
    }
    NwsService nws;
    nws.api_base = base;
    nws.http.connect_timeout = 5s;
    const auto text = fetch_nws_weather(WeatherRequest{40.7128, -74.006, nullptr, user_agent, 14}, nws);
    ASSERT_FALSE(text);
    const std::string prefix = "NWS request failed for " + base + "/points/40.7128,-74.0060: ";
    EXPECT_TRUE(text.error().starts_with(prefix)) << text.error();
    // Some cause must follow the prefix; its wording is left open.
    EXPECT_GT(text.error().size(), prefix.size());
}

TEST(NwsFetch, points_path_has_four_decimals) {
    struct Case {
        double latitude;
        double longitude;
        std::string path;
    };
    // Values are rounded to four places and padded with zeros: -33.86786 becomes -33.8679,
    // 151.20732 becomes 151.2073 and 35.2 becomes 35.2000.
    const Case cases[] = {
        {40.7128, -74.006, "/points/40.7128,-74.0060"},      {0.0, 0.0, "/points/0.0000,0.0000"},
        {-33.86786, 151.20732, "/points/-33.8679,151.2073"}, {31.77, 35.2, "/points/31.7700,35.2000"},
        {90.0, -180.0, "/points/90.0000,-180.0000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(nws_points_path(c.latitude, c.longitude), c.path);
    }
    // An unvalidated huge coordinate still gives the whole number.
    EXPECT_EQ(nws_points_path(1e300, 0.0).size(), std::string("/points/").size() + 301 + 5 + 7);
}

TEST_F(NwsFetchTest, worker_thread_sends_one_message) {
    auto receiver = start_weather_worker(request(), service());
    const auto poll = receiver.receive_blocking();
    // The status only says that the worker sent something. Whether the fetch worked is held in the
    // message itself, so a failed fetch further down also arrives with status message.
    ASSERT_EQ(poll.status, OneShotStatus::message);
    ASSERT_TRUE(*poll.message) << poll.message->error();
    EXPECT_EQ(**poll.message, documented_text);

    stub.set(nws_points_target, {500, "down"});
    auto failing = start_weather_worker(request(), service());
    const auto failed = failing.receive_blocking();
    ASSERT_EQ(failed.status, OneShotStatus::message);
    ASSERT_FALSE(*failed.message);
    EXPECT_EQ(failed.message->error(), "NWS 500 for " + stub.url(nws_points_target) + ": down");
}

TEST_F(NwsFetchTest, an_address_with_a_line_break_in_a_reply_cannot_forge_a_log_line) {
    // The forecast address ends in CR LF and a text made to look like a log line of its own.
    const std::string forged = "2026-02-03T20:00:00.000000Z ERROR merovan: forged \\u001B[2J";  // JSON escapes
    stub.set(nws_points_target,
             {200, R"({"properties": {"forecast": "{BASE}/gridpoints/OKX/33,35/forecast\r\n)" + forged +
                       R"(", "forecastHourly": "{BASE}/gridpoints/OKX/33,35/forecast/hourly"}})"});
    testing::LogCapture capture;
    WeatherConfig weather;
    weather.enabled = true;
    weather.user_agent = user_agent;
    LocationConfig location;
    location.latitude = 40.7128;
    location.longitude = -74.006;
    WeatherFeed feed(weather, location, nullptr, std::nullopt, service());
    const auto start = std::chrono::system_clock::now();
    feed.poll_weather(start, "ticker");
    // Waits at most 500 × 10 ms, about five seconds, for the worker. Each poll can collect its
    // result, and the time passed in stays one second after the start however long the wait really
    // takes.
    for (int i = 0; i < 500 && feed.weather_in_flight(); ++i) {
        std::this_thread::sleep_for(10ms);  // the real worker thread answers on its own time
        feed.poll_weather(start + 1s, "ticker");
    }
    ASSERT_FALSE(feed.weather_in_flight());
    const auto events = capture.events("merovan::data");
    ASSERT_EQ(events.size(), 1u);
    const std::string& line = events[0].message;
    EXPECT_EQ(line.find_first_of("\r\n\x1B"), std::string::npos) << line;
    EXPECT_EQ(line, "weather fetch failed: NWS request failed for " + stub.url(nws_forecast_target) + "\\r\\n" +
                        "2026-02-03T20:00:00.000000Z ERROR merovan: forged \\x1B[2J" +
                        ": the address contains a blank or a control character");
}

}  // namespace
}  // namespace merovan
