#include "remote/pairing.hpp"

#include "common/version.hpp"
#include "json/json_writer.hpp"
#include "remote/config_json_writer.hpp"
#include "remote/remote_credential.hpp"

#include <nlohmann/json.hpp>

#include <utility>

namespace merovan {

OneShotReceiver<PairingMessage> start_pairing(AppConfig config, std::string_view saved_service_url,
                                              RemoteTransport transport) {
    const std::string base = remote_base_address(config.remote_management.service_url);
    if (base != remote_base_address(saved_service_url)) config.remote_management.board_token.clear();
    const RemoteManagementConfig& remote = config.remote_management;

    PairingRequest request;
    request.board_id = remote.board_id;
    request.display_name = remote.display_name;
    request.app_version = std::string(product::version);
    auto config_json = write_app_config_json(config);
    request.config = config_json ? std::move(*config_json) : nlohmann::json(nullptr);

    return start_one_shot_job<PairingMessage>(
        [url = pairing_url(base, remote.protocol_version), token = remote.board_token, request = std::move(request),
         transport = std::move(transport)](OneShotSender<PairingMessage> sender) mutable {
            pairing_worker(std::move(url), std::move(token), std::move(request), std::move(transport),
                           std::move(sender));
        });
}

void pairing_worker(std::string url, std::string board_token, PairingRequest request, RemoteTransport transport,
                    OneShotSender<PairingMessage> sender) {
    auto body = write_json_text(request_json(request));
    if (!body) return std::move(sender).send(std::unexpected(std::move(body.error())));
    RemoteRequest http{true,
                       std::move(url),
                       std::move(*body),
                       "application/json",
                       {},
                       transport.request_timeout,
                       max_remote_reply_bytes};
    if (!board_token.empty()) http.headers.push_back(bearer_authorization(board_token));
    auto reply = send_remote_request(http, transport, pairing_texts);
    if (!reply) return std::move(sender).send(std::unexpected(std::move(reply.error())));
    auto result = read_remote_reply<PairingResult>(reply->body, pairing_texts);
    if (result) {
        if (const auto fault = find_credential_fault(result->board_token)) {
            result = std::unexpected(std::string(unusable_pairing_credential_text) + " (" +
                                     std::string(credential_fault_text(*fault)) + ")");
        }
    }
    std::move(sender).send(std::move(result));
}

}  // namespace merovan
