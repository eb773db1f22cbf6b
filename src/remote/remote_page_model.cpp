/*
 * Turns the working copy of the remote settings into the page's texts and applies the page's
 * actions to it. The functions keep no state: the caller owns the working copy, the pairing
 * message and the receiver. press_start_pairing returns that receiver, and the caller polls it and
 * passes each poll to take_pairing_answer until that returns true. compute_pairing_card then shows
 * whatever the working copy and the message hold.
 */
#include "remote/remote_page_model.hpp"

#include "common/escaped_text.hpp"
#include "common/utf8.hpp"
#include "common/white_space.hpp"

#include <algorithm>
#include <utility>

namespace merovan {

// The indexes are list positions, not protocol numbers: 0 and 1 give the entry at [1], while 2 and
// anything higher, such as 3, give the entry at [0].
std::string_view remote_protocol_text(std::uint8_t stored) {
    return stored < 2 ? remote_protocol_choices[1].text : remote_protocol_choices[0].text;
}

// Writes to the working copy itself: 5 becomes 15 and 9000 becomes 3600.
void clamp_remote_poll_seconds(RemoteManagementConfig& working) {
    working.poll_seconds = std::clamp(working.poll_seconds, remote_poll_min_seconds, remote_poll_max_seconds);
}

bool pairing_can_start(std::string_view service_url) { return trim(service_url).starts_with("https://"); }

// Strips a whole run of slashes, so an ending of "//" leaves one slash before "companion". A space
// after the last slash stops the stripping.
std::string companion_address(std::string_view service_url) {
    while (service_url.ends_with('/')) service_url.remove_suffix(1);
    return std::string(service_url) + "/companion/";
}

// Needs max_chars of at least 1, since one character is set aside for the ellipsis and the
// subtraction is unsigned.
std::string shown_remote_value(std::string_view value, std::size_t max_chars) {
    // Only the two ends of a long value are looked at: the card is made every frame, and a value of a
    // megabyte must cost no more than a short one. Each end is long enough for its characters
    // (at most 4 bytes each before escaping).
    const std::size_t end_bytes = 4 * max_chars;
    const auto shown = [](std::string_view part) { return decode_utf8(escape_control_characters(part)); };
    std::u32string head;
    std::u32string tail;
    // With 64 characters end_bytes is 256, so a value of up to 512 bytes is decoded whole. Its
    // length is then counted after escaping, as the page shows it.
    if (value.size() <= 2 * end_bytes) {
        head = shown(value);
        if (head.size() <= max_chars) return encode_utf8(head);
        tail = head;
    } else {
        head = shown(utf8_prefix(value, end_bytes));
        tail = shown(value.substr(utf8_char_start(value, value.size() - end_bytes)));
    }
    // The start gets two thirds of what the ellipsis leaves: for 64 characters, 63 * 2 / 3 = 42 at
    // the start and 21 at the end, 64 in all.
    const std::size_t head_chars = (max_chars - 1) * 2 / 3;
    const std::size_t tail_chars = max_chars - 1 - head_chars;
    return encode_utf8(std::u32string_view(head).substr(0, head_chars)) + "\u2026" +
           encode_utf8(std::u32string_view(tail).substr(tail.size() - tail_chars));
}

PairingCard compute_pairing_card(const RemoteManagementConfig& working, bool pairing_running,
                                 const std::optional<std::string>& pairing_message) {
    PairingCard card;
    // The token alone decides, as in shows_connection_card, so this line and the "Connection" card
    // agree.
    card.has_credentials = !working.board_token.empty();
    if (card.has_credentials) {
        card.status_lines = {"This display has remote-management credentials.",
                             "Board ID: " + shown_remote_value(working.board_id)};
    } else {
        card.status_lines = {"No Vuder Urezerera is paired with this display."};
    }
    card.button_text = pairing_running ? "CONTACTING SERVICE..." : "START PAIRING";
    card.button_enabled = !pairing_running && pairing_can_start(working.service_url);
    card.message = pairing_message;
    card.companion_line = "Vuder Urezerera: " + shown_remote_value(companion_address(working.service_url));
    return card;
}

bool shows_connection_card(const RemoteManagementConfig& working) { return !working.board_token.empty(); }

std::string last_applied_revision_line(const RemoteManagementConfig& working) {
    return "Last applied remote revision: " + std::to_string(working.applied_revision);
}

OneShotReceiver<PairingMessage> press_start_pairing(const AppConfig& working, std::string_view saved_service_url,
                                                    std::optional<std::string>& pairing_message,
                                                    RemoteTransport transport) {
    // Replaces the text of an earlier attempt, so an old pairing code is not shown while the new
    // request runs.
    pairing_message = std::string(pairing_requested_message);
    return start_pairing(working, saved_service_url, std::move(transport));
}

bool take_pairing_answer(OneShotPoll<PairingMessage> poll, RemoteManagementConfig& working,
                         std::optional<std::string>& pairing_message) {
    // Waiting and closed return here, so the message is read below only when the poll holds one.
    switch (poll.status) {
        case OneShotStatus::waiting: return false;
        case OneShotStatus::closed: pairing_message = std::string(pairing_interrupted_message); return true;
        case OneShotStatus::message: break;
    }
    PairingMessage& answer = *poll.message;
    if (!answer) {
        pairing_message = "Pairing failed: " + shown_remote_value(answer.error(), pairing_failure_shown_chars);
        return true;
    }
    // Reached only with a result, so the connection's fields change together or not at all.
    working.enabled = true;
    working.board_id = std::move(answer->board_id);
    working.board_token = std::move(answer->board_token);
    // A revision applied from an earlier connection says nothing about this one; with 0 the next
    // exchange reports nothing applied.
    working.applied_revision = 0;
    pairing_message = "PAIRING CODE: " + answer->pairing_code + "\nOpen " +
                      shown_remote_value(companion_address(working.service_url)) +
                      " on the owner's phone. Select Save & Apply on this display after the owner pairs. This "
                      "code expires at " +
                      answer->expires_at + ".";
    return true;
}

// Clearing the token also hides the "Connection" card and brings back the unpaired status line.
void remove_remote_connection(RemoteManagementConfig& working, std::optional<std::string>& pairing_message) {
    working.enabled = false;
    working.board_id.clear();
    working.board_token.clear();
    working.applied_revision = 0;
    pairing_message = std::string(remote_connection_removed_message);
}

}  // namespace merovan
