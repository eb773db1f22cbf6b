#pragma once
// The built-in live-stream presets: their addresses and ids, the address and kind each preset
// stands for, and recognising a preset in an address. Plain values only; the configuration applies
// a preset to its own record. Tests never contact any of these hosts.

#include <cstdint>
#include <optional>
#include <string_view>

namespace merovan {

/// Which built-in stream the live-stream card shows; `custom` is the owner's own address.
enum class WebEmbedPreset : std::uint8_t { live_770, kotel, custom };

/// How the card reaches the stream: a web page, or an HLS stream looked up at StreamVu.
enum class WebEmbedKind : std::uint8_t { iframe, streamvu_direct_hls };

namespace product {

// Live-stream constants. Neither preset address contains the legacy Kotel id.
/// The 770 stream's id at the StreamVu viewer service (a lower-case UUID).
inline constexpr std::string_view live_770_stream_id = "7f3c2a10-5b6e-4d8f-9a21-0c4e6b8d2f73";
/// StreamVu viewer service; lookups at "/links/<id>.json" and "/players/<id>.json".
inline constexpr std::string_view streamvu_viewer_base = "https://v.streamvu.example";
/// Player page of the 770 stream (71 characters).
inline constexpr std::string_view live_770_player_page =
    "https://v.streamvu.example/player/?7f3c2a10-5b6e-4d8f-9a21-0c4e6b8d2f73";
/// Player page of the Kotel camera (53 characters; customer and movie ids as ";" parameters).
inline constexpr std::string_view kotel_player_page = "https://kotelv.example/player;c=4821;m=kotel-main-cam";
/// Host and path of the Kotel player (21 characters).
inline constexpr std::string_view kotel_player_marker = "kotelv.example/player";
/// The Kotel camera's playlist path on its streaming host (29 characters).
inline constexpr std::string_view kotel_playlist_marker = "/kotel/wall-cam/playlist.m3u8";
/// Direct HLS address of the Kotel camera (60 characters).
inline constexpr std::string_view kotel_hls_address = "https://hls.kotelv.example/4821/kotel/wall-cam/playlist.m3u8";
/// Id of the old Kotel stream page on an outside video service (11 lower-case letters and digits).
inline constexpr std::string_view legacy_kotel_stream_id = "kw9ta3lm2qx";
/// YouTube's main and short-link hosts, each followed by "/".
inline constexpr std::string_view youtube_marker = "youtube.com/";
inline constexpr std::string_view youtube_short_marker = "youtu.be/";

static_assert(live_770_stream_id.size() == 36);
static_assert(live_770_player_page.size() == 71);
static_assert(kotel_player_page.size() == 53);
static_assert(kotel_player_marker.size() == 21);
static_assert(kotel_playlist_marker.size() == 29);
static_assert(kotel_hls_address.size() == 60);
static_assert(legacy_kotel_stream_id.size() == 11);
static_assert(live_770_player_page.find(legacy_kotel_stream_id) == std::string_view::npos);
static_assert(kotel_player_page.find(legacy_kotel_stream_id) == std::string_view::npos);

}  // namespace product

/// The address and kind a preset stands for.
struct PresetStream {
    std::string_view url;
    WebEmbedKind kind;
};

/// The stream of live_770 or kotel; nothing for custom.
std::optional<PresetStream> preset_stream(WebEmbedPreset preset);

/// True when the address (trimmed, ASCII lower-cased) contains the old Kotel stream page's id.
bool is_legacy_kotel_url(std::string_view address);

/// The preset an address belongs to: live_770 for the 770 stream id, kotel for the legacy id, the Kotel
/// player or the Kotel playlist path, custom for anything else.
WebEmbedPreset detect_stream_preset(std::string_view address);

}  // namespace merovan
