/*
 * Checks the logic behind the remote settings page without drawing it: plain functions turn a
 * working copy of RemoteManagementConfig into texts and button states, or change that copy in
 * place. Pairing runs through press_start_pairing, which returns a receiver, and
 * take_pairing_answer, which turns what the receiver yields into new credentials or a message. The
 * caller owns the working copy and the optional message and passes both along. Edits stay in that
 * copy, and the texts ask the owner to select Save & Apply.
 */
#include "remote/remote_page_model.hpp"

#include "support/fake_remote_service.hpp"

#include <gtest/gtest.h>

#include <string>

namespace merovan {
namespace {

using namespace std::chrono_literals;

TEST(RemotePageModel, the_closed_protocol_drop_down_shows_legacy_below_2) {
    const std::pair<std::uint8_t, std::string_view> cases[] = {
        {0, "Legacy single-board companion (v1)"},
        {1, "Legacy single-board companion (v1)"},
        {2, "Production account platform (v2)"},
        {200, "Production account platform (v2)"},
    };
    for (const auto& [stored, text] : cases) {
        // Converted to int because a std::uint8_t would be printed as a character.
        SCOPED_TRACE(int(stored));
        EXPECT_EQ(remote_protocol_text(stored), text);
    }
}

TEST(RemotePageModel, the_poll_field_brings_a_stored_interval_into_range) {
    // Values are brought into 15 to 3600 inclusive and written back to the working copy. The
    // largest 64-bit number ends at 3600, so the value must not pass through a signed or narrower
    // type on the way.
    const std::pair<std::uint64_t, std::uint64_t> cases[] = {
        {0, 15}, {5, 15}, {15, 15}, {600, 600}, {3600, 3600}, {3601, 3600}, {18446744073709551615u, 3600}};
    for (const auto& [stored, shown] : cases) {
        SCOPED_TRACE(stored);
        RemoteManagementConfig working;
        working.poll_seconds = stored;
        clamp_remote_poll_seconds(working);
        EXPECT_EQ(working.poll_seconds, shown);
    }
}

TEST(RemotePageModel, the_pairing_card_by_address_credentials_and_request) {
    struct Case {
        std::string name;
        std::string service_url;
        std::string token;
        bool running;
        std::vector<std::string> lines;
        std::string button;
        bool enabled;
        std::string companion;
    };
    const std::vector<std::string> unpaired{"No Vuder Urezerera is paired with this display."};
    const std::vector<std::string> paired{"This display has remote-management credentials.", "Board ID: b-9"};
    // The button ignores blanks around the address but wants https in lower case, so the capitals
    // disable it. The companion line removes trailing slashes only, which is why the blanks stay
    // visible before /companion/.
    const Case cases[] = {
        {"an https address with blanks around it", "  https://svc.example  ", "", false, unpaired, "START PAIRING",
         true, "Vuder Urezerera:   https://svc.example  /companion/"},
        {"the scheme in capitals", "HTTPS://svc.example", "", false, unpaired, "START PAIRING", false,
         "Vuder Urezerera: HTTPS://svc.example/companion/"},
        {"plain http", "http://svc.example", "", false, unpaired, "START PAIRING", false,
         "Vuder Urezerera: http://svc.example/companion/"},
        {"trailing slashes", "https://svc.example//", "t", false, paired, "START PAIRING", true,
         "Vuder Urezerera: https://svc.example/companion/"},
        {"a request running", "https://svc.example", "t", true, paired, "CONTACTING SERVICE...", false,
         "Vuder Urezerera: https://svc.example/companion/"},
        {"a token of blanks counts", "https://svc.example", " ", false, paired, "START PAIRING", true,
         "Vuder Urezerera: https://svc.example/companion/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RemoteManagementConfig working;
        working.service_url = c.service_url;
        working.board_token = c.token;
        // Set in every case, so the unpaired lines prove that the token alone decides whether the
        // display counts as paired. A token of blanks counts here, although RemoteClient stays
        // idle with one.
        working.board_id = "b-9";
        const PairingCard card = compute_pairing_card(working, c.running, std::nullopt);
        EXPECT_EQ(card.status_lines, c.lines);
        EXPECT_EQ(card.has_credentials, !c.token.empty());
        EXPECT_EQ(card.button_text, c.button);
        EXPECT_EQ(card.button_enabled, c.enabled);
        EXPECT_EQ(card.companion_line, c.companion);
        EXPECT_EQ(shows_connection_card(working), !c.token.empty());
    }
}

// A value from outside never takes more than a line or two of the page, whatever it holds: an id or
// address of a megabyte (a file edited by hand, a service before ids were bounded) keeps its two ends,
// and a control character shows as an escape instead of breaking the line.
TEST(RemotePageModel, a_long_or_unprintable_value_is_shown_shortened_and_escaped) {
    const std::string ellipsis = "\u2026";
    const std::string hebrew_21 = "\xD7\x90" + std::string(20, 'x');  // 21 characters, 22 bytes
    struct Case {
        std::string name;
        std::string value;
        std::string shown;
    };
    // Up to 64 characters are shown whole. Longer values keep the first 42 and the last 21 around
    // the ellipsis, which makes 64 again: 42 a and 23 z lose two z. In the one mebibyte case,
    // head- and 37 m fill the front, and 16 m and -tail the end. The last value is 65 bytes but 64
    // characters, so it is left alone.
    const Case cases[] = {
        {"a short id", "b-9", "b-9"},
        {"64 characters", std::string(64, 'b'), std::string(64, 'b')},
        {"65 characters", std::string(42, 'a') + std::string(23, 'z'), std::string(42, 'a') + ellipsis + std::string(21, 'z')},
        {"one mebibyte", "head-" + std::string(1024 * 1024, 'm') + "-tail",
         "head-" + std::string(37, 'm') + ellipsis + std::string(16, 'm') + "-tail"},
        {"CR LF", "b-9\r\nX", "b-9\\r\\nX"},
        {"a byte that is not UTF-8", "b-\xE9", "b-\\xE9"},
        {"characters, not bytes", hebrew_21 + std::string(43, 'y'), hebrew_21 + std::string(43, 'y')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shown_remote_value(c.value), c.shown);
    }

    RemoteManagementConfig working;
    working.service_url = "https://svc.example/" + std::string(1024 * 1024, 'p');
    working.board_token = std::string(40, 't');
    working.board_id = std::string(1024 * 1024, 'b');
    const PairingCard card = compute_pairing_card(working, false, std::nullopt);
    EXPECT_EQ(card.status_lines.at(1), "Board ID: " + shown_remote_value(working.board_id));
    // 63 kept characters of one byte each, plus the ellipsis, whose size is added in bytes because
    // it takes more than one in UTF-8.
    EXPECT_EQ(card.status_lines.at(1).size(), std::string("Board ID: ").size() + 63 + ellipsis.size());
    // The address is shortened after /companion/ has been appended: the 20 characters up to the
    // slash and 22 p make the front 42, and 10 p with the 11 of /companion/ make the last 21. The
    // label before it is not counted.
    EXPECT_EQ(card.companion_line, "Vuder Urezerera: https://svc.example/" + std::string(22, 'p') + ellipsis +
                                       std::string(10, 'p') + "/companion/");
}

OneShotPoll<PairingMessage> answered(PairingMessage message) { return {OneShotStatus::message, std::move(message)}; }

TEST(RemotePageModel, a_pairing_answer_fills_the_working_copy_or_says_why_not) {
    RemoteManagementConfig before;
    // The old values differ from what a pairing brings, so the comparison at the end shows both
    // that success replaces them and that a failure leaves them alone.
    before.enabled = false;  // the owner had switched it off
    before.service_url = "https://svc.example//";
    before.board_id = "old-id";
    before.board_token = "old-token";
    before.applied_revision = 31;

    struct Case {
        std::string name;
        OneShotPoll<PairingMessage> poll;
        bool ended;
        bool filled;
        std::optional<std::string> message;
    };
    // The failure text has a larger limit of 400 characters, split two to one again: 266 in front,
    // of which the fixed words take 24, then the ellipsis and 133 at the end. The words Pairing
    // failed: come on top of that.
    Case cases[] = {
        {"nothing yet", {}, false, false, "Requesting a secure pairing code..."},
        {"paired", answered(PairingResult{"new-id", " new token ", "482-113", "2026-12-17T10:10:00Z"}), true, true,
         "PAIRING CODE: 482-113\nOpen https://svc.example/companion/ on the owner's phone. Select Save & Apply on "
         "this display after the owner pairs. This code expires at 2026-12-17T10:10:00Z."},
        {"failed", answered(std::unexpected(std::string("pairing request failed: x"))), true, false,
         "Pairing failed: pairing request failed: x"},
        {"closed", {OneShotStatus::closed, std::nullopt}, true, false, "Pairing request was interrupted."},
        {"a failure of a megabyte",
         answered(std::unexpected("pairing request failed: " + std::string(1024 * 1024, 'w'))), true, false,
         "Pairing failed: pairing request failed: " + std::string(266 - 24, 'w') + "\u2026" + std::string(133, 'w')},
    };
    // Not const, because the poll is moved out of the case; c.poll must not be used after the
    // call.
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        RemoteManagementConfig working = before;
        std::optional<std::string> message = "Requesting a secure pairing code...";
        EXPECT_EQ(take_pairing_answer(std::move(c.poll), working, message), c.ended);
        EXPECT_EQ(message, c.message);
        RemoteManagementConfig expected = before;
        if (c.filled) {
            expected.enabled = true;
            expected.board_id = "new-id";
            expected.board_token = " new token ";  // as received
            // The revision counted so far belongs to the old connection, so the new one starts
            // from 0.
            expected.applied_revision = 0;
        }
        EXPECT_EQ(working, expected);
    }
}

TEST(RemotePageModel, removing_the_connection_keeps_the_display_settings) {
    RemoteManagementConfig working;
    working.enabled = true;
    working.service_url = "https://svc.example";
    working.display_name = "Lobby";
    working.board_id = "b";
    working.board_token = "t";
    working.applied_revision = 4;
    working.poll_seconds = 90;
    working.protocol_version = 2;
    std::optional<std::string> message;
    remove_remote_connection(working, message);

    // Built from defaults, so board_id, board_token and applied_revision are required to be back
    // at their defaults, not just changed.
    RemoteManagementConfig expected;
    expected.enabled = false;
    expected.service_url = "https://svc.example";
    expected.display_name = "Lobby";
    expected.poll_seconds = 90;
    expected.protocol_version = 2;
    EXPECT_EQ(working, expected);
    EXPECT_EQ(message, "Remote credentials removed. Select Save & Apply to confirm.");
    EXPECT_FALSE(shows_connection_card(working));
    EXPECT_EQ(last_applied_revision_line(working), "Last applied remote revision: 0");
}

TEST(RemotePageModel, starting_a_pairing_replaces_the_message_and_sends_the_working_copy) {
    testing::FakeRemoteService service;
    // The reply is scripted before the service starts. Its token has 40 bytes, the shortest that
    // keep_remote_credentials takes in a switch.
    service.script("/api/v2/pair/start", {{200, R"({"board_id":"b","board_token":")" + std::string(40, 't') +
                                                    R"(","pairing_code":"1","expires_at":"2"})"}});
    service.start();
    AppConfig working;
    working.remote_management.service_url = service.base_url();
    working.remote_management.protocol_version = 2;
    working.ticker_text = "unsaved edit";
    std::optional<std::string> message = "Pairing failed: earlier";
    RemoteTransport transport;
    transport.request_timeout = 2s;
    OneShotReceiver<PairingMessage> receiver = press_start_pairing(working, service.base_url(), message, transport);
    // Checked before the answer is taken: the earlier failure has to disappear as soon as the
    // button is pressed.
    EXPECT_EQ(message, "Requesting a secure pairing code...");
    // Waits for the worker's answer, then applies it the way the page does; true means the request
    // has ended.
    EXPECT_TRUE(take_pairing_answer(receiver.receive_blocking(), working.remote_management, message));
    EXPECT_EQ(working.remote_management.board_token, std::string(40, 't'));
    // The request body carries the configuration being edited, including changes that have not
    // been saved yet.
    EXPECT_NE(service.requests("/api/v2/pair/start").at(0).body.find("unsaved edit"), std::string::npos);
}

}  // namespace
}  // namespace merovan
