#pragma once
// The rotate_credentials command's worker: POST base + "/api/v2/device/credentials/rotate?command_id="
// + the id as the service sent it, with an empty body, no Content-Type and "Authorization: Bearer " +
// the stored token (even when it is empty), 15 s for the whole exchange.
//
//   outcome                                              message
//   ---------------------------------------------------  ---------------------------------------------
//   a new credential of at least 40 bytes                the credential itself, unchanged (success)
//   a new credential of fewer bytes                      "credential rotation returned an invalid token"
//   no connection, time-out, status 400 or above         "credential rotation failed: " + why
//   a reply that is not a CredentialRotationResponse     "invalid credential rotation response: " + why
//
// The success text is a secret: the caller saves it and reports its own text; it is never logged.

#include "common/one_shot.hpp"
#include "config/app_config.hpp"
#include "remote/remote_protocol.hpp"

#include <string>

namespace merovan {

/// Starts the rotation for command `command_id` with the service and token of `config` (a copy of
/// the live configuration); returns at once.
OneShotReceiver<CommandWorkerMessage> spawn_credential_rotation(AppConfig config, std::string command_id,
                                                                RemoteTransport transport = {});

/// The worker's body: one request, one message.
void credential_rotation_worker(std::string url, std::string board_token, RemoteTransport transport,
                                OneShotSender<CommandWorkerMessage> sender);

}  // namespace merovan
