// The Remote and Donations pages driven in frames against their real workers: pairing against a
// fake service on 127.0.0.1 (HTTPS with the tests' own certificate), and a QR image chosen in a
// stand-in file dialog, read and checked on the import worker.

#include "config/config_file.hpp"
#include "owner_center/worker_polling.hpp"
#include "remote/remote_page_model.hpp"
#include "owner_window_fixture.hpp"
#include "support/fake_remote_service.hpp"
#include "support/test_pictures.hpp"

#include <nlohmann/json.hpp>
#include <sys/stat.h>

#include <chrono>
#include <thread>

namespace merovan::testing {
namespace {

// Both pairing tests script their answer on this path and count its requests afterwards, so the
// reply given and the request looked for cannot drift apart.
constexpr const char* pair_path = "/api/v2/pair/start";

class Pages : public OwnerWindowTest {
protected:
    // Frames as the board draws them (the workers' answers taken first) until `done()`, for at most
    // 20 s: the workers are real threads and child processes.
    void frames_until(const std::function<bool()>& done) {
        // The deadline runs on the steady clock, which a change of the wall clock does not move.
        // Passing it is no failure in itself: the loop just ends, and the caller's next check on
        // the state reports what did not arrive.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            poll_owner_center_workers(state);
            frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // One more poll and frame, also after a timeout: the last frame of the loop may itself
        // have changed the state, and the item log should show the page as it stands now.
        poll_owner_center_workers(state);
        frame();
    }
};

TEST_F(Pages, pairing_fills_the_working_copy_shows_the_code_and_never_draws_the_credential) {
    FakeRemoteService service(loopback_certificate(), loopback_private_key());
    // 15 + 40 = 55 bytes, inside the accepted range of 40 to 4096. The readable start is what the
    // check for a drawn credential looks for, so a shortened credential on the page would be found
    // too.
    const std::string token = "secret-token-7-" + std::string(40, 'k');
    service.script(pair_path, {{200, R"({"board_id": "b-7", "board_token": ")" + token +
                                         R"(", "pairing_code": )"
                                         R"("482-113", "expires_at": "2026-12-17T12:10:00Z"})"}});
    service.start();
    AppConfig live = full_lists_config();
    // The slash at the end is deliberate: the message below is expected to hold "/companion/"
    // straight after the base address, with one slash and not two.
    live.remote_management.service_url = service.base_url() + "/";
    live.remote_management.protocol_version = 2;
    open_with(live);
    // The fake service presents the tests' own certificate, so the pairing transport has to be
    // given that certificate as its authority before the button is pressed.
    state.pairing.transport.ca_file = loopback_certificate();
    state.page = OwnerPage::remote;
    frame();
    EXPECT_TRUE(item_log().shows("No Vuder Urezerera is paired with this display."));
    EXPECT_TRUE(item_log().find("REMOVE REMOTE CONNECTION").empty());  // no Connection card yet

    ASSERT_TRUE(click_below("START PAIRING"));
    // The receiver exists while a pairing is under way: the click sets it, and polling clears it
    // once the worker's answer has been taken. That makes it the condition to wait on.
    EXPECT_TRUE(state.pairing.receiver.has_value());
    frames_until([&] { return !state.pairing.receiver; });
    ASSERT_EQ(service.requests(pair_path).size(), 1u);

    const RemoteManagementConfig& remote = state.working.remote_management;
    EXPECT_TRUE(remote.enabled);
    EXPECT_EQ(remote.board_id, "b-7");
    EXPECT_EQ(remote.board_token, token);
    EXPECT_EQ(state.saved.remote_management.board_token, "");  // nothing saved before SAVE & APPLY
    ASSERT_TRUE(state.pairing.message.has_value());
    // Only the start is compared: the code, a line feed and the address for the phone. Whatever
    // follows them may change without breaking this test.
    EXPECT_TRUE(state.pairing.message->starts_with("PAIRING CODE: 482-113\nOpen " + service.base_url() +
                                                   "/companion/ on the owner's phone."))
        << *state.pairing.message;
    // The Connection card comes at once; the board id is shown, its credential never.
    ASSERT_TRUE(scroll_to("REMOVE REMOTE CONNECTION"));
    for (const char* shown : {"This display has remote-management credentials.", "Board ID: b-7",
                              "Last applied remote revision: 0", "REMOVE REMOTE CONNECTION"})
        EXPECT_TRUE(item_log().shows(shown)) << shown;
    EXPECT_FALSE(item_log().shows_part("secret-token-7"));

