// The editing pages clicked through in a headless GUI context: what a click does to the working
// copy, and what merely showing a page or a section does to it.

#include "owner_window_fixture.hpp"

#include <imgui_internal.h>

#include <algorithm>

namespace merovan::testing {
namespace {

// Shares the opening of a page and the check for the unsaved mark. The stored lists hold several
// entries unless a test changes them, so buttons with the same label are told apart by a
// zero-based index.
class EditingPages : public OwnerWindowTest {
protected:
    // Draws two frames because ImGui works out sizes and scroll ranges from the frame before; the
    // first alone may leave items out of place.
    void show(OwnerPage page, const AppConfig& config = full_lists_config()) {
        open_with(config);
        state.page = page;
        frame();
        frame();
    }
    // Reads the last frame drawn, so a change made by a click needs another frame before this
    // reflects it.
    bool unsaved() const { return item_log().shows("UNSAVED"); }
};

TEST_F(EditingPages, an_empty_service_card_takes_one_entry_with_its_default_time_per_click) {
    AppConfig config = full_lists_config();
    config.services.shacharis.clear();
    show(OwnerPage::tefillos, config);
    EXPECT_TRUE(item_log().shows("Morning services"));
    ASSERT_TRUE(click("+ Add Shacharis time"));
    EXPECT_EQ(state.working.services.shacharis, std::vector<std::string>{"08:00"});
    ASSERT_TRUE(click_below("+ Add Maariv time"));
    // The Maariv list was not emptied, so the new time is looked for at its end.
    EXPECT_EQ(state.working.services.maariv.back(), "18:00");
}

TEST_F(EditingPages, removing_the_first_of_three_times_renumbers_the_others) {
    show(OwnerPage::tefillos);
    ASSERT_TRUE(click("Remove", 0));
    // The entries are stored without numbers; the labels come from their positions, so the former
    // second time becomes Service 1.
    EXPECT_EQ(state.working.services.shacharis, (std::vector<std::string>{"07:00", "07:45"}));
    frame();
    EXPECT_TRUE(item_log().shows("Service 1"));
    EXPECT_TRUE(item_log().shows("Service 2"));
    EXPECT_TRUE(unsaved());
}

TEST_F(EditingPages, rules_editor_days_rounding_and_held_offset) {
    AppConfig config = full_lists_config();
    // Below the editor's lower limit of -720, to show when the limit takes effect.
    config.services.rules[0].offset_minutes = -900;
    show(OwnerPage::tefillos, config);
    EXPECT_EQ(state.working.services.rules[0].offset_minutes, -900);  // closed: not drawn, not changed
    ASSERT_TRUE(click_below("Calculated times based on zmanim"));
    ASSERT_TRUE(scroll_to("Tue", 0));
    std::vector<ServiceRule>& rules = state.working.services.rules;
    // Opening the section drew the field, and drawing it moved -900 up to -720.
    EXPECT_EQ(rules[0].offset_minutes, -720);

    ASSERT_TRUE(click("Tue", 0));
    EXPECT_EQ(rules[0].days, std::vector<ScheduleDay>{ScheduleDay::tuesday});
    ASSERT_TRUE(click_below("Every day", 1));  // rule 2: Monday, Thursday
    // "Every day" is stored as an empty list, not as seven days.
    EXPECT_TRUE(rules[1].days.empty());

    rules[0].rounding = ScheduleRounding::none;
    // Set while rounding is off, when its field is not drawn, to show that the number survives
    // being hidden.
    rules[0].rounding_minutes = 7;
    frame();
    EXPECT_TRUE(item_log().find("##rounding_minutes").size() == 1u);  // rule 2 only
    rules[0].rounding = ScheduleRounding::up;
    frame();
    EXPECT_EQ(item_log().find("##rounding_minutes").size(), 2u);
    EXPECT_EQ(rules[0].rounding_minutes, 7u);

    ASSERT_TRUE(click_below("Add automatic rule"));
    ASSERT_EQ(rules.size(), 3u);
    EXPECT_EQ(rules[2], ServiceRule{});
    // Indexes count from zero: three times in one list and two in each of the others take 0 to 6,
    // so 7 is the first rule.
    ASSERT_TRUE(click_below("Remove", 3 + 2 + 2 + 0));  // after the seven time rows: rule 1
    EXPECT_EQ(rules.size(), 2u);
    // The rule set to Tuesday is gone, and the one whose days were cleared has moved into its
    // place.
    EXPECT_EQ(rules[0].days, std::vector<ScheduleDay>{});
}

TEST_F(EditingPages, the_advanced_time_lists_add_midnight_and_show_a_malformed_time_as_stored) {
    AppConfig config = full_lists_config();
    config.services.mincha = {"1:45pm"};
    show(OwnerPage::advanced, config);
    // Index 1 is the button of the second list, Mincha.
    ASSERT_TRUE(scroll_to("Add time", 1));
    EXPECT_TRUE(item_log().shows("Mincha"));
    ASSERT_TRUE(click("Add time", 1));
    // Adding a row leaves the unreadable "1:45pm" untouched. The new row starts at 00:00 here, not
    // at a default for the service as on the Tefillos page.
    EXPECT_EQ(state.working.services.mincha, (std::vector<std::string>{"1:45pm", "00:00"}));
}

TEST_F(EditingPages, shiurim_move_buttons_and_new_classes) {
    AppConfig config = full_lists_config();
    config.classes.items = {{"06:15", "a"}, {"07:05", "b"}, {"19:00", "c"}};
    show(OwnerPage::shiurim, config);
    std::vector<ClassItem>& items = state.working.classes.items;
    // The click returns true even on a disabled button, so the unchanged order below is the real
    // check.
    ASSERT_TRUE(click("Move up", 0));    // the first card's: disabled
    ASSERT_TRUE(click("Move down", 2));  // the last card's: disabled
    EXPECT_EQ(items[0].label_he, "a");
    EXPECT_EQ(items[2].label_he, "c");
    // Swaps the first two cards: a, b, c becomes b, a, c.
    ASSERT_TRUE(click("Move down", 0));
    EXPECT_EQ(items[0].label_he, "b");
    EXPECT_EQ(items[1].label_he, "a");
    ASSERT_TRUE(click("+ Add shiur"));
    EXPECT_EQ(items.back(), (ClassItem{"19:00", "שיעור"}));
    frame();
    EXPECT_TRUE(item_log().shows("Shiur 4"));
}

TEST_F(EditingPages, the_weekly_page_keeps_two_boxes_and_edits_their_rows) {
    show(OwnerPage::weekly_content);  // three entries stored
    // Merely showing the page cuts the three entries to two, and this counts as an unsaved change.
    EXPECT_EQ(state.working.content.mispalelim_he, (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(unsaved());
    ASSERT_TRUE(click("+ Add row", 0));
    // The rows of a box are the lines of one string, so a new empty row is just a newline at the
    // end.
    EXPECT_EQ(state.working.content.mispalelim_he[0], "first\n");
    ASSERT_TRUE(click("x", 0));  // the first row leaves, the new empty one stays
    // Removing "first" from "first\n" takes its newline too and leaves one empty row.
    EXPECT_EQ(state.working.content.mispalelim_he[0], "");
}

TEST_F(EditingPages, the_weather_card_shows_its_intervals_only_while_on) {
    AppConfig config = full_lists_config();
    config.weather.refresh_minutes = 2;
    config.weather.user_agent = "Merovan/0.1 (set contact in config.toml)";
    show(OwnerPage::location, config);
    EXPECT_TRUE(item_log().find("##refresh").empty());
    // While the weather is off its fields are not drawn, so the too small 2 stays; once shown, it
    // is raised to 5.
    EXPECT_EQ(state.working.weather.refresh_minutes, 2u);
    ASSERT_TRUE(click("Show weather in the ticker"));
    frame();
    EXPECT_EQ(item_log().find("##refresh").size(), 1u);
    EXPECT_EQ(state.working.weather.refresh_minutes, 5u);
    // The placeholder contact text counts as having no contact.
    EXPECT_TRUE(item_log().shows("Weather requires operator contact information in Advanced settings."));
}

TEST_F(EditingPages, the_zip_row_refuses_a_short_zip_and_waits_while_busy) {
    show(OwnerPage::location);
    state.working.location.zip_code = "1121";
    ASSERT_TRUE(click("Find location"));
    EXPECT_EQ(state.zip_lookup.message, "Enter a valid 5-digit US ZIP code.");
    auto [sender, receiver] = make_one_shot<ZipLookupMessage>();  // a lookup runs
    // Holding a receiver is all that makes the lookup count as running; the sender stays in scope,
    // so the channel remains open.
    state.zip_lookup.receiver.emplace(std::move(receiver));
    frame();
    EXPECT_TRUE(item_log().find("Find location").empty());
    ASSERT_TRUE(click("Looking up..."));  // disabled: starts nothing
    // The message from the short ZIP is still there, so the second click did not even start a new
    // check.
    EXPECT_EQ(state.zip_lookup.message, "Enter a valid 5-digit US ZIP code.");
    std::move(sender).send(std::unexpected(std::string("x")));  // the running lookup is still the one held
    // Had the click replaced the receiver, the answer sent through this test's sender would not
    // arrive here.
    EXPECT_EQ(state.zip_lookup.receiver->try_receive().status, OneShotStatus::message);
}

TEST_F(EditingPages, theme_buttons_and_the_page_scroll_speed) {
    AppConfig config = full_lists_config();
    config.ui.theme = ThemePreset::forest;
    config.ui.scroll_speed_multiplier = 2.5F;
    show(OwnerPage::appearance, config);
    EXPECT_FALSE(item_log().find("Forest  selected").empty());
    // This page's slider ends at 2.0, so showing it lowers the stored 2.5.
    EXPECT_EQ(state.working.ui.scroll_speed_multiplier, 2.0F);
    ASSERT_TRUE(click("Paper light"));
    EXPECT_EQ(state.working.ui.theme, ThemePreset::paper_light);
    frame();
    EXPECT_FALSE(item_log().find("Paper light  selected").empty());
    // The button's label changes with the selection, so Forest is found under its plain name
    // again.
    EXPECT_FALSE(item_log().find("Forest").empty());
    EXPECT_FALSE(state.working.branding.background_image.has_value());  // only viewed
}

TEST_F(EditingPages, advanced_sections_open_as_first_shown_and_hold_their_values_when_opened) {
    AppConfig config = full_lists_config();
    config.experimental.native_inline_fps = 60;
    config.alerts.sof_zman_ksh_sound_seconds = 300;
    config.ui.scroll_speed_multiplier = 2.5F;
    show(OwnerPage::advanced, config);
    EXPECT_FALSE(item_log().find("Lookup").empty());              // Location open
    EXPECT_FALSE(item_log().find("Add automatic rule").empty());  // Tefillos (Times) open
    EXPECT_TRUE(item_log().find("##sound").empty());              // Alerts closed
    EXPECT_TRUE(item_log().find("Fullscreen").empty());           // Other closed
    // The section is closed, so 60 is still stored; opening it brings the value down to 30.
    EXPECT_EQ(state.working.experimental.native_inline_fps, 60u);
    ASSERT_TRUE(click_below("Experimental"));
    ASSERT_TRUE(click_below("Alerts"));
    ASSERT_TRUE(click_below("UI"));
    ASSERT_TRUE(scroll_to("##web_embed_preset"));
    EXPECT_EQ(state.working.experimental.native_inline_fps, 30u);
    EXPECT_EQ(state.working.alerts.sof_zman_ksh_sound_seconds, 120u);
    EXPECT_EQ(state.working.ui.scroll_speed_multiplier, 2.5F);  // the Advanced field allows 3.0
    EXPECT_TRUE(item_log().shows("Preset: 770 LIVE"));

    // Left and shown again, the sections keep their state.
    state.page = OwnerPage::home;
    frame();
    state.page = OwnerPage::advanced;
    frame();
    // The field is drawn without another click on its section, so leaving the page did not close
    // it.
    EXPECT_FALSE(item_log().find("##fps").empty());
}

}  // namespace
}  // namespace merovan::testing
