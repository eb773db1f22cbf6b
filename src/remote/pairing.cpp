/*
 * Asks the service for a pairing code on a worker and sends back its checked answer or a failure
 * text. start_pairing settles on the caller's side what may be sent: it compares the base
 * addresses, drops the token if they differ and builds the request. pairing_worker then runs
 * request_pairing, logs the outcome and passes the result on.
 */
#include "remote/pairing.hpp"

#include "common/log.hpp"
#include "common/version.hpp"
#include "json/json_writer.hpp"
#include "remote/config_json_writer.hpp"
#include "remote/service_values.hpp"

#include <nlohmann/json.hpp>

#include <optional>
#include <utility>

namespace merovan {
namespace {

constexpr std::string_view log_target = "merovan::app";

// The first value of the answer the board cannot keep, in the order it would use them.
std::optional<std::string> find_answer_fault(const PairingResult& answer) {
    const std::pair<const ServiceValueRule*, const std::string*> values[] = {
        {&credential_rule, &answer.board_token},
        {&board_id_rule, &answer.board_id},
        {&pairing_code_rule, &answer.pairing_code},
        {&expiry_time_rule, &answer.expires_at},
    };
    // Stops at the first fault, so the order of the table decides which value the owner reads
    // about.
    for (const auto& [rule, value] : values) {
        if (const auto fault = find_value_fault(*rule, *value))
            return unusable_pairing_value_text(rule->name) + " (" + value_fault_text(*rule, *fault) + ")";
    }
    return std::nullopt;
}

// Takes the token by reference because pairing_worker still needs it afterwards to mask the log
// line.
PairingMessage request_pairing(std::string url, const std::string& board_token, PairingRequest request,
                               RemoteTransport transport) {
    // Written before anything is sent: a record that cannot become JSON ends the attempt without a
    // request.
    auto body = write_json_text(request_json(request));
    if (!body) return std::unexpected(std::move(body.error()));
    RemoteRequest http{true,
                       std::move(url),
                       std::move(*body),
                       "application/json",
                       {},
                       transport.request_timeout,
                       max_remote_reply_bytes};
    // start_pairing empties the token for a foreign service, and this test then leaves the header
    // out.
    if (!board_token.empty()) http.headers.push_back(bearer_authorization(board_token));
    auto reply = send_remote_request(http, transport, pairing_texts);
    if (!reply) return std::unexpected(std::move(reply.error()));
    auto result = read_remote_reply<PairingResult>(reply->body, pairing_texts);
    if (!result) return result;
    if (auto fault = find_answer_fault(*result)) return std::unexpected(std::move(*fault));
    return result;
}

// The service's address: the request's without its pairing path.
std::string_view service_address_of(std::string_view url) {
    // Protocols 1 and 2 stand for the two pairing paths. With an empty base pairing_url yields the
    // path alone, so "<base>/api/v2/pair/start" is cut to "<base>". The result is a view into
    // `url` and lives no longer than it.
    for (const std::uint8_t protocol : {std::uint8_t{1}, std::uint8_t{2}}) {
        const std::string path = pairing_url("", protocol);
        if (url.ends_with(path)) return url.substr(0, url.size() - path.size());
    }
    // With neither path at the end, the whole address is named.
    return url;
}

}  // namespace

std::string unusable_pairing_value_text(std::string_view name) {
    return "invalid pairing response: the service sent a " + std::string(name) + " this board cannot use";
}

OneShotReceiver<PairingMessage> start_pairing(AppConfig config, std::string_view saved_service_url,
                                              RemoteTransport transport) {
    const std::string base = remote_base_address(config.remote_management.service_url);
    // Must run before the configuration is written as JSON and before the job copies the token,
    // since both read this field. Both addresses go through remote_base_address, so two spellings
    // it reduces to the same base keep the token.
    if (base != remote_base_address(saved_service_url)) config.remote_management.board_token.clear();
    const RemoteManagementConfig& remote = config.remote_management;

    PairingRequest request;
    request.board_id = remote.board_id;
    request.display_name = remote.display_name;
    request.app_version = std::string(product::version);
    auto config_json = write_app_config_json(config);
    // A configuration that cannot be written does not stop the pairing here; null takes its place
    // in the request.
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
    // A copy, because the next line moves `url` away and a view into it would dangle.
    const std::string service(service_address_of(url));
    PairingMessage result = request_pairing(std::move(url), board_token, std::move(request), std::move(transport));
    if (result) {
        log::info(log_target, "paired with " + service + " as board " + result->board_id +
                                  "; the owner's SAVE & APPLY keeps it");
    } else {
        // A service that quotes the stored credential back must not put it into the log.
        log::warn(log_target, "pairing with " + service + " failed: " + mask_secret(result.error(), board_token));
    }
    // Last, as the move empties the result that the log lines read.
    std::move(sender).send(std::move(result));
}

}  // namespace merovan
