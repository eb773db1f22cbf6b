/*
 * Checks a ZIP code lookup at two levels: reading a reply's text into a label and coordinates, and
 * the whole exchange against a local HTTP server. The reader tests pass a body straight in and
 * compare the result or the error text. The lookup tests start a lookup, which returns a one-shot
 * receiver at once, and block on it until the message arrives. A failure travels in that message
 * as text, whether it came from the HTTP client or from the reader.
 */
#include "weather/zip_lookup.hpp"

#include "support/loopback_server.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace merovan {
namespace {

using namespace std::chrono_literals;

TEST(ZipReply, labels_from_place_and_state) {
    struct Case {
        std::string name;
        std::string body;
        std::string label;
    };
    // The state is used only together with a usable place name; without one the label falls back
    // to "ZIP" and the code, even if a state is given. A state that is not a string counts as
    // absent.
    const Case cases[] = {
        {"place and state",
         R"({"places": [{"place name": " Brooklyn ", "state abbreviation": "NY ", "latitude": "40.6937", "longitude": "-73.9903"}]})",
         "Brooklyn, NY 11201"},
        {"no state", R"({"places": [{"place name": "Brooklyn", "latitude": "40.6937", "longitude": "-73.9903"}]})",
         "Brooklyn 11201"},
        {"state not a string",
         R"({"places": [{"place name": "Brooklyn", "state abbreviation": 7, "latitude": "40.6937", "longitude": "-73.9903"}]})",
         "Brooklyn 11201"},
        {"no place name, state present",
         R"({"places": [{"state abbreviation": "NY", "latitude": "40.6937", "longitude": "-73.9903"}]})", "ZIP 11201"},
        {"blank place name",
         R"({"places": [{"place name": "  ", "state abbreviation": "NY", "latitude": "40.6937", "longitude": "-73.9903"}]})",
         "ZIP 11201"},
        {"only the first of two places",
         R"({"places": [{"place name": "Brooklyn", "state abbreviation": "NY", "latitude": "40.6937", "longitude": "-73.9903"},
                                                         {"place name": "Elsewhere", "state abbreviation": "NJ", "latitude": "1", "longitude": "2"}]})",
         "Brooklyn, NY 11201"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The code in the result and the label comes from this argument, as none of the bodies
        // contains it.
        const auto result = read_zip_reply("11201", c.body);
        ASSERT_TRUE(result) << result.error();
        EXPECT_EQ(*result, (ZipLookupResult{"11201", c.label, 40.6937, -73.9903}));
    }
}

TEST(ZipReply, unexpected_replies_give_their_texts_in_order) {
    struct Case {
        std::string name;
        std::string body;
        std::string error;
    };
    // Both coordinates must be present as strings before either is parsed, so latitude "north"
    // without a longitude reports the missing longitude. A latitude given as a JSON number counts
    // as missing. Error texts repeat the value unchanged, which is why a leading blank leaves two
    // blanks after the colon.
    const Case cases[] = {
        {"no places", R"({"post code": "11201"})", "unexpected response: missing places[]"},
        {"places an object", R"({"places": {"place name": "Brooklyn"}})", "unexpected response: missing places[]"},
        {"reply an array", R"([{"places": []}])", "unexpected response: missing places[]"},
        {"places empty", R"({"places": []})", "unexpected response: empty places[]"},
        {"latitude a number", R"({"places": [{"latitude": 40.69, "longitude": "-73.99"}]})",
         "unexpected response: missing latitude"},
        {"place not an object", R"({"places": ["Brooklyn"]})", "unexpected response: missing latitude"},
        {"longitude missing before a bad latitude", R"({"places": [{"latitude": "north"}]})",
         "unexpected response: missing longitude"},
        {"latitude with a leading blank", R"({"places": [{"latitude": " 40.69", "longitude": "-73.99"}]})",
         "invalid latitude:  40.69"},
        {"latitude empty", R"({"places": [{"latitude": "", "longitude": "-73.99"}]})", "invalid latitude: "},
        {"longitude with a trailing blank", R"({"places": [{"latitude": "40.69", "longitude": "-73.99 "}]})",
         "invalid longitude: -73.99 "},
        {"longitude with a comma", R"({"places": [{"latitude": "40.69", "longitude": "-73,99"}]})",
         "invalid longitude: -73,99"},
        {"longitude hexadecimal", R"({"places": [{"latitude": "40.69", "longitude": "0x10"}]})",
         "invalid longitude: 0x10"},
        {"latitude with two signs", R"({"places": [{"latitude": "+-40.69", "longitude": "1"}]})",
         "invalid latitude: +-40.69"},
        {"not JSON", "<html>Not Found</html>",
         "parse error at line 1, column 1: syntax error while parsing value - invalid literal; last read: '<'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = read_zip_reply("11201", c.body);
        // Must stop here on success, because error() may only be read when there is no value.
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error(), c.error);
    }
}

