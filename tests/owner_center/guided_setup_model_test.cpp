/*
 * Walks the guided setup from its step row and footer through the ready check and the summary to
 * the save. The step, the working copy and the typed time zone all live in OwnerCenterState;
 * labels, checks and summary rows are computed from them, while finish_setup writes the file. A
 * successful finish returns the applied configuration, makes it the saved one and ends the setup.
 * A failed one returns nothing and leaves the window on the review step with a message.
 */
#include "owner_center/guided_setup_model.hpp"

#include "config/config_file.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

namespace merovan {
namespace {

TEST(GuidedSetupModel, the_step_row_numbers_the_steps_and_marks_the_current_one_in_gold) {
    const auto row = compute_step_row(SetupStep::location);
    const char* texts[] = {"1  Welcome", "2  Location", "3  Appearance", "4  Tefillos", "5  Finish"};
    for (std::size_t i = 0; i < row.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(row[i].text, texts[i]);
        EXPECT_EQ(row[i].colour, i == 1 ? OwnerColour::gold : OwnerColour::cream);
    }
    EXPECT_EQ(intro_line_number(0), "01");
    // The index counts from zero and the label from one, padded to two digits: 3 becomes 04.
    EXPECT_EQ(intro_line_number(3), "04");
}

TEST(GuidedSetupModel, the_footer_walks_the_steps_and_back_changes_the_forward_button_in_the_same_frame) {
    OwnerCenterState state = make_owner_center_state(AppConfig{}, "c.toml");
    // An empty label stands for a step without a forward button, which here is only the review
    // step, since finishing takes its place.
    const struct {
        SetupStep step;
        std::optional<std::string_view> forward;
    } walk[] = {
        {SetupStep::intro, "BEGIN SETUP"}, {SetupStep::location, "NEXT"},     {SetupStep::appearance, "NEXT"},
        {SetupStep::schedule, "NEXT"},     {SetupStep::review, std::nullopt},
    };
    for (const auto& [step, forward] : walk) {
        SCOPED_TRACE(static_cast<int>(step));
        EXPECT_EQ(state.setup_step, step);
        EXPECT_EQ(setup_forward_label(state.setup_step), forward);
        // Set again before each move, so the last pass also shows that the message is cleared when
        // the step itself does not change.
        state.message = "cleared by each step";
        setup_forward(state);
        EXPECT_FALSE(state.message.has_value());
    }
    EXPECT_EQ(state.setup_step, SetupStep::review);  // forward on Finish stays
    setup_back(state);
    EXPECT_EQ(state.setup_step, SetupStep::schedule);
    EXPECT_EQ(setup_forward_label(state.setup_step), "NEXT");
    // Three steps back are enough to get from schedule to intro; the other two show that going
    // back on the first step stays there.
    for (int i = 0; i < 5; ++i) setup_back(state);
    EXPECT_EQ(state.setup_step, SetupStep::intro);
}

TEST(GuidedSetupModel, the_ready_check_lists_the_messages_of_the_copy_as_finish_would_save_it) {
    OwnerCenterState state = make_owner_center_state(AppConfig{}, "c.toml");
    EXPECT_EQ(
        compute_ready_check(compute_setup_issues(state)),
        (ReadyCheck{true, "READY TO START", {"Your configuration is valid. Select Finish & Start Display below."}}));

    // A latitude left out of range on the Location step does not stop NEXT, but stops FINISH.
    state.working.location.latitude = -95.0;
    // The time zone is typed text outside the working copy. Its message appears only because the
    // check first merges it in, as a save would.
    state.timezone_text = "Nowhere/Land";
    const ReadyCheck check = compute_ready_check(compute_setup_issues(state));
    EXPECT_FALSE(check.ready);
    EXPECT_EQ(check.heading, "Please correct 2 item(s) before finishing:");
    ASSERT_EQ(check.lines.size(), 2u);
    EXPECT_EQ(check.lines[0], "\xE2\x80\xA2 Latitude must be between -90 and 90.");
    EXPECT_EQ(check.lines[1], "\xE2\x80\xA2 Invalid timezone: \"Nowhere/Land\" (example: America/New_York).");
}

TEST(GuidedSetupModel, the_installation_summary_reads_the_working_copy) {
    AppConfig config;
    config.location.name = "Jerusalem";
    config.location.israel = true;
    config.ui.language = DisplayLanguage::english;
    config.ui.theme = ThemePreset::paper_light;
    // Only Maariv is replaced, with a single time. The 3 Shacharis and 1 Mincha in the expected
    // row come from the built-in defaults.
    config.services.maariv = {"20:00"};
    EXPECT_EQ(compute_installation_summary(config),
              (std::vector<SummaryRow>{{"Location", "Jerusalem"},
                                       {"Calendar", "Israel"},
                                       {"Language", "English"},
                                       {"Theme", "Paper light"},
                                       {"Tefillos", "3 Shacharis, 1 Mincha, 1 Maariv"},
                                       {"Weather", "Disabled"}}));
    const char* names[] = {"Heritage", "Classic dark", "Steel blue", "Forest", "High contrast", "Paper light"};
    // The cast from 0 to 5 ties these names to the order of ThemePreset, so inserting or moving a
    // theme there breaks this line.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(theme_name(static_cast<ThemePreset>(i)), names[i]);
}

TEST(GuidedSetupModel, finish_saves_onboarding_completed_and_ends_the_setup_itself) {
    testing::TempDir dir;
    // The folder is empty, so the save has to create the file and there is no earlier one to keep.
    OwnerCenterState state = make_owner_center_state(AppConfig{}, dir / "config.toml");
    state.setup_step = SetupStep::review;
    // The blanks around the zone are trimmed on the way to the configuration, as the applied value
    // below shows.
    state.timezone_text = " America/New_York ";
    const std::optional<AppConfig> applied = finish_setup(state);
    ASSERT_TRUE(applied.has_value());
    EXPECT_TRUE(applied->onboarding_completed);
    EXPECT_EQ(applied->timezone, "America/New_York");
    EXPECT_FALSE(state.open);
    // Not left to the board's next reading of the file: the next opening shows the Owner Center.
    EXPECT_FALSE(state.guided_setup);
    EXPECT_EQ(state.saved, *applied);
    // Reading the file back proves that the flag reached the disk and not only the state in
    // memory.
    const auto on_disk = load_config(dir / "config.toml");
    ASSERT_TRUE(on_disk.has_value());
    EXPECT_TRUE(on_disk->onboarding_completed);
    // A restart from that file opens nothing by itself.
    EXPECT_FALSE(make_owner_center_state(*on_disk, dir / "config.toml").open);
}

// FINISH over a file that did not load keeps it apart like SAVE & APPLY; the setup is over, and the
// Owner Center stays open to say where the file is.
TEST(GuidedSetupModel, finish_over_a_file_that_did_not_load_keeps_it_and_names_the_copy) {
    testing::TempDir dir;
    // This is valid TOML, but 91.0 is outside the latitude range, so the file counts as one that
    // did not load.
    const std::string broken = "onboarding_completed = false\n[location]\nlatitude = 91.0\n";
    const auto path = dir.write("config.toml", broken);
    // The state starts from defaults and is told nothing of the broken file, so the save itself
    // has to notice what is at that path before writing over it.
    OwnerCenterState state = make_owner_center_state(AppConfig{}, path);
    state.setup_step = SetupStep::review;
    state.timezone_text = "America/New_York";
    const std::optional<AppConfig> applied = finish_setup(state);
    ASSERT_TRUE(applied.has_value());
    // The kept copy is compared as a whole with the original text, so it may not be rewritten or
    // tidied on the way.
    EXPECT_EQ(testing::read_file(did_not_load_path(path)), broken);
    EXPECT_EQ(state.message,
              "Saved. The file that did not load is kept unchanged as " + did_not_load_path(path).string() + ".");
    EXPECT_TRUE(state.open);
    EXPECT_FALSE(state.guided_setup);
    // The step returns to the start, so a setup opened later does not begin on the review step.
    EXPECT_EQ(state.setup_step, SetupStep::intro);
    EXPECT_EQ(state.saved, *applied);
    EXPECT_TRUE(load_config(path)->onboarding_completed);
}

TEST(GuidedSetupModel, a_failed_finish_keeps_the_window_on_the_review_step_with_the_reason) {
    testing::TempDir dir;
    // A folder at the configuration path makes the write fail for every user, whereas a read-only
    // file would not stop one running as root.
    std::filesystem::create_directories(dir / "config.toml");
    OwnerCenterState state = make_owner_center_state(AppConfig{}, dir / "config.toml");
    state.setup_step = SetupStep::review;
    EXPECT_FALSE(finish_setup(state).has_value());
    EXPECT_TRUE(state.open);
    EXPECT_TRUE(state.guided_setup);
    EXPECT_EQ(state.setup_step, SetupStep::review);
    // The flag is set on the working copy before the write and is not taken back on failure, so
    // another attempt saves the same content.
    EXPECT_TRUE(state.working.onboarding_completed);
    ASSERT_TRUE(state.message.has_value());
    EXPECT_TRUE(state.message->starts_with("Failed to save setup: ")) << *state.message;
}

}  // namespace
}  // namespace merovan
