#pragma once
// The Owner Center's Remote page without its drawing: every text, choice and decision of its three
// cards, and what its buttons and the pairing request's answer do to the working copy. Nothing
// here saves: pairing fills the working copy, and SAVE & APPLY makes it count.
//
//   card                    shown                          holds
//   ----------------------  -----------------------------  -------------------------------------------
//   "This display"          always                         display name, service address, poll
//                                                          interval (15..3600 s), protocol drop-down
//   "Pair an owner device"  always                         credentials line, START PAIRING, the
//                                                          pairing message, the companion address
//   "Connection"            while the working token is     "Receive settings ..." switch, the last
//                           not empty                      applied revision, REMOVE REMOTE CONNECTION
//
//   pairing answer          working copy                                   pairing message
//   ----------------------  ---------------------------------------------  ---------------------------
//   nothing yet             unchanged (the page repaints quickly)          unchanged
//   a PairingResult         enabled, board_id, board_token as received,    "PAIRING CODE: " + code ...
//                           applied_revision 0 (the request has checked
//                           every value: pairing.hpp)
//   an error text (also a   unchanged                                      "Pairing failed: " + text
//   value refused)                                                         (shortened, shown_remote_value)
//   closed without answer   unchanged                                      "Pairing request was interrupted."

#include "common/one_shot.hpp"
#include "config/app_config.hpp"
#include "remote/pairing.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace merovan {

inline constexpr std::string_view remote_page_heading = "Remote management";
inline constexpr std::string_view remote_page_subtitle =
    "Pair this display with the Vuder Urezerera to update it securely from a phone, tablet, or computer.";

/// One entry of the "Remote protocol:" drop-down.
struct RemoteProtocolChoice {
    std::uint8_t value;
    std::string_view text;
};

/// The drop-down's entries in the order listed.
inline constexpr std::array<RemoteProtocolChoice, 2> remote_protocol_choices{{
    {2, "Production account platform (v2)"},
    {1, "Legacy single-board companion (v1)"},
}};

/// What the closed drop-down shows for a stored protocol (below 2: the legacy entry).
std::string_view remote_protocol_text(std::uint8_t stored);

/// The poll interval field's range, in seconds.
inline constexpr std::uint64_t remote_poll_min_seconds = 15;
inline constexpr std::uint64_t remote_poll_max_seconds = 3600;

/// Brings a stored poll interval into the field's range, as the field does when it is drawn.
void clamp_remote_poll_seconds(RemoteManagementConfig& working);

/// START PAIRING is offered for this address: trimmed, it begins with "https://" (letter case counts).
bool pairing_can_start(std::string_view service_url);

/// `service_url` without its trailing "/" (white space kept) + "/companion/".
std::string companion_address(std::string_view service_url);

/// Characters of a value from outside (the board id, the service address) that the page shows at
/// most, and of a pairing failure's text: a longer one is shortened, so that no value, however the
/// service or a hand edit made it, pushes the page's buttons out of reach.
inline constexpr std::size_t remote_value_shown_chars = 64;
inline constexpr std::size_t pairing_failure_shown_chars = 400;

/// A value as the page shows it: control characters escaped (a CR LF stays on its line), and when it
/// has more than `max_chars` characters, its start and its end with "…" between them (ids and
/// addresses differ at either end).
std::string shown_remote_value(std::string_view value, std::size_t max_chars = remote_value_shown_chars);

/// What the "Pair an owner device" card shows.
struct PairingCard {
    std::vector<std::string> status_lines;  // the first is pale green when credentials are present
    bool has_credentials = false;
    std::string button_text;  // "START PAIRING" or "CONTACTING SERVICE..."
    bool button_enabled = false;
    std::optional<std::string> message;  // bold gold, text size 20
    std::string companion_line;          // "Vuder Urezerera: " + the companion address
};

/// The pairing card for the working copy, while a request runs or not.
PairingCard compute_pairing_card(const RemoteManagementConfig& working, bool pairing_running,
                                 const std::optional<std::string>& pairing_message);

/// The "Connection" card is shown (the working copy holds a token).
bool shows_connection_card(const RemoteManagementConfig& working);

/// "Last applied remote revision: " + the revision in decimal.
std::string last_applied_revision_line(const RemoteManagementConfig& working);

inline constexpr std::string_view pairing_requested_message = "Requesting a secure pairing code...";
inline constexpr std::string_view pairing_interrupted_message = "Pairing request was interrupted.";
inline constexpr std::string_view remote_connection_removed_message =
    "Remote credentials removed. Select Save & Apply to confirm.";

/// START PAIRING pressed: the message says so and the request starts with a copy of `working`
/// (the whole configuration being edited); `saved_service_url` is the saved configuration's
/// service address. The returned receiver replaces any earlier one.
OneShotReceiver<PairingMessage> press_start_pairing(const AppConfig& working, std::string_view saved_service_url,
                                                    std::optional<std::string>& pairing_message,
                                                    RemoteTransport transport = {});

/// Takes one poll of the pairing request into the working copy and the message (table above).
/// True when the request has ended and its receiver is to be dropped.
bool take_pairing_answer(OneShotPoll<PairingMessage> poll, RemoteManagementConfig& working,
                         std::optional<std::string>& pairing_message);

/// REMOVE REMOTE CONNECTION: switched off, no id, no token, revision 0; the rest stays.
void remove_remote_connection(RemoteManagementConfig& working, std::optional<std::string>& pairing_message);

}  // namespace merovan
