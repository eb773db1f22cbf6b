#include "remote/credential_rotation.hpp"

#include "remote/received_config.hpp"
#include "remote/remote_replies.hpp"

#include <algorithm>
#include <utility>

namespace merovan {

std::expected<void, std::string> check_rotated_credential(std::string_view token) {
    if (token.size() < min_remote_token_bytes) return std::unexpected(std::string(short_credential_text));
    if (token.size() > max_remote_token_bytes) return std::unexpected(std::string(long_credential_text));
    // Bytes 0x21..0x7E: no blank, no control character, nothing beyond ASCII.
    if (!std::ranges::all_of(token, [](char c) { return c > ' ' && c < '\x7F'; }))
        return std::unexpected(std::string(unprintable_credential_text));
    return {};
}

OneShotReceiver<CommandWorkerMessage> spawn_credential_rotation(AppConfig config, std::string command_id,
                                                                RemoteTransport transport) {
    const std::string base = remote_base_address(config.remote_management.service_url);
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
    if (!reply) return std::move(sender).send(std::unexpected(std::move(reply.error())));
    auto response = read_remote_reply<CredentialRotationResponse>(reply->body, credential_rotation_texts);
    if (!response) return std::move(sender).send(std::unexpected(std::move(response.error())));
    if (auto refused = check_rotated_credential(response->board_token); !refused)
        return std::move(sender).send(std::unexpected(std::move(refused.error())));
    std::move(sender).send(std::move(response->board_token));
}

}  // namespace merovan
