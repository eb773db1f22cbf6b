/*
 * Checks the rules behind the location page: how a typed ZIP is reduced to digits, how weather and
 * place settings are held to their ranges when a card is shown, and how a ZIP lookup travels
 * through the state. A lookup begins with request_zip_lookup(), runs in a worker against a
 * loopback server, and reaches the working copy when poll_owner_center_workers() takes its answer.
 * The fixture prepares an open editor with values a lookup must not disturb, so the tests can tell
 * the fields it replaces from those it leaves alone.
 */
#include "owner_center/location_page_model.hpp"

#include "owner_center/worker_polling.hpp"
#include "support/loopback_server.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace merovan {
namespace {

using namespace std::chrono_literals;

TEST(LocationPage, zip_texts_give_their_first_five_digits) {
    struct Case {
        const char* text;
        std::optional<std::string> zip;
    };
    const Case cases[] = {
        {"11213", "11213"},        {"11213-4567", "11213"}, {"1 1 2 1 3", "11213"},
        {" zip: 07030 ", "07030"}, {"1121", std::nullopt},  {"", std::nullopt},
        {"abcde", std::nullopt},   {"١١٢١٣", std::nullopt},  // Arabic-Indic digits are not ASCII digits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Digits are gathered across other characters and counting stops at five: "1 1 2 1 3"
        // gives 11213, and the nine digits of "11213-4567" give the first five. With four digits,
        // as in "1121", there is no result rather than a shortened one.
        EXPECT_EQ(normalize_zip_code(c.text), c.zip);
    }
}

TEST(LocationPage, weather_ranges_of_the_page_and_of_the_advanced_section) {
    struct Case {
        const char* name;
        bool enabled;
        std::uint64_t refresh;
        std::size_t periods;
        std::uint64_t page_refresh;  // after the page's card is shown
        std::size_t page_periods;
        std::uint64_t advanced_refresh;  // after the Advanced section is shown
        std::size_t advanced_periods;
    };
    // The cases fix these ranges: refresh 5 to 240 minutes on the page and 1 to 240 in the
    // Advanced section, periods 2 to 40 in both. With the weather off the page leaves both values
    // alone, while the Advanced section still lowers 50 periods to 40.
    const Case cases[] = {
        {"inside every range", true, 30, 14, 30, 14, 30, 14},
        {"a refresh of 2 minutes is raised on the page only", true, 2, 14, 5, 14, 2, 14},
        {"no refresh at all", true, 0, 14, 5, 14, 1, 14},
        {"a refresh of a day", true, 1440, 14, 240, 14, 240, 14},
        {"30 periods are a valid forecast and stay", true, 30, 30, 30, 30, 30, 30},
        {"50 periods", true, 30, 50, 30, 40, 30, 40},
        {"one period", true, 30, 1, 30, 2, 30, 2},
        {"the page shows no interval while the weather is off", false, 2, 50, 2, 50, 2, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WeatherConfig page;
        page.enabled = c.enabled;
        page.refresh_minutes = c.refresh;
        page.max_periods = c.periods;
        // Copied before the page's card adjusts its own values. Taken later, a refresh of 2 would
        // arrive here as 5, and the case that expects the Advanced section to keep 2 would fail.
        WeatherConfig advanced = page;
        const bool changed = update_weather_card_on_show(page);
        // The return value must be true exactly when one of the two values was altered, so a card
        // that finds everything in range reports no change.
        EXPECT_EQ(changed, page.refresh_minutes != c.refresh || page.max_periods != c.periods);
        EXPECT_EQ(page.refresh_minutes, c.page_refresh);
        EXPECT_EQ(page.max_periods, c.page_periods);
        update_advanced_weather_on_show(advanced);
        EXPECT_EQ(advanced.refresh_minutes, c.advanced_refresh);
        EXPECT_EQ(advanced.max_periods, c.advanced_periods);
    }
}

TEST(LocationPage, the_advanced_section_holds_coordinates_and_elevation) {
    struct Case {
        double latitude, longitude, elevation;
        double held_latitude, held_longitude, held_elevation;
    };
    // A value out of range goes to the nearer bound and is neither rejected nor wrapped: longitude
    // 181 becomes 180, not -179, and elevation -600 becomes -500.
    const Case cases[] = {
        {40.7, -74.0, 10.0, 40.7, -74.0, 10.0},
        {95.0, -200.0, -600.0, 90.0, -180.0, -500.0},
        {-91.0, 181.0, 9001.0, -90.0, 180.0, 9000.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.latitude);
        LocationConfig location;
        location.latitude = c.latitude;
        location.longitude = c.longitude;
        location.elevation_meters = c.elevation;
        const LocationConfig before = location;
        const bool changed = update_advanced_location_on_show(location);
        // Comparing whole records ties the returned flag to a real difference: false for the first
        // case, true for the two that were held.
        EXPECT_EQ(changed, !(location == before));
        EXPECT_EQ(location.latitude, c.held_latitude);
        EXPECT_EQ(location.longitude, c.held_longitude);
        EXPECT_EQ(location.elevation_meters, c.held_elevation);
    }
}

TEST(LocationPage, the_contact_warning_follows_the_placeholder_identity) {
    WeatherConfig weather;
    weather.user_agent = "Merovan/0.1 (set contact in config.toml)";
    EXPECT_TRUE(weather_needs_contact(weather));
    weather.user_agent = "Merovan/0.7.2 (gabbai@shul.example)";
    EXPECT_FALSE(weather_needs_contact(weather));
}

// The lookup through the page's model, against a ZIP service on 127.0.0.1: the button starts the
// worker, the frame loop takes its one answer without waiting.
class ZipLookupThroughThePage : public ::testing::Test {
protected:
    // Three ZIP codes give three outcomes: 11213 a complete place, 00000 a well-formed reply with
    // no place in it, and 55555 a reply that is held back.
    void SetUp() override {
        server.routes().Get("/us/11213", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"places": [{"place name": "Brooklyn", "state abbreviation": "NY",)"
                            R"( "latitude": "40.6712", "longitude": "-73.9364"}]})",
                            "application/json");
        });
        server.routes().Get("/us/00000", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"places": []})", "application/json");
        });
        server.routes().Get("/us/55555", [this](const httplib::Request&, httplib::Response& res) {
            // Keeps the reply waiting, so the lookup is either ended by its own time limit or
            // still running when a test closes the window.
            server.hold();
            res.set_content("{}", "application/json");
        });
        server.start();
        AppConfig config;
        // A state made from a configuration that has not finished onboarding is already open, and
        // the toggle below would then close it.
        config.onboarding_completed = true;
        config.location.elevation_meters = 55.0;
        state = make_owner_center_state(config, "config.toml");
        toggle_open(state, config);
        // Set after toggle_open(), because opening refills this text from the configuration, which
        // has no zone here.
        state.timezone_text = "America/New_York";
        state.zip_lookup.service.base = server.base_url();
        // Short enough to keep the time-out case quick, and far below the 10 s after which
        // frames_until_answered() gives up.
        state.zip_lookup.service.http.total_timeout = 300ms;
    }

    // Frames until the lookup has answered (a few milliseconds; the time-out case 300 ms).
    void frames_until_answered() {
        // A steady clock keeps the limit right even if the system time is changed. The limit turns
        // a lookup that never answers into a failed test instead of an endless loop.
        const auto give_up = std::chrono::steady_clock::now() + 10s;
        while (state.zip_lookup.busy() && std::chrono::steady_clock::now() < give_up) {
            poll_owner_center_workers(state);
            std::this_thread::sleep_for(1ms);
        }
        ASSERT_FALSE(state.zip_lookup.busy());
    }

    // Members are destroyed in reverse order, so the state with its lookup goes before the server
    // it talks to.
    testing::LoopbackServer server;
    OwnerCenterState state;
};

