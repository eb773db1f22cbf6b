#pragma once
// The rotate_credentials command's worker: POST base + "/api/v2/device/credentials/rotate?command_id="
// + the id as the service sent it, with an empty body, no Content-Type and "Authorization: Bearer " +
// the stored token (even when it is empty), 15 s for the whole exchange.
//
//   outcome                                              message
//   ---------------------------------------------------  ---------------------------------------------
//   a new credential of 40 to 4096 bytes, each a         the credential itself, unchanged (success)
//   printable ASCII character other than space
//   a new credential of fewer bytes                      "credential rotation returned an invalid token"
//   a new credential of more bytes                       "credential rotation returned an invalid token
//                                                        (longer than 4096 bytes)"
//   one holding white space, a control character or      "credential rotation returned an invalid token
//   a byte beyond ASCII                                  (white space or a byte outside printable ASCII)"
//   no connection, time-out, status 400 or above         "credential rotation failed: " + why
//   a reply that is not a CredentialRotationResponse     "invalid credential rotation response: " + why
//
// The success text is a secret: the caller saves it and reports its own text; it is never logged.
// The new credential passes the checks of every credential from the service (service_values.hpp,
// shared with a pairing answer): one that fails them fails the rotation, and the board keeps the
// credential it has.

#include "common/one_shot.hpp"
#include "config/app_config.hpp"
#include "remote/remote_protocol.hpp"

#include <expected>
#include <string>
#include <string_view>

namespace merovan {

/// The failure of a rotated credential the board cannot use; after it, but for a short one, the
/// fault in words (value_fault_text) in brackets.
inline constexpr std::string_view invalid_rotated_credential_text = "credential rotation returned an invalid token";

/// Whether a rotated credential may replace the board's (find_credential_fault finds nothing);
/// otherwise the failure text of the table above.
std::expected<void, std::string> check_rotated_credential(std::string_view token);

/// Starts the rotation for command `command_id` with the service and token of `config` (a copy of
/// the live configuration); returns at once.
OneShotReceiver<CommandWorkerMessage> spawn_credential_rotation(AppConfig config, std::string command_id,
                                                                RemoteTransport transport = {});

/// The worker's body: one request, one message.
void credential_rotation_worker(std::string url, std::string board_token, RemoteTransport transport,
                                OneShotSender<CommandWorkerMessage> sender);

}  // namespace merovan
