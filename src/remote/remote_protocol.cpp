/*
 * Builds the addresses, headers and JSON bodies of the remote exchanges, sends them, and reads the
 * replies. A caller takes its base from remote_base_address, adds a path with one of the address
 * functions, and passes the request to send_remote_request and the reply body to
 * read_remote_reply. Both return errors as text that begins with the caller's ExchangeTexts, so
 * one code path serves exchanges with different wording. Nothing is kept between calls.
 */
#include "remote/remote_protocol.hpp"

#include "common/version.hpp"
#include "common/white_space.hpp"
#include "remote/remote_replies.hpp"

#include <utility>

namespace merovan {

// Sets just the version; the other fields keep the defaults of SyncHealth.
SyncHealth current_sync_health() {
    SyncHealth health;
    health.app_version = std::string(product::version);
    return health;
}

// The JSON library makes an object of a braced list when each entry is a pair that starts with a
// string; an entry of another shape would turn the whole into an array.
nlohmann::json request_json(const CommandResult& result) {
    return {{"id", result.id}, {"success", result.success}, {"result", result.result}};
}

nlohmann::json request_json(const SyncHealth& health) {
    return {{"app_version", health.app_version},
            {"platform", health.platform},
            {"uptime_seconds", health.uptime_seconds},
            {"last_error", health.last_error}};
}

nlohmann::json request_json(const V2SyncRequest& request) {
    // Made an array explicitly: a default JSON value is null, and without results the request
    // would carry null instead of [].
    nlohmann::json results = nlohmann::json::array();
    for (const auto& result : request.command_results) results.push_back(request_json(result));
    // Each key is written even when it has no value: without a rejection, rejected_revision is
    // null and the reason is sent as it stands in the request.
    return {{"applied_revision", request.applied_revision},
            {"bootstrap_config", request.bootstrap_config},
            {"health", request_json(request.health)},
            {"command_results", std::move(results)},
            {"rejected_revision",
             request.rejected_revision ? nlohmann::json(*request.rejected_revision) : nlohmann::json(nullptr)},
            {"rejection_reason", request.rejection_reason}};
}

nlohmann::json request_json(const PairingRequest& request) {
    return {{"board_id", request.board_id},
            {"display_name", request.display_name},
            {"app_version", request.app_version},
            {"platform", request.platform},
            {"config", request.config}};
}

// White space goes first, because a trailing space would hide the slashes from the loop: " host/ "
// becomes "host".
std::string remote_base_address(std::string_view service_url) {
    std::string_view base = trim(service_url);
    while (base.ends_with('/')) base.remove_suffix(1);
    return std::string(base);
}

// Expects a base without a trailing slash, as remote_base_address returns it, since the path
// brings its own. The revision tells the service what the board has applied.
std::string legacy_poll_url(std::string_view base, std::uint64_t applied_revision) {
    return std::string(base) + "/api/fleet/board/config?revision=" + std::to_string(applied_revision) +
           "&app_version=" + std::string(product::version) + "&platform=" + std::string(remote_platform_name);
}

std::string device_sync_url(std::string_view base) { return std::string(base) + "/api/v2/device/sync"; }

// Splits below 2, as start_exchange does, so pairing and the later exchanges use the same protocol
// for a given version.
std::string pairing_url(std::string_view base, std::uint8_t protocol_version) {
    return std::string(base) + (protocol_version < 2 ? "/api/fleet/pair/start" : "/api/v2/pair/start");
}

std::string screenshot_upload_url(std::string_view base, std::string_view command_id) {
    return std::string(base) + "/api/v2/device/screenshots?command_id=" + std::string(command_id);
}

std::string credential_rotation_url(std::string_view base, std::string_view command_id) {
    return std::string(base) + "/api/v2/device/credentials/rotate?command_id=" + std::string(command_id);
}

HttpHeader bearer_authorization(std::string_view token) { return {"Authorization", "Bearer " + std::string(token)}; }

std::expected<HttpResponse, std::string> send_remote_request(const RemoteRequest& request,
                                                             const RemoteTransport& transport,
                                                             const ExchangeTexts& texts) {
    HttpOptions options;
    // Both limits get the same value, so connecting uses up part of the total and does not add to
    // it.
    options.connect_timeout = request.timeout;
    options.total_timeout = request.timeout;
    options.max_body_bytes = request.max_reply_bytes;
    options.ca_file = transport.ca_file;
    // Keeps the authorization header and the body from being sent on to an address that a reply
    // names.
    options.follow_redirects = false;
    HttpClient client(std::move(options));
    // A GET leaves out the body and content type, which is why the legacy poll can pass them
    // empty.
    auto reply = request.post ? client.post(request.url, request.body, request.content_type, request.headers)
                              : client.get(request.url, request.headers);
    if (reply) return std::move(*reply);
    const HttpError& error = reply.error();
    // The reply had begun (a status below 400) when the clock ran out: its body could not be read.
    const bool body_timed_out = error.kind == HttpError::Kind::transport && error.timed_out && error.head_received;
    // A timeout before the reply's head, like other transport errors and HTTP error statuses, gets
    // the transport_failed wording.
    return std::unexpected(std::string(body_timed_out ? texts.reply_unreadable : texts.transport_failed) +
                           error.message());
}

// Defined here and not in a header, so other source files can link only to the instantiations
// listed below.
template <class Reply>
std::expected<Reply, std::string> read_remote_reply(std::string_view body, const ExchangeTexts& texts) {
    auto reply = read_reply_json<Reply>(body);
    if (!reply) return std::unexpected(std::string(texts.reply_unreadable) + reply.error());
    return reply;
}

// One line for each reply type; a new type needs its own here, or its callers fail to link.
template std::expected<RemoteConfigResponse, std::string> read_remote_reply(std::string_view, const ExchangeTexts&);
template std::expected<V2SyncResponse, std::string> read_remote_reply(std::string_view, const ExchangeTexts&);
template std::expected<PairingResult, std::string> read_remote_reply(std::string_view, const ExchangeTexts&);
template std::expected<ScreenshotUploadResponse, std::string> read_remote_reply(std::string_view, const ExchangeTexts&);
template std::expected<CredentialRotationResponse, std::string> read_remote_reply(std::string_view,
                                                                                  const ExchangeTexts&);

// Works on its own copy of the text and replaces matches from left to right without overlap: "aba"
// in "ababa" gives "***ba".
std::string mask_secret(std::string text, std::string_view secret) {
    // An empty secret is found at every position, so the loop would insert masks without end.
    if (secret.empty()) return text;
    constexpr std::string_view mask = "***";
    // The search resumes after the inserted mask, so a secret made of the mask's own character
    // still ends: "*" in "a*b" gives "a***b".
    for (std::size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at + mask.size()))
        text.replace(at, secret.size(), mask);
    return text;
}

}  // namespace merovan