    // Removal also acts on the working copy: the token is blanked there, and with it the card goes
    // and the unpaired line returns.
    ASSERT_TRUE(click_below("REMOVE REMOTE CONNECTION"));
    ASSERT_TRUE(scroll_to("START PAIRING"));
    EXPECT_EQ(state.working.remote_management.board_token, "");
    EXPECT_TRUE(item_log().shows("No Vuder Urezerera is paired with this display."));
    EXPECT_TRUE(item_log().find("REMOVE REMOTE CONNECTION").empty());
}

// A refused pairing leaves the stored credential and the working copy as they were, and the page
// says why: a service that fails, or an answer whose credential the board could not send in a
// header line (one mebibyte, a CR LF) or that is too short to be one.
TEST_F(Pages, a_refused_pairing_keeps_the_working_copy_and_says_why) {
    // dump() writes a CR LF inside a value as JSON escapes, so the body stays valid JSON and the
    // raw bytes appear only once the board has decoded it. The refusal then comes from the check
    // of the value, not from the parser.
    const auto answer = [](const std::string& token) {
        return nlohmann::json{{"board_id", "b-8"}, {"board_token", token}, {"pairing_code", "1"}, {"expires_at", "2"}}
            .dump();
    };
    // The token here is exactly 40 bytes, the shortest that passes, so the board id is the only
    // thing left to refuse.
    const auto answer_with_id = [](const std::string& id) {
        return nlohmann::json{
            {"board_id", id}, {"board_token", std::string(40, 'k')}, {"pairing_code", "1"}, {"expires_at", "2"}}
            .dump();
    };
    const std::string unusable =
        "Pairing failed: invalid pairing response: the service sent a credential this board "
        "cannot use (";
    const std::string unusable_id =
        "Pairing failed: invalid pairing response: the service sent a board id this board cannot use (";
    struct Case {
        const char* name;
        ScriptedReply reply;
        std::string message_start;
    };
    // Each bad value breaks one rule. The token with a CR LF is 40 + 6 = 46 bytes and the id with
    // one is 9, both of allowed length, so the byte check must catch them; 39 bytes is one short
    // of the minimum, and a mebibyte is far over both 4096 and 128.
    const Case cases[] = {
        {"a busy service", {503, "busy"}, "Pairing failed: pairing request failed: "},
        {"a credential of one mebibyte",
         {200, answer(std::string(1024 * 1024, 'k'))},
         unusable + "longer than 4096 bytes)"},
        {"a credential with a CR LF",
         {200, answer(std::string(40, 'k') + "\r\nX: 1")},
         unusable + "white space or a byte outside printable ASCII)"},
        {"a credential of 39 bytes", {200, answer(std::string(39, 'k'))}, unusable + "shorter than 40 bytes)"},
        {"a board id of one mebibyte",
         {200, answer_with_id(std::string(1024 * 1024, 'b'))},
         unusable_id + "longer than 128 bytes)"},
        {"a board id with a CR LF",
         {200, answer_with_id("b-8\r\nX: 1")},
         unusable_id + "white space or a byte outside printable ASCII)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new service for each case, so the count of one request below belongs to this case
        // alone.
        FakeRemoteService service(loopback_certificate(), loopback_private_key());
        service.script(pair_path, {c.reply});
        service.start();
        AppConfig live = full_lists_config();
        live.remote_management.service_url = service.base_url();
        live.remote_management.protocol_version = 2;
        live.remote_management.board_id = "old";
        live.remote_management.board_token = "old-token-" + std::string(40, 'o');
        // The file and the window start from the same settings, so the token read back at the end
        // can be compared with the one written here.
        ASSERT_TRUE(save_config(live, dir / "config.toml"));
        open_with(live);
        state.pairing.transport.ca_file = loopback_certificate();
        state.page = OwnerPage::remote;
        frame();
        ASSERT_TRUE(click_below("START PAIRING"));
        frames_until([&] { return !state.pairing.receiver; });
        ASSERT_EQ(service.requests(pair_path).size(), 1u);
        // Comparing the whole configuration also catches a partly applied answer, such as a new
        // board id beside the old token.
        EXPECT_EQ(state.working, state.saved);
        EXPECT_EQ(state.working.remote_management.board_token, live.remote_management.board_token);
        ASSERT_TRUE(state.pairing.message.has_value());
        EXPECT_TRUE(state.pairing.message->starts_with(c.message_start)) << *state.pairing.message;
        ASSERT_TRUE(scroll_to("START PAIRING"));
        EXPECT_TRUE(item_log().shows(*state.pairing.message));

        // SAVE & APPLY now keeps the stored credential.
        ASSERT_TRUE(click("SAVE & APPLY"));
        EXPECT_EQ(load_config(dir / "config.toml")->remote_management.board_token, live.remote_management.board_token);
    }
}

// An id of a megabyte already in the file (edited by hand, or kept by an earlier release) takes one
// line of the page like any other, so the controls below it stay within reach.
TEST_F(Pages, a_stored_id_of_a_megabyte_is_shown_shortened_on_one_line) {
    const std::string id = "b-" + std::string(1024 * 1024, '9') + "\r\n";
    AppConfig live = full_lists_config();
    live.remote_management.board_id = id;
    live.remote_management.board_token = std::string(40, 'k');
    open_with(live);
    state.page = OwnerPage::remote;
    frame();
    // Finds an item by its exact text. The pointer leads into the log of the frame just drawn, so
    // it must be used before another frame is drawn; both heights are compared before the click
    // below.
    const auto drawn = [](std::string_view text) -> const DrawnText* {
        for (const DrawnText& placed : item_log().placed)
            if (placed.text == text) return &placed;
        return nullptr;
    };
    const DrawnText* shown = drawn("Board ID: " + shown_remote_value(id));
    const DrawnText* first_line = drawn("This display has remote-management credentials.");
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(first_line, nullptr);
    // The credentials line is known to take one row, so equal height means that the id was neither
    // wrapped nor broken at its CR LF.
    EXPECT_EQ(shown->rect.GetHeight(), first_line->rect.GetHeight());
    ASSERT_TRUE(click_below("REMOVE REMOTE CONNECTION"));
    EXPECT_EQ(state.working.remote_management.board_id, "");
}

TEST_F(Pages, the_pairing_button_needs_an_https_service_and_a_short_poll_is_held_when_shown) {
    AppConfig live = full_lists_config();
    live.remote_management.service_url = "http://127.0.0.1:9";
    live.remote_management.poll_seconds = 5;
    open_with(live);
    state.page = OwnerPage::remote;
    frame();
    // Drawing the page is what raises 5 to the minimum of 15, and it does so in the working copy
    // only. That copy then differs from the saved one, which is why it counts as dirty without any
    // input from the owner.
    EXPECT_EQ(state.working.remote_management.poll_seconds, 15u);
    EXPECT_TRUE(check_working_copy(state).dirty);
    // Passes whether the button cannot be clicked or the click starts no worker; what matters is
    // that no pairing begins over plain http.
    EXPECT_FALSE(click_below("START PAIRING") && state.pairing.receiver.has_value());
    EXPECT_FALSE(state.pairing.message.has_value());
}

// A stand-in "zenity" on the dialog's search path answering with `answer` (its standard output)
// and exit status `status`.
void dialog_stub(const TempDir& dir, const std::string& answer, int status) {
    // The answer is pasted between single quotes in the script, so it must not hold an apostrophe.
    // The file has to be executable to be run as a program, hence the chmod.
    const auto stub =
        dir.write("bin/zenity", "#!/bin/sh\nprintf '%s\\n' '" + answer + "'\nexit " + std::to_string(status) + "\n");
    ::chmod(stub.c_str(), 0755);
}

TEST_F(Pages, a_png_chosen_for_zelle_is_imported_into_its_account_and_shown_as_ready) {
    // The blank in the file name checks that the dialog's answer is taken as one whole path.
    const auto picture = dir.write("bank/my code.png", png_picture(64, 64));
    dialog_stub(dir, picture.string(), 0);
    path_variable = (dir / "bin").string();
    open_with(full_lists_config());
    state.working.payments.zelle.enabled = true;  // its link is blank: its QR section starts open
    state.page = OwnerPage::donations;
    frame();
    // One such button means that only the Zelle section is open, so a click by label alone reaches
    // the right account.
    ASSERT_EQ(item_log().find("Choose QR image...").size(), 1u);
    ASSERT_TRUE(click_below("Choose QR image..."));
    EXPECT_EQ(state.qr_import.target, PaymentMethod::zelle);
    // The work passes from the dialog process to the import worker, and the target is dropped at
    // the end. Waiting for all three keeps the loop from stopping between two stages.
    frames_until([&] { return !state.file_dialog.pending && !state.qr_import.receiver && !state.qr_import.target; });

    const std::optional<std::string>& data = state.working.payments.zelle.qr_image_data;
    ASSERT_TRUE(data.has_value()) << state.qr_import.message.value_or("");
    // The picture is stored as the very bytes of the file in base64, not encoded anew.
    EXPECT_EQ(*data, "data:image/png;base64," + base64(png_picture(64, 64)));
    EXPECT_EQ(state.qr_import.message, std::string(qr_import_done));
    ASSERT_TRUE(scroll_to("Use Zelle"));
    EXPECT_TRUE(item_log().shows("Imported QR image will be displayed instead of the payment link."));
    EXPECT_TRUE(item_log().shows_part("Imported image ready ("));
    EXPECT_TRUE(item_log().find("##qr_image").empty());  // the path field gives way to the imported image

    ASSERT_TRUE(click_below("Remove imported image"));
    frame();
    EXPECT_FALSE(state.working.payments.zelle.qr_image_data.has_value());
}

TEST_F(Pages, a_cancelled_dialog_or_a_picture_of_another_format_changes_no_account) {
    struct Case {
        const char* name;
        std::string answer;
        int status;
        std::string message;
    };
    const auto gif = dir.write("code.gif", gif_picture());
    // The first case ends in the dialog, which exits with 1. In the second the dialog succeeds
    // with 0 and the import refuses the file.
    const Case cases[] = {
        {"cancelled", "", 1, "QR image selection cancelled."},
        {"a GIF", gif.string(), 0, "QR image must be a PNG or JPEG."},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        dialog_stub(dir, each.answer, each.status);
        path_variable = (dir / "bin").string();
        AppConfig live = full_lists_config();
        // Zelle is enabled before the window opens, so the saved and working payments start equal
        // and can be compared whole at the end.
        live.payments.zelle.enabled = true;
        open_with(live);
        state.page = OwnerPage::donations;
        frame();
        ASSERT_TRUE(click_below("Choose QR image..."));
        // Read before frames_until polls the workers, so the waiting text cannot have been
        // replaced by the result yet.
        EXPECT_EQ(state.qr_import.message, "Waiting for Zelle QR image...");
        frames_until(
            [&] { return !state.file_dialog.pending && !state.qr_import.receiver && !state.qr_import.target; });
        EXPECT_EQ(state.qr_import.message, each.message);
        EXPECT_EQ(state.working.payments, state.saved.payments);
    }
}

TEST_F(Pages, a_stored_rotation_of_zero_becomes_one_when_the_donations_page_is_shown) {
    AppConfig live = full_lists_config();
    live.payments.rotation_seconds = 0;
    open_with(live);
    state.page = OwnerPage::donations;
    frame();
    // As with the short poll, showing the page corrects the value in the working copy, which
    // leaves unsaved changes behind.
    EXPECT_EQ(state.working.payments.rotation_seconds, 1u);
    EXPECT_TRUE(check_working_copy(state).dirty);
}

}  // namespace
}  // namespace merovan::testing
