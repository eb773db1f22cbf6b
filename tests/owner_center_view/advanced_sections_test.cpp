// The Advanced page's backup and testing sections clicked through in a headless GUI context.

#include "config/config_reader.hpp"
#include "owner_window_fixture.hpp"

namespace merovan::testing {
namespace {

using namespace std::chrono;

// Opens each test on the Advanced page with a board token already in the config, so that the copy
// and paste tests can tell whether the token leaks out or gets lost.
class AdvancedSections : public OwnerWindowTest {
protected:
    void SetUp() override {
        AppConfig config;
        config.onboarding_completed = true;
        config.remote_management.board_token = "tok_secret";
        open_with(config);
        state.page = OwnerPage::advanced;
        // Draws the page once, so the item log describes it before a test looks for something to
        // click.
        frame();
    }
};

TEST_F(AdvancedSections, copy_puts_the_working_copy_without_its_token_on_the_clipboard) {
    state.working.ticker_text = "Kiddush after Mussaf";
    ASSERT_TRUE(click("Copy complete configuration"));
    const std::string copied = ImGui::GetClipboardText();
    EXPECT_EQ(copied.find("tok_secret"), std::string::npos);
    // Parsing the clipboard text again shows that it is a valid configuration and not just text
    // that contains the ticker line.
    const auto read_back = parse_app_config_toml(copied);
    ASSERT_TRUE(read_back.has_value());
    EXPECT_EQ(read_back->ticker_text, "Kiddush after Mussaf");
    // The click only stores the message; another frame is drawn so that the item log can hold it.
    frame();
    EXPECT_TRUE(item_log().shows("Configuration copied. Store it in a secure document."));
}

TEST_F(AdvancedSections, a_pasted_setup_is_typed_checked_and_loaded_into_the_working_copy) {
    // Gives the box the keyboard focus, without which the typed text would go nowhere.
    ASSERT_TRUE(click("##paste_text"));
    gui.type("[location]\nname = \"Beth Shul\"\n", drawer());
    ASSERT_TRUE(click("Validate & load pasted setup"));
    EXPECT_EQ(state.working.location.name, "Beth Shul");
    // The pasted text names no token, and the one in the working copy is kept.
    EXPECT_EQ(state.working.remote_management.board_token, "tok_secret");
    frame();
    EXPECT_TRUE(item_log().shows("Setup loaded. Review it, then select Save & Apply."));
    EXPECT_TRUE(item_log().shows("UNSAVED"));
    ASSERT_TRUE(click("Clear pasted text"));
    EXPECT_EQ(state.backup.paste_text, "");
}

TEST_F(AdvancedSections, an_empty_paste_box_loads_nothing) {
    state.working.location.name = "kept";
    ASSERT_TRUE(click("Validate & load pasted setup"));
    EXPECT_EQ(state.working.location.name, "kept");
    EXPECT_EQ(state.backup.message, "Nothing to load: paste a Merovan configuration into the box first.");
}

TEST_F(AdvancedSections, the_testing_buttons_move_the_board_clock_and_say_so) {
    // The section starts closed, so its fields exist for the clicks below only after this one.
    ASSERT_TRUE(click("Testing (not saved)"));
    EXPECT_TRUE(item_log().shows(std::string(testing_intro)));

    ASSERT_TRUE(click("##text"));
    gui.type("7:05", drawer());
    ASSERT_TRUE(click("Apply"));
    EXPECT_EQ(testing_settings.time_override, hours(7) + minutes(5));
    // The text is kept as typed, while the message writes the parsed time in full: "7:05" gives
    // 07:05:00.
    EXPECT_EQ(testing_settings.time_override_text, "7:05");
    frame();
    EXPECT_TRUE(item_log().shows("Time override set: 07:05:00"));

    ASSERT_TRUE(click("Clear"));
    EXPECT_EQ(testing_settings.time_override, std::nullopt);
    EXPECT_EQ(testing_settings.time_override_text, "");

    // Without a latest Shema time, SZK -2m is disabled.
    ASSERT_TRUE(click("SZK -2m"));
    // A click on a disabled button still returns true, since it was found and clicked; only the
    // unchanged override shows that nothing happened.
    EXPECT_EQ(testing_settings.time_override, std::nullopt);
    latest_shema = hours(9) + minutes(14) + seconds(37);
    ASSERT_TRUE(click("SZK -2m"));
    // Two minutes before 09:14:37 is 09:12:37, seconds included.
    EXPECT_EQ(testing_settings.time_override, hours(9) + minutes(12) + seconds(37));
    EXPECT_EQ(testing_settings.time_override_text, "09:12:37");

    now = Instant(sys_days(2026y / June / 15)) + hours(12) + minutes(30);
    ASSERT_TRUE(click("Now"));
    // The date is dropped and only the time of day is kept.
    EXPECT_EQ(testing_settings.time_override, hours(12) + minutes(30));  // UTC board zone in this fixture
    EXPECT_EQ(state.testing_controls.message, "Time override set to now.");
}

TEST_F(AdvancedSections, the_day_offset_field_holds_its_range_when_shown_and_reset_returns_to_today) {
    testing_settings.test_day_offset = 9000;  // stepped there by Page Up
    ASSERT_TRUE(click("Testing (not saved)"));
    // Drawing the field is what limits the value: 9000 comes down to 4000 without the field being
    // touched.
    EXPECT_EQ(testing_settings.test_day_offset, 4000);
    ASSERT_TRUE(click("Reset"));
    EXPECT_EQ(testing_settings.test_day_offset, 0);
}

}  // namespace
}  // namespace merovan::testing
