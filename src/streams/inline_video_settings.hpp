#pragma once
// The live-stream card's settings of one frame: the playback caps clamped from the configuration
// and the player key, whose every change restarts playback. The stored values are never changed.
//
//   parameter          configuration key             clamp
//   -----------------  ----------------------------  -------------------
//   frames per second  native_inline_fps             1..30 (0 gives 1)
//   maximum width      native_inline_max_width       320..1920
//   JPEG quality       native_inline_jpeg_quality    2..31
//   queue              native_inline_queue           1..8 (0 gives 1)
//   repaint interval   native_inline_repaint_ms      16..500 ms

#include "config/app_config.hpp"
#include "streams/inline_stream_worker.hpp"

#include <string>
#include <string_view>

namespace merovan {

/// The clamped playback caps.
InlineVideoParams compute_inline_video_params(const ExperimentalConfig& experimental);

/// address (trimmed) | kind | muted or unmuted | fps:N | w:N | q:N | qsz:N | rms:N
std::string compute_inline_player_key(std::string_view trimmed_address, WebEmbedKind kind, bool muted,
                                      const InlineVideoParams& params);

}  // namespace merovan
