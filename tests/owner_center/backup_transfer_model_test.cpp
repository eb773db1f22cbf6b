/*
 * Pins how a configuration travels between boards as text: copied out without the credential, then
 * pasted, parsed, checked and loaded into the unsaved working copy. The paste tests put text in
 * state.backup.paste_text, call load_pasted_setup, and read the outcome from state.backup.message
 * and state.working, with the time zone kept apart in state.timezone_text. A refused paste has to
 * leave the working copy equal to what it was. An accepted one replaces it, apart from the board's
 * own remote identity, and the message names what fell back to built-in values.
 */
#include "owner_center/backup_transfer_model.hpp"

#include "config/config_reader.hpp"
#include "stream_presets/stream_presets.hpp"
#include "support/broken_credential_configs.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace merovan {
namespace {

// A paired board as the Owner Center opened it.
OwnerCenterState paired_board() {
    AppConfig config;
    // A board with onboarding still pending starts in the guided setup, so this flag is what
    // brings the state to the ordinary Owner Center.
    config.onboarding_completed = true;
    config.location.name = "Crown Heights";
    config.remote_management.enabled = true;
    config.remote_management.board_id = "board-7";
    config.remote_management.board_token = "tok_this_board";
    OwnerCenterState state = make_owner_center_state(config, "c.toml");
    // A state made from a completed configuration starts closed, so a single toggle opens it.
    toggle_open(state, config);
    return state;
}

TEST(BackupTransferModel, the_copied_text_is_the_whole_working_copy_without_the_credential) {
    OwnerCenterState state = paired_board();
    // The edit exists only in the working copy and is never saved, so finding it in the text shows
    // that the copy is taken from there and not from the saved settings.
    state.working.ticker_text = "unsaved edit";
    const std::string text = compute_copy_text(state.working);
    // Searching the raw text catches the token wherever it might stand, including a place the
    // parser would not report; the parse below then shows that the rest of the section survived.
    EXPECT_EQ(text.find("tok_this_board"), std::string::npos);
    auto read_back = parse_app_config_toml(text);
    ASSERT_TRUE(read_back.has_value());
    EXPECT_EQ(read_back->remote_management.board_token, "");
    EXPECT_EQ(read_back->remote_management.board_id, "board-7");
    EXPECT_EQ(read_back->ticker_text, "unsaved edit");
    note_configuration_copied(state);
    EXPECT_EQ(state.backup.message, "Configuration copied. Store it in a secure document.");
}

TEST(BackupTransferModel, copy_then_paste_leaves_the_working_copy_and_the_badge_as_they_were) {
    OwnerCenterState state = paired_board();
    // This text carries no token, yet the working copy must compare equal after the load, token
    // included. The load therefore has to fill the identity from the board itself and not from the
    // text.
    state.backup.paste_text = compute_copy_text(state.working);
    const AppConfig before = state.working;
    load_pasted_setup(state);
    EXPECT_EQ(state.backup.message, "Setup loaded. Review it, then select Save & Apply.");
    EXPECT_EQ(state.working, before);
    // Any field that the text form lost or altered on the round trip would show here as an unsaved
    // change.
    EXPECT_FALSE(check_working_copy(state).dirty);
    EXPECT_FALSE(state.backup.paste_text.empty());  // the box keeps its text
}

TEST(BackupTransferModel, a_pasted_configuration_keeps_this_boards_remote_identity) {
    OwnerCenterState state = paired_board();
    // The paste brings a full foreign identity beside an ordinary setting, so one load shows both
    // outcomes: the name crosses over, the id and token do not.
    state.backup.paste_text =
        "[location]\nname = \"Other shul\"\n"
        "[remote_management]\nenabled = true\nboard_id = \"board-99\"\nboard_token = \"tok_other_board\"\n";
    load_pasted_setup(state);
    EXPECT_EQ(state.working.location.name, "Other shul");
    EXPECT_EQ(state.working.remote_management.board_id, "board-7");
    EXPECT_EQ(state.working.remote_management.board_token, "tok_this_board");
    EXPECT_TRUE(state.release_active_field);

    // A board without an identity stays without one: it does not take over another board's.
    OwnerCenterState unpaired = make_owner_center_state(AppConfig{}, "c.toml");
    // The same paste goes to a state built from default settings, where both identity fields are
    // empty beforehand and have to be empty afterwards.
    unpaired.backup.paste_text = state.backup.paste_text;
    load_pasted_setup(unpaired);
    EXPECT_EQ(unpaired.working.remote_management.board_id, "");
    EXPECT_EQ(unpaired.working.remote_management.board_token, "");
}

// An empty document is valid TOML, so without a check ahead of the parser a blank paste would load
// as a configuration with nothing set and wipe the owner's settings.
TEST(BackupTransferModel, an_empty_paste_is_refused_instead_of_loading_the_defaults) {
    // The third text holds no ASCII whitespace at all and still counts as blank, so the check
    // cannot stop at spaces, tabs and newlines.
    for (const char* empty : {"", "  \n\t ", "\xE3\x80\x80"}) {
        SCOPED_TRACE(empty);
        OwnerCenterState state = paired_board();
        const AppConfig before = state.working;
        state.backup.paste_text = empty;
        load_pasted_setup(state);
        EXPECT_EQ(state.backup.message, "Nothing to load: paste a Merovan configuration into the box first.");
        EXPECT_EQ(state.working, before);
    }
}

TEST(BackupTransferModel, a_paste_that_is_not_a_configuration_reports_the_reader_and_changes_nothing) {
    OwnerCenterState state = paired_board();
    const AppConfig before = state.working;
    // The table header is never closed, so the parser stops on the first line, which is the
    // position the message must report.
    state.backup.paste_text = "[location\nname = 1";
    load_pasted_setup(state);
    ASSERT_TRUE(state.backup.message.has_value());
    // Only the start of the message is compared, which leaves the parser free to word the rest.
    EXPECT_TRUE(state.backup.message->starts_with("The pasted setup is not valid: TOML parse error at line 1"))
        << *state.backup.message;
    EXPECT_EQ(state.working, before);

    state.backup.paste_text = "[location]\nlatitude = \"north\"\n";  // TOML, but not a configuration
    load_pasted_setup(state);
    EXPECT_TRUE(state.backup.message->starts_with("The pasted setup is not valid: ")) << *state.backup.message;
    EXPECT_EQ(state.working, before);
}

// A text copied from another board's file, broken in any of the ways that once showed a credential
// in an error: the message shows where it failed, never the credential (before, it never masked).
TEST(BackupTransferModel, a_broken_paste_never_shows_the_credential_it_holds) {
    // The fixed seed gives the same sequence of random numbers on each run, so a failing round can
    // be repeated.
    std::mt19937 random(20260218);
    const std::vector<testing::BrokenShape> shapes = testing::broken_credential_shapes();
    for (int round = 0; round < 20; ++round) {
        for (std::size_t shape = 0; shape < shapes.size(); ++shape) {
            OwnerCenterState state = paired_board();
            // A new token for each shape and round keeps the result from hanging on one lucky
            // spelling. The shape function receives the same generator, so the order of these
            // calls is part of what the seed reproduces.
            const std::string token = testing::random_token(random);
            state.backup.paste_text = shapes[shape](token, random);
            SCOPED_TRACE("shape " + std::to_string(shape) + ": " + state.backup.paste_text);
            load_pasted_setup(state);
            ASSERT_TRUE(state.backup.message.has_value());
            EXPECT_TRUE(state.backup.message->starts_with("The pasted setup is not valid: ")) << *state.backup.message;
            EXPECT_EQ(state.backup.message->find(token), std::string::npos) << *state.backup.message;
            // The paste held a different token, so this also shows that a failed load does not
            // touch the board's own.
            EXPECT_EQ(state.working.remote_management.board_token, "tok_this_board");
        }
    }
}

TEST(BackupTransferModel, a_paste_with_two_problems_reports_both_and_keeps_the_working_copy) {
    OwnerCenterState state = paired_board();
    const AppConfig before = state.working;
    // Both values parse as numbers and fail only the range check: 95 is above 90 and 190 is above
    // 180. The check does not stop at the first, so the message counts 2 and joins them with a
    // semicolon.
    state.backup.paste_text = "[location]\nlatitude = 95.0\nlongitude = 190.0\n";
    load_pasted_setup(state);
    EXPECT_EQ(state.backup.message,
              "Pasted setup has 2 issue(s): Latitude must be between -90 and 90.; Longitude must be between -180 and "
              "180.");
    EXPECT_EQ(state.working, before);
}

TEST(BackupTransferModel, a_paste_from_an_older_version_is_migrated_before_it_is_checked) {
    OwnerCenterState state = paired_board();
    // The text declares revision 1 and stores the stream as a web address. Loading has to raise
    // the revision to 2 and turn the address into the kotel preset, which it can only do by
    // recognising the stream id inside it.
    state.backup.paste_text =
        "config_revision = 1\ntimezone = \"Asia/Jerusalem\"\n[experimental]\nweb_embed_url = "
        "\"https://video.example/watch?v=" +
        std::string(product::legacy_kotel_stream_id) + "\"\n";
    load_pasted_setup(state);
    // The list holds only what the paste leaves out and this board had changed. The time zone is
    // in the text and the ticker was never set, so neither is named; the snippet test below sets
    // the ticker and does see it listed.
    EXPECT_EQ(state.backup.message,
              "Setup loaded. Not in the pasted text, so set to built-in values: location, remote_management. Review "
              "it, then select Save & Apply.");
    EXPECT_EQ(state.working.config_revision, 2u);
    EXPECT_EQ(state.working.experimental.web_embed_preset, WebEmbedPreset::kotel);
    // The load also refills the separate time zone text, because that is the value the editor
    // shows and a save reads.
    EXPECT_EQ(state.timezone_text, "Asia/Jerusalem");
}

// A snippet still replaces the whole working copy, but the owner is told, before saving, what it
// sets back to built-in values; a time zone typed but not yet saved counts as the owner's.
TEST(BackupTransferModel, a_snippet_names_the_sections_it_sets_back_to_built_in_values) {
    OwnerCenterState state = paired_board();
    state.working.ticker_text = "Welcome";
    state.working.services.mincha = {"13:45"};
    // Typed text waits here, outside state.working, until a save. A comparison of the working copy
    // alone would miss it and leave timezone out of the list.
    state.timezone_text = " America/Chicago ";
    state.backup.paste_text = "[ui]\ntheme = \"paper_light\"\n";
    load_pasted_setup(state);
    EXPECT_EQ(state.backup.message,
              "Setup loaded. Not in the pasted text, so set to built-in values: ticker_text, timezone, location, "
              "services, remote_management. Review it, then select Save & Apply.");
    EXPECT_EQ(state.working.ui.theme, ThemePreset::paper_light);
    EXPECT_EQ(state.working.location.name, AppConfig{}.location.name);
    EXPECT_EQ(state.working.ticker_text, "");
    // The typed zone is cleared with the rest; left in place, it would be saved into the newly
    // loaded setup.
    EXPECT_EQ(state.timezone_text, "");
    EXPECT_TRUE(check_working_copy(state).dirty);
}

TEST(BackupTransferModel, a_complete_configuration_from_another_board_loads_without_a_list) {
    OwnerCenterState state = paired_board();
    AppConfig other;
    other.onboarding_completed = true;
    other.location.name = "Other shul";
    other.timezone = "Asia/Jerusalem";
    other.ui.theme = ThemePreset::forest;
    other.remote_management.enabled = true;
    // The copy text is written from a whole AppConfig, so its sections are all present even where
    // they hold built-in values. That is why nothing is listed here, although this board's
    // location differs from the pasted one.
    state.backup.paste_text = compute_copy_text(other);
    load_pasted_setup(state);
    EXPECT_EQ(state.backup.message, "Setup loaded. Review it, then select Save & Apply.");
    EXPECT_EQ(state.working.location.name, "Other shul");
    EXPECT_EQ(state.timezone_text, "Asia/Jerusalem");
}

TEST(BackupTransferModel, clear_empties_the_box_and_its_message) {
    OwnerCenterState state = paired_board();
    state.backup.paste_text = "something";
    state.backup.message = "Setup loaded.";
    clear_pasted_text(state);
    EXPECT_EQ(state.backup.paste_text, "");
    // Clearing leaves no message at all, which is a different state from an empty string.
    EXPECT_FALSE(state.backup.message.has_value());
}

}  // namespace
}  // namespace merovan
