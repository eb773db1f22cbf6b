#pragma once
// The records the remote service replies with, and how a reply body is read.
//
// A body holds exactly one JSON value (json_reader.hpp). A record is an object whose members are
// matched by exact name (unknown members skipped whatever they hold, a member given twice refused:
// "duplicate field `x`", a member left out refused unless the field says otherwise: "missing field
// `x`"), or an array of its fields' values in declaration order (a missing element refused unless the
// field has a default: "invalid length N, expected struct R with M elements"; surplus elements refused:
// "invalid length N, expected fewer elements in array"). Any other value is "invalid type: ...,
// expected struct R". Integers must be JSON integers in range, strings JSON strings. A field of any
// JSON value keeps it as a generic value, where a member given twice keeps its last value.

#include "config/schema.hpp"

#include <nlohmann/json.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace merovan {

/// The reply of the legacy configuration poll.
struct RemoteConfigResponse {
    std::uint64_t revision = 0;
    nlohmann::json config;  // the whole configuration; any JSON value here, judged when it is decoded
};

/// A configuration sent by the device sync.
struct V2RemoteConfig {
    std::uint64_t revision = 0;
    nlohmann::json value;  // the whole configuration; null passes here and is refused when decoded
};

/// The commands the board carries out, by the name the service sends; every other name is `unknown`.
/// A value added here fails the build until its name is added below and the board's dispatch has a
/// case for it (the dispatch is a switch without default, and warnings are errors).
enum class RemoteCommandKind : std::uint8_t {
    capture_screenshot,
    rotate_credentials,
    restart_app,
    refresh_data,
    reload_display,
    enter_test_mode,
    exit_test_mode,
    unknown,  // any other name, refused with "Unknown command rejected"
};

/// The name each known command is sent under, in RemoteCommandKind order.
inline constexpr std::array<std::string_view, 7> remote_command_names{
    "capture_screenshot", "rotate_credentials", "restart_app",    "refresh_data",
    "reload_display",     "enter_test_mode",    "exit_test_mode",
};
static_assert(remote_command_names.size() == static_cast<std::size_t>(RemoteCommandKind::unknown));

/// The command a name names, compared byte for byte: letter case counts and nothing is trimmed, so
/// "Refresh_Data" and "refresh_data " are `unknown`.
constexpr RemoteCommandKind read_command_kind(std::string_view name) {
    for (std::size_t i = 0; i < remote_command_names.size(); ++i)
        if (remote_command_names[i] == name) return static_cast<RemoteCommandKind>(i);
    return RemoteCommandKind::unknown;
}

/// One command from the service.
struct RemoteCommand {
    std::string id;
    std::string command;  // the name as sent; `kind()` reads it

    /// Which command this is.
    constexpr RemoteCommandKind kind() const { return read_command_kind(command); }

    bool operator==(const RemoteCommand&) const = default;
};

/// The reply of the device sync.
struct V2SyncResponse {
    std::optional<V2RemoteConfig> config;  // a member left out is null; the array form must hold it
    std::vector<RemoteCommand> commands;   // left out: none; null is refused
};

/// The reply of the pairing start.
struct PairingResult {
    std::string board_id;     // also accepted as "device_id"
    std::string board_token;  // also accepted as "device_token"
    std::string pairing_code;
    std::string expires_at;  // shown to the owner as received

    bool operator==(const PairingResult&) const = default;
};

/// The reply of the screenshot upload.
struct ScreenshotUploadResponse {
    std::string id;
};

/// The reply of the credential rotation.
struct CredentialRotationResponse {
    std::string board_token;
};

template <>
struct RecordSchema<RemoteConfigResponse> {
    static constexpr std::string_view type_name = "RemoteConfigResponse";
    static constexpr auto fields = std::make_tuple(field("revision", &RemoteConfigResponse::revision),
                                                   field("config", &RemoteConfigResponse::config));
    static constexpr bool keys_required = true;
};

template <>
struct RecordSchema<V2RemoteConfig> {
    static constexpr std::string_view type_name = "V2RemoteConfig";
    static constexpr auto fields =
        std::make_tuple(field("revision", &V2RemoteConfig::revision), field("value", &V2RemoteConfig::value));
    static constexpr bool keys_required = true;
};

template <>
struct RecordSchema<RemoteCommand> {
    static constexpr std::string_view type_name = "RemoteCommand";
    static constexpr auto fields =
        std::make_tuple(field("id", &RemoteCommand::id), field("command", &RemoteCommand::command));
    static constexpr bool keys_required = true;
};

template <>
struct RecordSchema<V2SyncResponse> {
    static constexpr std::string_view type_name = "V2SyncResponse";
    static constexpr auto fields =
        std::make_tuple(field("config", &V2SyncResponse::config).when_missing(Presence::optional_key),
                        field("commands", &V2SyncResponse::commands).when_missing(Presence::defaulted));
    static constexpr bool keys_required = true;
};

template <>
struct RecordSchema<PairingResult> {
    static constexpr std::string_view type_name = "PairingResult";
    static constexpr auto fields = std::make_tuple(
        field("board_id", &PairingResult::board_id).also_named("device_id"),
        field("board_token", &PairingResult::board_token).also_named("device_token"),
        field("pairing_code", &PairingResult::pairing_code), field("expires_at", &PairingResult::expires_at));
    static constexpr bool keys_required = true;
};

template <>
struct RecordSchema<ScreenshotUploadResponse> {
    static constexpr std::string_view type_name = "ScreenshotUploadResponse";
    static constexpr auto fields = std::make_tuple(field("id", &ScreenshotUploadResponse::id));
    static constexpr bool keys_required = true;
};

template <>
struct RecordSchema<CredentialRotationResponse> {
    static constexpr std::string_view type_name = "CredentialRotationResponse";
    static constexpr auto fields = std::make_tuple(field("board_token", &CredentialRotationResponse::board_token));
    static constexpr bool keys_required = true;
};

/// Reads a reply body into one of the reply records above; a body over the reply's cap (64 MiB for
/// the two that carry a configuration, 4 MiB for the others) is refused unread. Fails with
/// "Failed to read JSON: " and the reader's message, which ends with the line and column.
template <class Reply>
std::expected<Reply, std::string> read_reply_json(std::string_view body);

}  // namespace merovan
