#pragma once
// Values Merovan's makers chose once: the product's own service origin, its version, the payment
// providers' public web domains and the built-in live-stream constants. Every subsystem takes these
// from here; nothing else spells them. Tests never contact any of these hosts.

#include <string_view>

namespace merovan::product {

/// Program version, sent to services and written into campaign links.
inline constexpr std::string_view version = "0.7.2";

/// The maker's service origin (HTTPS, no path, no trailing "/"): default remote-management service,
/// default payment gateway, and the contact inside the default weather User-Agent.
inline constexpr std::string_view service_origin = "https://merovan.example";

/// Default HTTP User-Agent of the weather requests: "Merovan/0.7.2 (+" + service origin + ")".
inline constexpr std::string_view default_weather_user_agent = "Merovan/0.7.2 (+https://merovan.example)";

/// User-Agent that earlier releases shipped without any contact; migration replaces it.
inline constexpr std::string_view outdated_weather_user_agent = "Merovan/0.1 (set contact in config.toml)";

/// Default Zelle account label (a telephone number in the 3-3-4 form).
inline constexpr std::string_view default_zelle_label = "555-555-0100";

// Payment providers' public web domains (the host of a payment link must be one of these or a subdomain).
inline constexpr std::string_view cash_app_domain = "cash.app";
inline constexpr std::string_view venmo_domain = "venmo.com";
inline constexpr std::string_view paypal_domain = "paypal.com";
inline constexpr std::string_view paypal_short_domain = "paypal.me";
/// Cash App's web address for a Cashtag: this prefix followed by "$" and the tag.
inline constexpr std::string_view cash_app_cashtag_prefix = "https://cash.app/";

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

}  // namespace merovan::product
