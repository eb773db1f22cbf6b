/*
 * Draws the system status window headless and reads the drawn items back from the item log. The
 * fixture holds everything the window takes (settings, day data, status inputs) and the two flags
 * it answers through, so a test changes a member, draws, and checks the text or the flags. A new
 * window needs two frames before its content can be relied on; later changes show after one.
 */
#include "owner_center_view/system_status_window.hpp"

#include "support/headless_gui.hpp"

#include <gtest/gtest.h>

namespace merovan::testing {
namespace {

using namespace std::chrono;

struct StatusWindow : ::testing::Test {
    // The window is called first in the expression on purpose: with the flag first, a request
    // already noted would short-circuit the call and nothing would be drawn. Keeping the old value
    // matters because one click can span several frames.
    void draw() { refresh = show_system_status_window(ui, open, config, inputs) || refresh; }
    std::function<void()> drawer() {
        return [this] { draw(); };
    }

    HeadlessGui gui;
    OwnerUi ui;
    bool open = true;
    bool refresh = false;
    AppConfig config;
    DisplayData data;
    StatusInputs inputs{&data, 0, std::nullopt, 2027y / June / 1};
};

TEST_F(StatusWindow, rows_issues_and_test_mode_are_shown) {
    config.location.latitude = 95.0;
    config.timezone = "Nowhere/Land";
    data.civil_date = "June 1, 2027";
    inputs.test_day_offset = -2;
    inputs.time_override = hours(9) + minutes(12) + seconds(37);
    gui.frame(drawer());  // a new window measures itself in its first frame
    gui.frame(drawer());
    const ItemLog& log = item_log();
    // The two issues are the latitude of 95 and the unknown zone set above. The offset and the
    // time override each get a line of their own.
    for (const char* text :
         {"Merovan", "v0.7.2", "Native", "New York, NY | Nowhere/Land", "Configuration", "CHECK", "2 issue(s)",
          "Configuration issues", "- Latitude must be between -90 and 90.", "Effective date: June 1, 2027",
          "test offset: -2 day(s)", "test time: 09:12:37", "Coverage available", "Refresh data sources"})
        EXPECT_TRUE(log.shows(text)) << text;
}

TEST_F(StatusWindow, a_day_offset_of_zero_adds_nothing_and_no_content_yet_shows_check_rows) {
    inputs.data = nullptr;
    gui.frame(drawer());
    gui.frame(drawer());
    EXPECT_FALSE(item_log().shows_part("test offset"));
    EXPECT_TRUE(item_log().shows("Solar calculation unavailable"));
}

TEST_F(StatusWindow, refresh_asks_once_and_the_close_button_clears_the_flag) {
    gui.frame(drawer());
    ASSERT_TRUE(gui.click("Refresh data sources", drawer()));
    EXPECT_TRUE(refresh);
    EXPECT_TRUE(open);
    ImGuiWindow* window = ImGui::FindWindowByName("System Status");
    ASSERT_NE(window, nullptr);
    // The close button has no label to click, so it is reached by its id within the window.
    ASSERT_TRUE(gui.click_id(window->GetID("#close"), drawer()));
    EXPECT_FALSE(open);
    refresh = false;
    gui.frame(drawer());
    EXPECT_TRUE(item_log().find("Refresh data sources").empty());
}

// The board's clock and zmanim follow its zone: New York read in UTC shows sunrise near noon.
TEST_F(StatusWindow, a_zone_far_from_the_places_sun_time_is_warned_of_under_the_place_line) {
    inputs.now = Instant(sys_days(2026y / June / 15)) + hours(12);
    config.timezone = "Etc/UTC";
    gui.frame(drawer());
    gui.frame(drawer());
    EXPECT_TRUE(item_log().shows("New York, NY | Etc/UTC"));
    // New York lies about 74 degrees west, and 74 / 15 degrees an hour gives the 4.9 hours by
    // which its sun time trails UTC.
    EXPECT_TRUE(item_log().shows_part("Check the time zone: the board shows times in Etc/UTC (UTC+00:00), 4.9 hours"));

    config.timezone = "America/New_York";
    gui.frame(drawer());
    EXPECT_TRUE(item_log().shows("New York, NY | America/New_York"));
    EXPECT_FALSE(item_log().shows_part("Check the time zone"));
}

TEST_F(StatusWindow, a_file_that_did_not_load_is_shown_with_its_error_and_the_settings_in_use) {
    config.timezone = "America/New_York";
    inputs.file_not_loaded = compute_file_not_loaded_notice(
        "/srv/board/config.toml", "TOML parse error at line 2, column 9\n  |\n2 | theme = \"paper-light\"\n");
    gui.frame(drawer());
    gui.frame(drawer());
    // The error text holds several lines, and each is looked for as an item of its own.
    for (const char* text : {"File did not load: last good settings in use", "config.toml did not load",
                             "TOML parse error at line 2, column 9", "2 | theme = \"paper-light\"",
                             "The board keeps the last good settings until config.toml loads without an error."})
        EXPECT_TRUE(item_log().shows(text)) << text;

    inputs.file_not_loaded.reset();
    gui.frame(drawer());
    EXPECT_FALSE(item_log().shows_part("did not load"));
    EXPECT_TRUE(item_log().shows("Valid"));
}

}  // namespace
}  // namespace merovan::testing
