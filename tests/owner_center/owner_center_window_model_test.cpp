/*
 * Exercises what the window shows about its state and what its save and reset buttons do, with
 * real files in a temporary folder. Saving checks the working copy, writes the file and hands the
 * configuration back for use; an empty result means nothing was applied. The window normally
 * closes after a save, but stays open when there is something the owner has to read. The tests
 * compare the returned configuration, the file and the state, since all three must agree.
 */
#include "owner_center/owner_center_window_model.hpp"

#include "config/config_file.hpp"
#include "config/config_reader.hpp"
#include "support/onboarded_config.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

namespace merovan {
namespace {

using testing::onboarded;

// onboarded() gives a closed state, so one toggle opens it. The configuration is passed in
// directly, so the path may name a missing or broken file, or even a folder.
OwnerCenterState opened(const std::filesystem::path& path) {
    OwnerCenterState state = make_owner_center_state(onboarded(), path);
    toggle_open(state, onboarded());
    return state;
}

// While the file on disk does not load the pages show the last good settings, never "SAVED".
TEST(OwnerCenterWindowModel, badge_and_footer_line_follow_the_issues_the_file_then_the_unsaved_state) {
    struct Case {
        EditorCheck check;
        bool file_loaded;
        StateBadge badge;
        std::optional<std::string> footer;
    };
    // Issues come first, then a file that did not load, then unsaved edits. The last case has
    // three issues and an unloaded file and still shows the issue count; an unloaded file hides
    // UNSAVED. The footer depends on the issues alone.
    const Case cases[] = {
        {{{}, false}, true, {"SAVED", OwnerColour::stone}, std::nullopt},
        {{{}, true}, true, {"UNSAVED", OwnerColour::gold}, std::nullopt},
        {{{}, false}, false, {"FILE DID NOT LOAD", OwnerColour::alert}, std::nullopt},
        {{{}, true}, false, {"FILE DID NOT LOAD", OwnerColour::alert}, std::nullopt},
        {{{"Latitude must be between -90 and 90."}, true},
         true,
         {"1 issue(s)", OwnerColour::alert},
         "Fix 1 highlighted configuration issue(s) before saving."},
        {{{"a", "b", "c"}, false},
         false,
         {"3 issue(s)", OwnerColour::alert},
         "Fix 3 highlighted configuration issue(s) before saving."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.badge.text + (c.file_loaded ? ", file loaded" : ", file did not load"));
        EXPECT_EQ(compute_state_badge(c.check, c.file_loaded), c.badge);
        EXPECT_EQ(compute_footer_issue_line(c.check), c.footer);
    }
}

TEST(OwnerCenterWindowModel, the_issue_list_has_one_line_per_message_in_their_order) {
    const std::vector<std::string> issues = {"Invalid timezone: \"Mars/Olympus\" (example: America/New_York).",
                                             "Latitude must be between -90 and 90."};
    EXPECT_EQ(compute_issue_list(issues),
              (std::vector<std::string>{"- Invalid timezone: \"Mars/Olympus\" (example: America/New_York).",
                                        "- Latitude must be between -90 and 90."}));
    // With no issues there are no lines at all, not a single empty one.
    EXPECT_TRUE(compute_issue_list({}).empty());
}

TEST(OwnerCenterWindowModel, save_and_apply_writes_the_file_closes_the_window_and_hands_back_the_copy) {
    testing::TempDir dir;
    const auto path = dir / "config.toml";
    OwnerCenterState state = opened(path);
    state.working.ticker_text = "Mazel tov";
    // The zone is edited as text outside the working copy, so saving has to trim it and merge it
    // in; the value handed back is "Asia/Jerusalem".
    state.timezone_text = "  Asia/Jerusalem ";
    state.message = "an earlier failure";

    const std::optional<AppConfig> applied = save_and_apply(state);
    ASSERT_TRUE(applied.has_value());
    EXPECT_EQ(applied->ticker_text, "Mazel tov");
    EXPECT_EQ(applied->timezone, "Asia/Jerusalem");
    EXPECT_FALSE(state.open);
    EXPECT_FALSE(state.message.has_value());
    const auto on_disk = load_config(path);
    ASSERT_TRUE(on_disk.has_value()) << on_disk.error().text();
    // Reading the file back shows that what is on disk and what the program goes on with are the
    // same configuration.
    EXPECT_EQ(*on_disk, *applied);
    // The snapshot of the opening is not touched: the next opening rebuilds it.
    EXPECT_EQ(state.saved, onboarded());
}

// The owner's hand edits in a file that did not load are kept apart, byte for byte, and the window
// stays open to say where (closing it at once would hide that).
TEST(OwnerCenterWindowModel, save_and_apply_over_a_file_that_did_not_load_keeps_it_and_names_the_copy) {
    testing::TempDir dir;
    const std::string broken = "# by hand\nticker_text = \"Welcome\"\n[ui]\ntheme = \"paper-light\"\n";
    const auto path = dir.write("config.toml", broken);
    OwnerCenterState state = opened(path);
    state.working.ticker_text = "Mazel tov";

    const std::optional<AppConfig> applied = save_and_apply(state);
    ASSERT_TRUE(applied.has_value());
    EXPECT_EQ(applied->ticker_text, "Mazel tov");
    // The copy is compared with the original text, comment and line breaks included, so it can't
    // have been rewritten from parsed values.
    EXPECT_EQ(testing::read_file(did_not_load_path(path)), broken);
    EXPECT_EQ(state.message,
              "Saved. The file that did not load is kept unchanged as " + did_not_load_path(path).string() + ".");
    EXPECT_TRUE(state.open);
    // Because the window stays open, no opening follows to refresh the baseline. Without this
    // update the settings just saved would still count as unsaved.
    EXPECT_EQ(state.saved, *applied);
    EXPECT_FALSE(check_working_copy(state).dirty);
    EXPECT_EQ(load_config(path)->ticker_text, "Mazel tov");

    // The file loads now: a second save keeps nothing apart, and closes the window.
    state.working.ticker_text = "Shabbat shalom";
    ASSERT_TRUE(save_and_apply(state).has_value());
    EXPECT_FALSE(state.open);
    EXPECT_FALSE(state.message.has_value());
    // The second save replaced a file that loads, so the copy kept by the first save still holds
    // the owner's text.
    EXPECT_EQ(testing::read_file(did_not_load_path(path)), broken);
}

TEST(OwnerCenterWindowModel, save_and_apply_of_an_invalid_copy_lists_every_message_and_keeps_the_window) {
    testing::TempDir dir;
    OwnerCenterState state = opened(dir / "config.toml");
    state.working.location.latitude = 91.0;
    state.working.location.longitude = 200.0;
    EXPECT_FALSE(save_and_apply(state).has_value());
    EXPECT_TRUE(state.open);
    // The messages are joined by a line break, one for each invalid field, so both mistakes can be
    // corrected in one go.
    EXPECT_EQ(state.message, "Latitude must be between -90 and 90.\nLongitude must be between -180 and 180.");
    // The check runs before any writing, so a refused copy doesn't even create the file.
    EXPECT_FALSE(std::filesystem::exists(dir / "config.toml"));
}

TEST(OwnerCenterWindowModel, a_failed_save_says_why_and_leaves_file_and_window_as_they_were) {
    testing::TempDir dir;
    std::filesystem::create_directories(dir / "config.toml");  // a folder where the file should be
    OwnerCenterState state = opened(dir / "config.toml");
    state.working.ticker_text = "edit";
    EXPECT_FALSE(save_and_apply(state).has_value());
    EXPECT_TRUE(state.open);
    ASSERT_TRUE(state.message.has_value());
    // Only the prefix is compared, because the rest is the reason for the failure and can differ
    // between systems.
    EXPECT_TRUE(state.message->starts_with("Failed to save: ")) << *state.message;
    // The edit survives the failure, so the owner can try again without typing it anew.
    EXPECT_EQ(state.working.ticker_text, "edit");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "config.toml"));
}

TEST(OwnerCenterWindowModel, reset_changes_brings_back_the_values_of_the_opening_with_the_zone_text) {
    AppConfig live = onboarded();
    live.timezone = "America/Chicago";
    OwnerCenterState state = make_owner_center_state(live, "c.toml");
    toggle_open(state, live);
    state.working.location.name = "elsewhere";
    state.timezone_text = "Asia/Tokyo";
    state.message = "x";
    reset_changes(state);
    EXPECT_EQ(state.working, live);
    // The zone text lives beside the working copy and needs its own reset. If "Asia/Tokyo" stayed,
    // the check at the end would still find the copy dirty.
    EXPECT_EQ(state.timezone_text, "America/Chicago");
    EXPECT_FALSE(state.message.has_value());
    // A field that is being typed into must let go of its text, so that it shows the restored
    // value.
    EXPECT_TRUE(state.release_active_field);
    EXPECT_FALSE(check_working_copy(state).dirty);
}

}  // namespace
}  // namespace merovan
