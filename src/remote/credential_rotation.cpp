/*
 * Asks the service for a new credential and delivers either that or a failure text over a one-shot
 * channel. spawn_credential_rotation prepares address and token on the caller's side; the worker
 * then sends, parses and checks in that order. Each step that fails sends its text and returns, so
 * one message goes out on each path.
 */
#include "remote/credential_rotation.hpp"

#include "remote/remote_replies.hpp"
#include "remote/service_values.hpp"

#include <utility>

namespace merovan {

std::expected<void, std::string> check_rotated_credential(std::string_view token) {
    const std::optional<ValueFault> fault = find_credential_fault(token);
    if (!fault) return {};
    std::string text(invalid_rotated_credential_text);
    // A token of 39 bytes gets the bare text, one of 4097 the text with the fault in brackets.
    if (*fault != ValueFault::too_short) text += " (" + value_fault_text(credential_rule, *fault) + ")";
    return std::unexpected(std::move(text));
}

OneShotReceiver<CommandWorkerMessage> spawn_credential_rotation(AppConfig config, std::string command_id,
                                                                RemoteTransport transport) {
    const std::string base = remote_base_address(config.remote_management.service_url);
    // The job owns its address, token and transport, because `config` is gone once this function
    // returns.
    return start_one_shot_job<CommandWorkerMessage>(
        [url = credential_rotation_url(base, command_id), token = std::move(config.remote_management.board_token),
         transport = std::move(transport)](OneShotSender<CommandWorkerMessage> sender) mutable {
            credential_rotation_worker(std::move(url), std::move(token), std::move(transport), std::move(sender));
        });
}

void credential_rotation_worker(std::string url, std::string board_token, RemoteTransport transport,
                                OneShotSender<CommandWorkerMessage> sender) {
    RemoteRequest http{true,
                       std::move(url),
                       {},
                       std::nullopt,
                       {bearer_authorization(board_token)},
                       transport.request_timeout,
                       max_remote_reply_bytes};
    auto reply = send_remote_request(http, transport, credential_rotation_texts);
    // Sending uses up the sender, so the worker must return right after it.
    if (!reply) return std::move(sender).send(std::unexpected(std::move(reply.error())));
    auto response = read_remote_reply<CredentialRotationResponse>(reply->body, credential_rotation_texts);
    if (!response) return std::move(sender).send(std::unexpected(std::move(response.error())));
    // Despite its name, `refused` holds a value when the token passed and the error when it did
    // not.
    if (auto refused = check_rotated_credential(response->board_token); !refused)
        return std::move(sender).send(std::unexpected(std::move(refused.error())));
    // Moved out only now, after the check has read it.
    std::move(sender).send(std::move(response->board_token));
}

}  // namespace merovan
