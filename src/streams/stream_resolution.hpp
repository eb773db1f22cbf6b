#pragma once
// Turning the configured stream address into an address ffmpeg or a player can open: an HLS
// playlist as it is, a YouTube page through yt-dlp, the Kotel camera by its built-in address, a
// StreamVu player page through the viewer service's link and player lookups.
// Blocks for as long as yt-dlp or the lookups take: run it on a worker.
//
// An address that holds a control character, as configured or as yt-dlp or StreamVu answered, is
// refused: it becomes one argument of ffmpeg, yt-dlp or a player, which would see it cut at a NUL.

#include "process/child_process.hpp"
#include "streams/stream_services.hpp"

#include <expected>
#include <optional>
#include <string>
#include <string_view>

namespace merovan {

inline constexpr std::string_view control_character_address_text = "stream address holds a control character";

/// The playable address of `address`, or the English message why there is none. `streamvu` is set
/// when the configured kind is streamvu_direct_hls: only then are the StreamVu lookups tried.
std::expected<std::string, std::string> resolve_inline_stream(std::string_view address, bool streamvu,
                                                              const StreamServices& services);

/// The link id of a StreamVu player page: the query's part before the first "&", trimmed; none
/// when there is no query or the id is shorter than 32 bytes or has no "-".
std::optional<std::string> streamvu_link_id(std::string_view address);

/// What "yt-dlp -g" printed, read: on success the first line of its output (invalid UTF-8
/// replaced, a trailing CR removed, trimmed) that begins with "http://" or "https://"; otherwise
/// "yt-dlp error: " + its standard error (the same way, trimmed), or its exit status when that is
/// empty, or "yt-dlp returned no playable stream URL".
std::expected<std::string, std::string> read_yt_dlp_output(ExitStatus status, std::string_view standard_output,
                                                           std::string_view standard_error);

/// The StreamVu player lookup's reply record.
struct StreamVuPlayer {
    std::string usetoken;
    std::string streamserver;
    std::string pathstream;
    std::optional<std::string> svucdnadomain;
};

/// The `playeruuid` of a link lookup's reply (a JSON object; other members ignored), or the
/// reader's error.
std::expected<std::string, std::string> read_streamvu_link_reply(std::string_view body);

/// The record of a player lookup's reply (a JSON object; other members ignored), or the reader's
/// error.
std::expected<StreamVuPlayer, std::string> read_streamvu_player_reply(std::string_view body);

/// The stream address a player record names: `pathstream` itself when it begins with "http" (any
/// case), else "https://" + `svucdnadomain` + "/" + `pathstream` without its leading "/"; or why
/// there is none (a tokenized stream, another stream server, no domain).
std::expected<std::string, std::string> streamvu_stream_address(const StreamVuPlayer& player);

}  // namespace merovan
