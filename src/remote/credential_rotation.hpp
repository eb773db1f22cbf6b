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
// A credential of blanks or of bytes a header cannot carry as they are, or one too long for the
// service's header lines, would be saved and then sent for good by a board that no service knows any
// more: such a rotation fails, and the board keeps the credential it has.

#include "common/one_shot.hpp"
#include "config/app_config.hpp"
#include "remote/remote_protocol.hpp"

#include <expected>
#include <string>
#include <string_view>

namespace merovan {

inline constexpr std::string_view short_credential_text = "credential rotation returned an invalid token";
inline constexpr std::string_view long_credential_text =
    "credential rotation returned an invalid token (longer than 4096 bytes)";
inline constexpr std::string_view unprintable_credential_text =
    "credential rotation returned an invalid token (white space or a byte outside printable ASCII)";

/// Whether a rotated credential may replace the board's: 40 to 4096 bytes, each a printable ASCII
/// character other than space; otherwise the failure text of the table above.
std::expected<void, std::string> check_rotated_credential(std::string_view token);

/// Starts the rotation for command `command_id` with the service and token of `config` (a copy of
/// the live configuration); returns at once.
OneShotReceiver<CommandWorkerMessage> spawn_credential_rotation(AppConfig config, std::string command_id,
                                                                RemoteTransport transport = {});

/// The worker's body: one request, one message.
void credential_rotation_worker(std::string url, std::string board_token, RemoteTransport transport,
                                OneShotSender<CommandWorkerMessage> sender);

}  // namespace merovan
