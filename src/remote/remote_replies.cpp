/*
 * Reads a reply body into one of five record types; the type alone picks the size cap, at compile
 * time.
 */
#include "remote/remote_replies.hpp"

#include "json/json_reader.hpp"
#include "json/json_text_form.hpp"

#include <type_traits>

namespace merovan {

template <class Reply>
std::expected<Reply, std::string> read_reply_json(std::string_view body) {
    constexpr bool carries_config =
        std::is_same_v<Reply, RemoteConfigResponse> || std::is_same_v<Reply, V2SyncResponse>;
    auto reply = json_text::read_record<Reply>(body, carries_config ? max_config_reply_bytes : max_reply_bytes);
    if (!reply) return std::unexpected("Failed to read JSON: " + reply.error());
    return reply;
}

// The template's body is visible only in this source file, so a reply type not instantiated here
// would compile at its caller and then fail to link.
template std::expected<RemoteConfigResponse, std::string> read_reply_json(std::string_view);
template std::expected<V2SyncResponse, std::string> read_reply_json(std::string_view);
template std::expected<PairingResult, std::string> read_reply_json(std::string_view);
template std::expected<ScreenshotUploadResponse, std::string> read_reply_json(std::string_view);
template std::expected<CredentialRotationResponse, std::string> read_reply_json(std::string_view);

}  // namespace merovan
