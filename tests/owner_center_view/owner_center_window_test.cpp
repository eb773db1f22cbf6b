// The Owner Center window clicked through over several frames in a headless GUI context.

#include "config/config_file.hpp"
#include "owner_center/owner_center_window_model.hpp"
#include "owner_window_fixture.hpp"
#include "support/onboarded_config.hpp"

namespace merovan::testing {
namespace {

using OwnerCenterWindow = OwnerWindowTest;

// Texts are only asked to be shown, while each button must be found exactly once, so a button
// drawn twice fails here too.
TEST_F(OwnerCenterWindow, the_frame_shows_header_page_buttons_badge_and_footer) {
    open_with(onboarded());
    frame();
    const ItemLog& log = item_log();
    for (const char* text : {"OWNER CENTER", "MEROVAN", "Schedule", "Content", "Display settings",
                             "Changes appear after Save & Apply", "SAVED", "What would you like to update?"})
        EXPECT_TRUE(log.shows(text)) << text;
    for (const char* button : {"Home", "Tefillos", "Shiurim", "Weekly content", "Donations", "Appearance", "Location",
                               "Remote", "Advanced", "SAVE & APPLY", "CLOSE WITHOUT SAVING", "RESET CHANGES"})
        EXPECT_EQ(log.find(button).size(), 1u) << button;
    EXPECT_TRUE(log.duplicates.empty());
}

// While the file on disk does not load, every page and every step of the guided setup opens under
// a notice naming the file, its error with the line and column, and what a save does to it; the
// badge never says "SAVED".
TEST_F(OwnerCenterWindow, every_page_and_setup_step_says_the_file_did_not_load_and_what_a_save_does) {
    // Set before the first frame, because draw() passes a pointer to this text in the page context
    // on every frame it holds a value. The notice is checked line by line below, so each of these
    // lines of the error has to appear as a text of its own.
    file_error =
        "TOML parse error at line 2, column 9\n  |\n2 | theme = \"paper-light\"\n  |         ^^^^^^^^^^^^^\n"
        "unknown variant `paper-light`\n";
    const std::string note =
        "These are the last good settings, not the ones in config.toml. Saving writes them over config.toml, "
        "which is first kept unchanged as config.toml.did-not-load.";
    const auto shows_notice = [&](const std::string& where) {
        for (const std::string& text :
             {std::string("config.toml did not load"), std::string("TOML parse error at line 2, column 9"),
              std::string("2 | theme = \"paper-light\""), std::string("unknown variant `paper-light`"), note})
            EXPECT_TRUE(item_log().shows(text)) << where << ": " << text;
    };
    open_with(onboarded());
    for (const OwnerPage page : all_owner_pages) {
        // Pages are switched through the state instead of by clicks, so every page is reached
        // whatever its button does; the next frame draws it.
        state.page = page;
        frame();
        const std::string label(owner_page_label(page));
        shows_notice(label);
        EXPECT_TRUE(item_log().shows("FILE DID NOT LOAD")) << label;
        EXPECT_FALSE(item_log().shows("SAVED")) << label;
    }
    // From here draw() picks the guided setup window instead of the Owner Center, and setup_step
    // decides what it shows.
    state.guided_setup = true;
    for (const SetupStep step : all_setup_steps) {
        state.setup_step = step;
        frame();
        shows_notice("setup step " + std::to_string(static_cast<int>(step)));
    }

    // With the optional empty, draw() leaves the context's error pointer unset, so the next frame
    // has to drop both the notice and the badge text.
    file_error.reset();  // the file loads again
    state.guided_setup = false;
    frame();
    EXPECT_FALSE(item_log().shows_part("did not load"));
    EXPECT_FALSE(item_log().shows("FILE DID NOT LOAD"));
}

TEST_F(OwnerCenterWindow, a_page_button_shows_its_page_in_the_same_frame) {
    open_with(onboarded());
    frame();
    ASSERT_TRUE(click("Advanced"));
    EXPECT_EQ(state.page, OwnerPage::advanced);
    // The log is read without another frame() after the click: the page has to follow its button
    // within the click's own frames.
    EXPECT_TRUE(item_log().shows("Backup & transfer"));
    ASSERT_TRUE(click("Location"));
    EXPECT_EQ(state.page, OwnerPage::location);
    EXPECT_TRUE(item_log().shows("Location and weather"));
    ASSERT_TRUE(click("Home"));
    EXPECT_TRUE(item_log().shows("Routine updates"));
}

TEST_F(OwnerCenterWindow, home_cards_lead_to_their_pages_and_the_guided_setup) {
    open_with(onboarded());
    frame();
    // The title and the summary are one label with a line break, so both the lookup and the click
    // need the whole text, including the count of classes in the onboarded configuration.
    EXPECT_TRUE(item_log().shows("Shiurim\n4 scheduled classes    >"));
    ASSERT_TRUE(click("Shiurim\n4 scheduled classes    >"));
    EXPECT_EQ(state.page, OwnerPage::shiurim);
    ASSERT_TRUE(click("Home"));
    ASSERT_TRUE(click("Guided setup\nWalk through location, appearance, and tefillah times    >"));
    EXPECT_TRUE(state.guided_setup);
    EXPECT_EQ(state.setup_step, SetupStep::intro);
    // draw() chose the Owner Center window before the click set guided_setup, so it takes one more
    // frame for the setup window to be drawn.
    frame();
    EXPECT_TRUE(item_log().shows("Set up your shul board"));
    EXPECT_EQ(item_log().find("BEGIN SETUP").size(), 1u);
}

TEST_F(OwnerCenterWindow, an_edit_turns_the_badge_to_unsaved_and_save_and_apply_writes_and_hands_it_back) {
    open_with(onboarded());
    frame();
    ASSERT_TRUE(click("Location"));
    ASSERT_TRUE(click("Precise coordinates and timezone"));
    ASSERT_TRUE(click_below("##timezone"));  // below the page area's view
    gui.type("Asia/Jerusalem", drawer());
    frame();
    EXPECT_EQ(state.timezone_text, "Asia/Jerusalem");
    EXPECT_TRUE(item_log().shows("UNSAVED"));

    ASSERT_TRUE(click("SAVE & APPLY"));
    // draw() fills `saved` only when a window hands back a configuration, and draws nothing once
    // the state is closed, so the result of the save stays here to be checked.
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->timezone, "Asia/Jerusalem");
    EXPECT_FALSE(state.open);
    // Reading the file again proves that the edit reached the disk, not just the configuration
    // handed back.
    const auto on_disk = load_config(dir / "config.toml");
    ASSERT_TRUE(on_disk.has_value());
    EXPECT_EQ(on_disk->timezone, "Asia/Jerusalem");
}

TEST_F(OwnerCenterWindow, typing_a_value_and_typing_it_back_returns_the_badge_to_saved) {
    open_with(onboarded());
    frame();
    ASSERT_TRUE(click("Location"));
    ASSERT_TRUE(click("Precise coordinates and timezone"));
    ASSERT_TRUE(click_below("##timezone"));  // below the page area's view
    gui.type("X", drawer());
    frame();
    EXPECT_TRUE(item_log().shows("1 issue(s)"));  // "X" is no time zone
    // One Backspace removes the single "X" and restores the opening text. The badge therefore
    // depends on how the values compare with the opening ones, not on whether an edit took place.
    gui.press(ImGuiKey_Backspace, drawer());
    frame();
    EXPECT_TRUE(item_log().shows("SAVED"));
}

TEST_F(OwnerCenterWindow, with_an_invalid_field_save_is_disabled_and_the_footer_says_what_to_fix) {
    open_with(onboarded());
    // Latitude ends at 90 degrees, so 91 is exactly one issue. It is put straight into the working
    // copy, with no field involved.
    state.working.location.latitude = 91.0;
    frame();
    const ItemLog& log = item_log();
    EXPECT_TRUE(log.shows("1 issue(s)"));
    EXPECT_FALSE(log.shows("UNSAVED"));
    EXPECT_TRUE(log.shows("Fix 1 highlighted configuration issue(s) before saving."));
    // A true result only means that the button was found and clicked at; that it did nothing shows
    // in the three checks after it.
    ASSERT_TRUE(click("SAVE & APPLY"));
    EXPECT_FALSE(saved.has_value());
    EXPECT_TRUE(state.open);
    EXPECT_FALSE(std::filesystem::exists(dir / "config.toml"));
}

TEST_F(OwnerCenterWindow, a_failed_save_stays_open_with_the_reason_in_the_message_line) {
    // A directory standing where the file belongs makes the write fail, even for a user whom file
    // permissions would not stop.
    std::filesystem::create_directories(dir / "config.toml");
    open_with(onboarded());
    // A valid edit keeps the save enabled, so the failure comes from writing and not from a
    // configuration issue.
    state.working.ticker_text = "edit";
    frame();
    ASSERT_TRUE(click("SAVE & APPLY"));
    EXPECT_FALSE(saved.has_value());
    EXPECT_TRUE(state.open);
    // The reason is set while the click is handled; another frame gives the message line the
    // chance to show it.
    frame();
    EXPECT_TRUE(item_log().shows_part("Failed to save: "));
}

TEST_F(OwnerCenterWindow, reset_brings_back_the_opening_and_close_leaves_without_saving) {
    open_with(onboarded());
    state.working.ticker_text = "edit";
    frame();
    EXPECT_TRUE(item_log().shows("UNSAVED"));
    ASSERT_TRUE(click("RESET CHANGES"));
    frame();
    EXPECT_TRUE(item_log().shows("SAVED"));
    EXPECT_EQ(state.working.ticker_text, "");

    // This second edit is pending when the window closes: one click is enough to leave, and
    // neither `saved` nor the disk receives it.
    state.working.ticker_text = "abandoned";
    ASSERT_TRUE(click("CLOSE WITHOUT SAVING"));
    EXPECT_FALSE(state.open);
    EXPECT_FALSE(saved.has_value());
    EXPECT_FALSE(std::filesystem::exists(dir / "config.toml"));
}

TEST_F(OwnerCenterWindow, a_worker_result_ends_the_edit_of_the_field_it_rewrites) {
    open_with(onboarded());
    frame();
    ASSERT_TRUE(click("Location"));
    ASSERT_TRUE(click("Precise coordinates and timezone"));
    ASSERT_TRUE(click_below("##timezone"));  // below the page area's view
    gui.type("Asia/Tok", drawer());
    // Makes sure the field really is being edited, since otherwise the check for no active item
    // below would pass without proving anything.
    ASSERT_NE(ImGui::GetActiveID(), 0u);
    // RESET CHANGES rewrites the field from outside while it is being typed into (as a worker's
    // result does): the edit ends and the field shows the new value instead of writing its own back.
    reset_changes(state);
    // The reset changed only the state; the field gives up its edit when it is next drawn.
    frame();
    EXPECT_EQ(ImGui::GetActiveID(), 0u);
    // Had the edit gone on, these letters would have completed "Asia/Tokyo" and written it over
    // the reset value; with no active field they go nowhere and the text stays empty.
    gui.type("yo", drawer());
    frame();
    EXPECT_EQ(state.timezone_text, "");
}

}  // namespace
}  // namespace merovan::testing
