/*
 * Turns the stored stream settings into playback caps and into one string that identifies them.
 * The caps are computed first, because the key is built from the clamped values.
 */
#include "streams/inline_video_settings.hpp"

#include <algorithm>

namespace merovan {

InlineVideoParams compute_inline_video_params(const ExperimentalConfig& experimental) {
    InlineVideoParams params;
    params.fps = std::clamp<std::uint32_t>(experimental.native_inline_fps, 1, 30);
    params.max_width = std::clamp<std::uint32_t>(experimental.native_inline_max_width, 320, 1920);
    params.jpeg_quality = std::clamp<std::uint8_t>(experimental.native_inline_jpeg_quality, 2, 31);
    params.queue = std::clamp<std::size_t>(experimental.native_inline_queue, 1, 8);
    params.repaint_ms = std::clamp<std::uint64_t>(experimental.native_inline_repaint_ms, 16, 500);
    return params;
}

// Settings that clamp to the same cap give the same key: stored rates of 60 and 30 both become
// "fps:30", so switching between them does not restart playback.
std::string compute_inline_player_key(std::string_view trimmed_address, WebEmbedKind kind, bool muted,
                                      const InlineVideoParams& params) {
    std::string key(trimmed_address);
    // Every kind other than streamvu_direct_hls is written as iframe.
    key += kind == WebEmbedKind::streamvu_direct_hls ? "|streamvu_direct_hls" : "|iframe";
    key += muted ? "|muted" : "|unmuted";
    key += "|fps:" + std::to_string(params.fps);
    key += "|w:" + std::to_string(params.max_width);
    key += "|q:" + std::to_string(params.jpeg_quality);
    key += "|qsz:" + std::to_string(params.queue);
    key += "|rms:" + std::to_string(params.repaint_ms);
    return key;
}

}  // namespace merovan
