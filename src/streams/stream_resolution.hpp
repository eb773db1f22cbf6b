#pragma once
// Turning the configured stream address into an address ffmpeg or a player can open: an HLS
// playlist as it is, a YouTube page through yt-dlp, the Kotel camera by its built-in address, a
// StreamVu player page through the viewer service's link and player lookups.
// Blocks for as long as yt-dlp or the lookups take: run it on a worker.

#include "streams/stream_services.hpp"

#include <expected>
#include <string>
#include <string_view>

namespace merovan {

/// The playable address of `address`, or the English message why there is none. `streamvu` is set
/// when the configured kind is streamvu_direct_hls: only then are the StreamVu lookups tried.
std::expected<std::string, std::string> resolve_inline_stream(std::string_view address, bool streamvu,
                                                              const StreamServices& services);

/// The link id of a StreamVu player page: the query's part before the first "&", trimmed; none
/// when there is no query or the id is shorter than 32 bytes or has no "-".
std::optional<std::string> streamvu_link_id(std::string_view address);

}  // namespace merovan
