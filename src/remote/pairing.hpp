#pragma once
// Pairing: one request, off the UI thread, for a pairing code. The board sends its identity and the
// whole configuration being edited (unsaved edits included); the reply gives it an id, a credential
// and the code the owner types into the companion page.
//
//   protocol_version   address
//   0, 1               base + "/api/fleet/pair/start"
//   2 and above        base + "/api/v2/pair/start"
//
// The board's stored credential goes only to the service it belongs to: when the address being
// paired with has the same base address as the saved configuration's service, the request carries
// the stored token (as "Authorization: Bearer ..." when it is not empty, and inside `config`);
// paired with any other address it carries no Authorization header and an empty board_token in
// `config`.
//
//   failure                                                 message
//   -------------------------------------------------------  ----------------------------------------
//   no connection, 15 s time-out, status 400 or above,       "pairing request failed: " + the HTTP
//   an address the HTTP client cannot use                    client's text
//   a reply that is not a PairingResult                      "invalid pairing response: " +
//                                                            "Failed to read JSON: " + the reader's text
//   a PairingResult with a value the board cannot keep      "invalid pairing response: the service sent
//   (service_values.hpp: the credential 40..4096 bytes of    a " + the value's name + " this board cannot
//   printable ASCII without blanks, the board id 1..128      use (" + the fault in words + ")"; the
//   such bytes, the pairing code and expiry time 1..64       first of credential, board id, pairing
//   bytes of printable ASCII)                                code, expiry time that fails
//   the request record cannot be written as JSON             the writer's text alone
//
// The checks are those of every value of the board's connection from the service: a pairing answer
// is saved by SAVE & APPLY and then sent with every request, so a credential a header line cannot
// carry, or an id that makes every sync body larger than the service takes, would lock the board
// out; the code and the expiry time are shown on the Remote page.
//
// The worker logs the outcome on merovan::app: "paired with <service> as board <id>; ..." (the
// credential and the pairing code never), or one WARN "pairing with <service> failed: " + the
// failure's text (the stored credential masked, should the service quote it back).

#include "common/one_shot.hpp"
#include "config/app_config.hpp"
#include "remote/remote_protocol.hpp"
#include "remote/remote_replies.hpp"

#include <expected>
#include <string>
#include <string_view>

namespace merovan {

/// The start of the failure of an answer with a value the board cannot keep, named as the checks
/// name it ("credential", "board id"): "invalid pairing response: the service sent a <name> this
/// board cannot use".
std::string unusable_pairing_value_text(std::string_view name);

/// The one message of a pairing request: the service's reply (its credential checked), or why it failed.
using PairingMessage = std::expected<PairingResult, std::string>;

/// Starts the request for `config` (a copy of the configuration being edited) and returns at once.
/// `saved_service_url` is the service address of the saved configuration.
OneShotReceiver<PairingMessage> start_pairing(AppConfig config, std::string_view saved_service_url,
                                              RemoteTransport transport = {});

/// The worker's body: one request, one message.
void pairing_worker(std::string url, std::string board_token, PairingRequest request, RemoteTransport transport,
                    OneShotSender<PairingMessage> sender);

}  // namespace merovan
