#pragma once
// What the board sends to the remote-management service and where: the request records, the
// endpoints, the requests themselves and the texts their failures begin with.
//
//   exchange                  method and address (base + ...)                       time-out  reply cap
//   ------------------------  ----------------------------------------------------  --------  ---------
//   legacy configuration poll GET  /api/fleet/board/config?revision=R&app_version=   15 s      64 MiB
//                                  0.7.2&platform=windows
//   device sync               POST /api/v2/device/sync                               15 s      64 MiB
//   pairing start             POST /api/fleet/pair/start (protocol 0, 1)             15 s      4 MiB
//                             POST /api/v2/pair/start    (protocol 2 and above)
//   screenshot upload         POST /api/v2/device/screenshots?command_id=ID          30 s      4 MiB
//   credential rotation       POST /api/v2/device/credentials/rotate?command_id=ID   15 s      4 MiB
//
// The base address is `service_url` trimmed of white space and then of every trailing "/". A
// command id goes into the query exactly as the service sent it. Requests follow no redirects
// (a 3xx reply is read as the reply) and a time-out bounds the whole exchange, connecting
// included. Request bodies are compact JSON whose objects list their members in byte order of
// their names at every depth.

#include "net/http_client.hpp"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace merovan {

/// The platform the board reports. The service knows the product's boards by this value, so it
/// stays the same on every platform the board is built for.
inline constexpr std::string_view remote_platform_name = "windows";

/// One handled remote command, reported back to the service.
struct CommandResult {
    std::string id;  // the id of the command it answers
    bool success = false;
    std::string result;  // the outcome text

    bool operator==(const CommandResult&) const = default;
};

/// The one message of a command's worker (screenshot upload, credential rotation): its success
/// text, or its failure text.
using CommandWorkerMessage = std::expected<std::string, std::string>;

/// The board's health, sent with every device sync (fixed values).
struct SyncHealth {
    std::string app_version;  // the program's version
    std::string platform{remote_platform_name};
    std::uint64_t uptime_seconds = 0;
    std::string last_error;
};

/// The body of a device sync.
struct V2SyncRequest {
    std::uint64_t applied_revision = 0;
    nlohmann::json bootstrap_config;  // the whole configuration in its JSON form; null when it has none
    SyncHealth health;
    std::vector<CommandResult> command_results;
    std::optional<std::uint64_t> rejected_revision;  // while a rejection is held
    std::string rejection_reason;                    // empty when none is held
};

/// The body of a pairing start.
struct PairingRequest {
    std::string board_id;
    std::string display_name;
    std::string app_version;
    std::string platform{remote_platform_name};
    nlohmann::json config;  // the whole configuration being paired, or null
};

/// A health record with the program's version.
SyncHealth current_sync_health();

/// The JSON value of each request record (members sorted by name, as every object keeps them).
nlohmann::json request_json(const CommandResult& result);
nlohmann::json request_json(const SyncHealth& health);
nlohmann::json request_json(const V2SyncRequest& request);
nlohmann::json request_json(const PairingRequest& request);

/// `service_url` with white space removed at both ends, then every trailing "/".
std::string remote_base_address(std::string_view service_url);

std::string legacy_poll_url(std::string_view base, std::uint64_t applied_revision);
std::string device_sync_url(std::string_view base);
/// The protocol-1 address below protocol 2, the protocol-2 address from 2 on.
std::string pairing_url(std::string_view base, std::uint8_t protocol_version);
std::string screenshot_upload_url(std::string_view base, std::string_view command_id);
std::string credential_rotation_url(std::string_view base, std::string_view command_id);

/// "Authorization: Bearer " + the token exactly as stored.
HttpHeader bearer_authorization(std::string_view token);

/// How the board reaches the service. The defaults are the board's; tests shorten the time-outs
/// and trust the certificate of their own loopback server.
struct RemoteTransport {
    std::chrono::milliseconds request_timeout{15'000};  // poll, sync, pairing, rotation
    std::chrono::milliseconds upload_timeout{30'000};   // screenshot upload
    std::optional<std::filesystem::path> ca_file;       // none: the system's trusted roots
};

/// Reply caps: a reply that carries a whole configuration, and every other reply.
inline constexpr std::size_t max_remote_config_reply_bytes = std::size_t{64} << 20;
inline constexpr std::size_t max_remote_reply_bytes = std::size_t{4} << 20;

/// The two texts a failed exchange begins with.
struct ExchangeTexts {
    std::string_view transport_failed;  // before a failure to get a usable reply
    std::string_view reply_unreadable;  // before a reply that cannot be read as its record
};

inline constexpr ExchangeTexts legacy_poll_texts{"remote configuration request failed: ", "invalid remote response: "};
inline constexpr ExchangeTexts device_sync_texts{"remote sync failed: ", "invalid remote sync response: "};
inline constexpr ExchangeTexts pairing_texts{"pairing request failed: ", "invalid pairing response: "};
inline constexpr ExchangeTexts screenshot_upload_texts{"screenshot upload failed: ",
                                                       "invalid screenshot upload response: "};
inline constexpr ExchangeTexts credential_rotation_texts{"credential rotation failed: ",
                                                         "invalid credential rotation response: "};

/// One request to the service.
struct RemoteRequest {
    bool post = false;
    std::string url;
    std::string body;                         // POST only
    std::optional<std::string> content_type;  // POST only; none sends no Content-Type
    std::vector<HttpHeader> headers;
    std::chrono::milliseconds timeout{15'000};
    std::size_t max_reply_bytes = max_remote_reply_bytes;
};

/// Sends the request and gives the reply (any status below 400), or the failure's text after the
/// exchange's prefix: the transport prefix for no reply, a refused request, the time-out or a
/// status of 400 or above; the reading prefix when the time-out struck while the body was read.
std::expected<HttpResponse, std::string> send_remote_request(const RemoteRequest& request,
                                                             const RemoteTransport& transport,
                                                             const ExchangeTexts& texts);

/// Reads a reply body as the record `Reply`, or the reading prefix + "Failed to read JSON: " +
/// the reader's message.
template <class Reply>
std::expected<Reply, std::string> read_remote_reply(std::string_view body, const ExchangeTexts& texts);

/// The text with every occurrence of `secret` replaced by "***" (nothing when the secret is
/// empty), for a line that may quote what the service sent back.
std::string mask_secret(std::string text, std::string_view secret);

}  // namespace merovan
