/*
 * Follows the editor's state through its life: creation, opening and closing, checking the edits,
 * and taking in a credential changed from outside. The state holds two copies of the
 * configuration, the working one that the pages edit and the saved one it is compared with, and
 * keeps the time zone as separate text until it is read. Opening refreshes both copies and that
 * text from the live configuration, so whatever was left over from an earlier session must
 * disappear. The tests plant such leftovers first and then look for them.
 */
#include "owner_center/owner_center_state.hpp"

#include "support/onboarded_config.hpp"

#include <gtest/gtest.h>

namespace merovan {
namespace {

using testing::onboarded;

TEST(OwnerCenterState, a_board_that_has_not_finished_onboarding_opens_the_guided_setup_at_once) {
    // A default AppConfig counts as not onboarded, which is what opens the window without any
    // toggle.
    const OwnerCenterState fresh = make_owner_center_state(AppConfig{}, "config.toml");
    EXPECT_TRUE(fresh.open);
    EXPECT_TRUE(fresh.guided_setup);
    EXPECT_EQ(fresh.setup_step, SetupStep::intro);

    const OwnerCenterState done = make_owner_center_state(onboarded(), "config.toml");
    EXPECT_FALSE(done.open);
    EXPECT_FALSE(done.guided_setup);
    EXPECT_EQ(done.page, OwnerPage::home);
    EXPECT_FALSE(done.qr_target.has_value());
}

TEST(OwnerCenterState, the_time_zone_text_starts_from_the_configured_zone) {
    AppConfig config = onboarded();
    // The onboarded() configuration has no zone, and a missing zone appears as an empty text.
    EXPECT_EQ(make_owner_center_state(config, "c.toml").timezone_text, "");
    config.timezone = "Asia/Jerusalem";
    EXPECT_EQ(make_owner_center_state(config, "c.toml").timezone_text, "Asia/Jerusalem");
}

TEST(OwnerCenterState, opening_copies_the_live_configuration_and_shows_home) {
    OwnerCenterState state = make_owner_center_state(onboarded(), "c.toml");
    // The page and the edit are planted while the window is closed; opening must overwrite both.
    state.page = OwnerPage::remote;
    state.working.location.name = "abandoned edit";
    AppConfig live = onboarded();
    live.location.name = "Crown Heights";
    live.timezone = "America/New_York";

    toggle_open(state, live);
    ASSERT_TRUE(state.open);
    EXPECT_EQ(state.working.location.name, "Crown Heights");
    // The saved copy is the baseline for later dirty checks, so it has to match the live
    // configuration in full, not only in the fields shown.
    EXPECT_EQ(state.saved, live);
    EXPECT_EQ(state.timezone_text, "America/New_York");
    EXPECT_EQ(state.page, OwnerPage::home);
}

TEST(OwnerCenterState, toggling_clears_every_message_and_drops_running_workers) {
    OwnerCenterState state = make_owner_center_state(onboarded(), "c.toml");
    // The test keeps the senders and so plays three workers that are still running, while the
    // state owns only the receiving ends.
    auto [zip_sender, zip_receiver] = make_one_shot<ZipLookupMessage>();
    auto [qr_sender, qr_receiver] = make_one_shot<QrImportMessage>();
    auto [pairing_sender, pairing_receiver] = make_one_shot<PairingMessage>();
    state.zip_lookup.emplace(std::move(zip_receiver));
    state.qr_import.emplace(std::move(qr_receiver));
    state.pairing.emplace(std::move(pairing_receiver));
    state.zip_busy = true;
    state.qr_target = PaymentMethod::venmo;
    state.paste_text = "pasted";
    // Going through pointers lets one loop fill all the message lines and a second one check them.
    // A new message line has to be added to both lists to be covered.
    for (auto* line : {&state.message, &state.testing_message, &state.zip_message, &state.qr_message,
                       &state.backup_message, &state.pairing_message})
        *line = "text";

    // The state began closed, so this toggle opens it; the clearing checked here belongs to the
    // opening.
    toggle_open(state, onboarded());
    EXPECT_FALSE(state.zip_lookup.has_value());
    EXPECT_FALSE(state.qr_import.has_value());
    EXPECT_FALSE(state.pairing.has_value());
    EXPECT_FALSE(state.zip_busy);
    EXPECT_FALSE(state.qr_target.has_value());
    EXPECT_EQ(state.paste_text, "");
    for (const auto* line : {&state.message, &state.testing_message, &state.zip_message, &state.qr_message,
                             &state.backup_message, &state.pairing_message})
        EXPECT_FALSE(line->has_value());
    // The worker that answers late finds nobody listening.
    std::move(zip_sender).send(ZipLookupResult{"11213", "Brooklyn, NY 11213", 40.67, -73.94});
}

TEST(OwnerCenterState, the_guided_setup_flag_and_step_survive_closing_and_opening) {
    OwnerCenterState state = make_owner_center_state(AppConfig{}, "c.toml");
    state.setup_step = SetupStep::appearance;
    // The default configuration starts open, so it has to be closed first for the toggle to open
    // it again.
    close_owner_center(state);
    toggle_open(state, AppConfig{});
    EXPECT_TRUE(state.open);
    EXPECT_TRUE(state.guided_setup);
    EXPECT_EQ(state.setup_step, SetupStep::appearance);
}

TEST(OwnerCenterState, closing_without_the_toggle_keeps_the_working_copy_and_the_other_messages) {
    OwnerCenterState state = make_owner_center_state(onboarded(), "c.toml");
    toggle_open(state, onboarded());
    state.working.ticker_text = "edited";
    state.message = "failed";
    state.backup_message = "kept";
    close_owner_center(state);
    EXPECT_FALSE(state.open);
    // Closing this way clears only the general message of the two set above. The backup message
    // and the edits last until the next opening.
    EXPECT_FALSE(state.message.has_value());
    EXPECT_EQ(state.backup_message, "kept");
    EXPECT_EQ(state.working.ticker_text, "edited");
    // The next opening replaces the abandoned edits with the live configuration.
    toggle_open(state, onboarded());
    EXPECT_EQ(state.working.ticker_text, "");
}

TEST(OwnerCenterState, the_check_compares_the_records_and_reads_the_trimmed_time_zone_text) {
    struct Case {
        const char* name;
        void (*edit)(OwnerCenterState&);
        std::size_t issues;
        bool dirty;
    };
    // The zone text is trimmed before it is compared: blanks alone equal the unset zone and leave
    // the copy clean, while " Asia/Jerusalem " is a valid zone that differs from it. Validity and
    // dirtiness are separate results, so a change can be dirty with no issues.
    const Case cases[] = {
        {"untouched", [](OwnerCenterState&) {}, 0, false},
        {"only spaces in the zone field", [](OwnerCenterState& s) { s.timezone_text = "   "; }, 0, false},
        {"a zone typed with blanks", [](OwnerCenterState& s) { s.timezone_text = " Asia/Jerusalem "; }, 0, true},
        {"an unknown zone", [](OwnerCenterState& s) { s.timezone_text = "Mars/Olympus"; }, 1, true},
        {"a change", [](OwnerCenterState& s) { s.working.ticker_text = "Kiddush after davening"; }, 0, true},
        {"a change undone",
         [](OwnerCenterState& s) {
             // Dirtiness comes from comparing values, not from remembering that an edit took
             // place: 31.77 followed by the starting 40.7128 compares equal again.
             s.working.location.latitude = 31.77;
             s.working.location.latitude = 40.7128;
         },
         0, false},
        {"one invalid field", [](OwnerCenterState& s) { s.working.location.latitude = 91.0; }, 1, true},
        {"two invalid fields",
         [](OwnerCenterState& s) {
             // Each invalid field adds its own issue, so a bad latitude and a bad mincha time
             // count as two.
             s.working.location.latitude = 91.0;
             s.working.services.mincha = {"25:00"};
         },
         2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OwnerCenterState state = make_owner_center_state(onboarded(), "c.toml");
        c.edit(state);
        // The zone text is weighed in the check without being written into the working copy, which
        // this snapshot would reveal in the case with " Asia/Jerusalem ".
        const AppConfig before = state.working;
        const EditorCheck check = check_working_copy(state);
        EXPECT_EQ(check.issues.size(), c.issues);
        EXPECT_EQ(check.dirty, c.dirty);
        EXPECT_EQ(state.working, before);  // the check leaves the working copy as it was
    }
}

// The pages mark the fields the issues are about: the zone as typed, and the coordinates.
TEST(OwnerCenterState, the_check_names_the_fields_its_issues_are_about) {
    OwnerCenterState state = make_owner_center_state(onboarded(), "c.toml");
    EXPECT_TRUE(check_working_copy(state).marked.empty());
    state.timezone_text = " Mars/Olympus ";
    state.working.location.longitude = 200.0;
    state.working.services.mincha = {"25:00"};
    const EditorCheck check = check_working_copy(state);
    // Three issues but only two marks: the mincha time "25:00" is reported without having an entry
    // in the marked list.
    EXPECT_EQ(check.issues.size(), 3u);
    // The vector is compared in order, and longitude comes before the zone although the zone was
    // edited first.
    EXPECT_EQ(check.marked, (std::vector<ConfigField>{ConfigField::longitude, ConfigField::timezone}));
    EXPECT_TRUE(is_marked(check.marked, ConfigField::timezone));
    EXPECT_FALSE(is_marked(check.marked, ConfigField::latitude));
}

TEST(OwnerCenterState, a_zone_set_in_the_file_stays_saved_while_its_text_is_untouched) {
    AppConfig config = onboarded();
    config.timezone = "Europe/London";
    OwnerCenterState state = make_owner_center_state(config, "c.toml");
    EXPECT_FALSE(check_working_copy(state).dirty);
    // Clearing the text means no zone, which differs from the saved "Europe/London" and therefore
    // counts as an edit.
    state.timezone_text = "";
    EXPECT_TRUE(check_working_copy(state).dirty);
}

TEST(OwnerCenterState, timezone_from_text_trims_and_treats_blank_as_none) {
    EXPECT_EQ(timezone_from_text(""), std::nullopt);
    EXPECT_EQ(timezone_from_text(" \t\xC2\xA0"), std::nullopt);  // NBSP is white space too
    EXPECT_EQ(timezone_from_text("  Asia/Tokyo\n"), "Asia/Tokyo");
}

// A credential the service rotated while the editor is open: the owner's edits stay, and SAVE &
// APPLY cannot write the revoked credential back; a pairing or a removal made in the editor wins.
TEST(OwnerCenterState, a_rotated_credential_reaches_an_open_editor_without_touching_other_edits) {
    AppConfig live = onboarded();
    live.remote_management.board_id = "b-1";
    live.remote_management.board_token = "old";
    struct Case {
        const char* name;
        std::string working_token;
        std::string expected_working;
    };
    // The three working tokens stand for an editor that still holds the old credential, one that
    // has paired again, and one that has removed it.
    for (const Case& each :
         {Case{"untouched", "old", "new"}, Case{"paired again", "paired", "paired"}, Case{"removed", "", ""}}) {
        SCOPED_TRACE(each.name);
        OwnerCenterState state = make_owner_center_state(live, "c.toml");
        toggle_open(state, live);
        state.working.location.name = "Edited";
        state.working.remote_management.board_token = each.working_token;
        // Starts from the live record so that the board id stays "b-1" and only the token differs.
        RemoteManagementConfig rotated = live.remote_management;
        rotated.board_token = "new";
        // The working token is replaced only where it still equals the previously saved one: "old"
        // becomes "new", while "paired" and the empty token differ from "old" and stay.
        adopt_saved_credential(state, rotated);
        // The baseline takes the new token in every case, so a later comparison is made against
        // the credential now in force.
        EXPECT_EQ(state.saved.remote_management.board_token, "new");
        EXPECT_EQ(state.working.remote_management.board_token, each.expected_working);
        EXPECT_EQ(state.working.location.name, "Edited");
        EXPECT_TRUE(state.open);
    }
}

}  // namespace
}  // namespace merovan