TEST(ZipReply, decimal_forms_the_service_may_use) {
    struct Case {
        std::string text;
        double value;
    };
    // A sign, a bare point at either end and an exponent are all accepted: 4.06937e1 is 40.6937.
    // 1e400 is too large for a double and is expected as infinity, not as an error.
    const Case cases[] = {{"40.6937", 40.6937}, {"-73.9903", -73.9903}, {"+40.5", 40.5},    {"40", 40.0}, {"40.", 40.0},
                          {".5", 0.5},          {"4.06937e1", 40.6937}, {"1e400", HUGE_VAL}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The text is placed between quotes as a JSON string, and the longitude stays "0" so that
        // only the latitude can fail.
        const auto result =
            read_zip_reply("11201", R"({"places": [{"latitude": ")" + c.text + R"(", "longitude": "0"}]})");
        ASSERT_TRUE(result) << result.error();
        EXPECT_EQ(result->latitude, c.value);
    }
}

class ZipLookupTest : public ::testing::Test {
protected:
    // The routes are registered before the server starts, and each code stands for one outcome of
    // a lookup.
    void SetUp() override {
        server.routes().Get("/us/11201", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(testing::read_file(testing::test_data_dir() / "weather/zip-11201.json"),
                            "application/json");
        });
        server.routes().Get("/us/00000", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("{}", "application/json");
        });
        // The status stays at its success default, so this lookup gets past the client and fails
        // in the reader, which finds no JSON.
        server.routes().Get("/us/99999", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<html>maintenance</html>", "text/html");
        });
        server.routes().Get("/us/55555", [this](const httplib::Request&, httplib::Response& res) {
            // Holds the reply back so that the client's time-out ends the request.
            server.hold();
            res.set_content("{}", "application/json");
        });
        server.start();
    }

    // Called from the tests, after SetUp has started the server whose address it needs.
    ZipService service() const {
        ZipService zip;
        zip.base = server.base_url();
        // Short, so that the held route fails quickly, yet it bounds the other lookups too: a
        // local reply has to arrive within 300 ms.
        zip.http.total_timeout = 300ms;
        return zip;
    }

    ZipLookupMessage lookup(std::string code) {
        auto receiver = start_zip_lookup(std::move(code), service());
        auto poll = receiver.receive_blocking();
        // EXPECT rather than ASSERT, since ASSERT returns without a value and cannot be used in a
        // function that has to return one.
        EXPECT_EQ(poll.status, OneShotStatus::message);
        // If the worker ended without a message, the caller gets an ordinary error instead of
        // reading an empty optional.
        return poll.message.value_or(std::unexpected("no message"));
    }

    testing::LoopbackServer server;
};

TEST_F(ZipLookupTest, found_code_gives_the_place) {
    const auto result = lookup("11201");
    ASSERT_TRUE(result) << result.error();
    EXPECT_EQ(*result, (ZipLookupResult{"11201", "Brooklyn, NY 11201", 40.6937, -73.9903}));
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].target, "/us/11201");
    EXPECT_EQ(requests[0].header("Accept"), "application/json");
    // service() leaves the user agent unset, and then no such header may be sent.
    EXPECT_FALSE(requests[0].has_header("User-Agent"));
}

TEST_F(ZipLookupTest, failures_give_the_client_or_reader_text) {
    struct Case {
        std::string code;
        std::string error_start;
    };
    // Only the start is compared, because the rest of a parse or connection error is worded by the
    // libraries. The 404 text carries the status, the address and the reply's body.
    const Case cases[] = {
        {"00000", "HTTP status 404 for " + server.url("/us/00000") + ": {}"},
        {"99999", "parse error at line 1, column 1: syntax error while parsing value"},
        {"55555", "request to " + server.url("/us/55555") + " failed: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const auto result = lookup(c.code);
        ASSERT_FALSE(result);
        EXPECT_TRUE(result.error().starts_with(c.error_start)) << result.error();
    }
}

// A reply that never ends must not hold a lookup (and its thread) forever: the whole exchange
// has a time-out of its own, like every request of the board.
TEST_F(ZipLookupTest, default_service_is_the_public_one_and_bounds_the_whole_exchange) {
    // Only the default values are read; no lookup starts, so the public service is not contacted.
    const ZipService defaults;
    EXPECT_EQ(defaults.base, "https://api.zippopotam.us");
    EXPECT_EQ(defaults.http.connect_timeout, 30s);
    ASSERT_TRUE(defaults.http.total_timeout.has_value());
    // A total below the connect limit would cut off a slow connection before its own limit was
    // reached.
    EXPECT_GE(*defaults.http.total_timeout, defaults.http.connect_timeout);
    EXPECT_FALSE(defaults.http.user_agent.has_value());
}

}  // namespace
}  // namespace merovan