TEST_F(ZipLookupThroughThePage, a_found_zip_replaces_the_place_and_keeps_elevation_and_zone) {
    state.working.location.zip_code = "11213-4567";
    request_zip_lookup(state, ZipEntry::page);
    // No frame has been polled yet, so these checks see the state between the click and the
    // answer, however quickly the server replies.
    EXPECT_TRUE(state.zip_lookup.busy());
    EXPECT_EQ(find_location_label(state.zip_lookup.busy()), "Looking up...");
    EXPECT_EQ(state.zip_lookup.message, "Looking up ZIP...");
    EXPECT_EQ(state.working.location.zip_code, "11213-4567");  // left as typed meanwhile
    // Cleared so that the true expected further down can only come from the arriving answer, not
    // from opening the window.
    state.release_active_field = false;
    frames_until_answered();
    const LocationConfig& location = state.working.location;
    EXPECT_EQ(location.zip_code, "11213");
    // The name is put together from the reply's place name and state abbreviation and the
    // five-digit ZIP. The coordinates arrive as JSON strings and have to be turned into numbers.
    EXPECT_EQ(location.name, "Brooklyn, NY 11213");
    EXPECT_DOUBLE_EQ(location.latitude, 40.6712);
    EXPECT_DOUBLE_EQ(location.longitude, -73.9364);
    EXPECT_EQ(location.elevation_meters, 55.0);
    EXPECT_EQ(state.timezone_text, "America/New_York");
    EXPECT_EQ(state.zip_lookup.message, "Updated location from ZIP 11213");
    EXPECT_TRUE(state.release_active_field);  // a field being typed into lets go first
    EXPECT_EQ(find_location_label(state.zip_lookup.busy()), "Find location");
    // One click makes one request, and its path carries the normalised digits, not the
    // "11213-4567" that was typed.
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].target, "/us/11213");
}

TEST_F(ZipLookupThroughThePage, a_failed_or_timed_out_lookup_changes_no_field) {
    struct Case {
        const char* zip;
        const char* message;  // empty: only the prefix is fixed (the HTTP client's own text)
    };
    const Case cases[] = {
        {"00000", "ZIP lookup failed: unexpected response: empty places[]"},
        {"55555", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zip);
        state.working.location.zip_code = c.zip;
        // Taken after the ZIP is typed, so comparing the whole record also shows that a failed
        // lookup leaves the typed text in its field.
        const AppConfig before = state.working;
        request_zip_lookup(state, ZipEntry::advanced);
        frames_until_answered();
        EXPECT_EQ(state.working, before);
        ASSERT_TRUE(state.zip_lookup.message);
        if (*c.message)
            EXPECT_EQ(*state.zip_lookup.message, c.message);
        else
            EXPECT_TRUE(state.zip_lookup.message->starts_with("ZIP lookup failed: ")) << *state.zip_lookup.message;
    }
}

TEST_F(ZipLookupThroughThePage, a_text_without_five_digits_starts_nothing) {
    // Each entry point has its own wording for the same mistake; the two arrays are matched by
    // index.
    const ZipEntry entries[] = {ZipEntry::page, ZipEntry::advanced};
    const char* messages[] = {"Enter a valid 5-digit US ZIP code.", "Enter a 5-digit US ZIP (e.g. 11213)"};
    for (int i = 0; i < 2; ++i) {
        state.working.location.zip_code = "1121";
        request_zip_lookup(state, entries[i]);
        EXPECT_FALSE(state.zip_lookup.busy());
        // Without a receiver there is no worker to wait for, so the refusal comes at once and no
        // later frame can replace its message.
        EXPECT_FALSE(state.zip_lookup.receiver.has_value());
        EXPECT_EQ(state.zip_lookup.message, messages[i]);
    }
    EXPECT_TRUE(server.requests().empty());
}

// Closing the Owner Center during a lookup drops it: on reopening the button is free, no message
// shows, and the old answer never lands.
TEST_F(ZipLookupThroughThePage, closing_the_window_drops_a_running_lookup) {
    state.working.location.zip_code = "55555";
    request_zip_lookup(state, ZipEntry::page);
    const AppConfig live = state.saved;
    // The first toggle closes the window with the lookup still running, the second opens it again
    // from the live configuration.
    toggle_open(state, live);
    toggle_open(state, live);
    EXPECT_FALSE(state.zip_lookup.busy());
    EXPECT_FALSE(state.zip_lookup.receiver.has_value());
    EXPECT_FALSE(state.zip_lookup.message.has_value());
    // Lets the held reply go only after the reopening, so that the poll which follows would be the
    // one to apply it if the lookup were still attached.
    server.release();
    poll_owner_center_workers(state);
    // Equality covers the typed "55555" as well: reopening has put the live ZIP back.
    EXPECT_EQ(state.working, live);
}

}  // namespace
}  // namespace merovan
