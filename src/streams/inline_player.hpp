#pragma once
// The inline player: the board's one record of the live stream inside a panel. The UI thread owns
// it and is the only thread that reads or changes it; each playback attempt runs on a detached
// worker (inline_stream_worker.hpp) that shares nothing with it but three channels.
//
//   state     started  running  retry deadline  left by
//   --------  -------  -------  --------------  ----------------------------------------------------
//   idle      no       no       none            a start call: at once
//   running   yes      yes      none            the channel closing (retry scheduled), a key change,
//                                               "Retry inline", or the card unseen for 2 s (idle)
//   waiting   yes      no       set             the next start call after the deadline, a key
//                                               change, "Retry inline"
//
// Failures back off 10, 20, 40, 80, 160 and then 300 s; a frame resets the count, so a stream that
// played and then ended waits 10 s. A running player whose card has not been drawn for 2 s is
// stopped (ffmpeg with it) and starts again when the card is drawn.

#include "common/bounded_channel.hpp"
#include "common/one_shot.hpp"
#include "render/painter.hpp"
#include "render/texture_uploader.hpp"
#include "streams/inline_stream_worker.hpp"
#include "streams/stream_services.hpp"

#include <chrono>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

namespace merovan {

using StreamClock = std::chrono::steady_clock;

/// A running player is stopped once its card has gone undrawn this long.
inline constexpr std::chrono::seconds inline_player_hidden_limit{2};

struct InlinePlayer {
    TextureHandle frame_texture;  // the newest frame on the GPU; id 0: none
    std::optional<BoundedReceiver<InlineStreamMsg>> ui_receiver;
    std::optional<BoundedSender<InlineStop>> stop_sender;
    std::string key;           // everything whose change restarts playback
    std::string texture_name;  // "native_inline_video_" + hash of the key
    std::optional<std::string> status;
    std::optional<std::string> last_error;
    std::optional<InlineFramesTooLarge> frames_too_large;  // this attempt's frames arrive too large; none shown since
    std::optional<StreamClock::time_point> retry_deadline;
    std::uint32_t attempts = 0;                         // failures since the last frame, saturating
    bool running = false;                               // an attempt's worker is active
    bool started = false;                               // an attempt has been made under this key
    std::optional<StreamClock::time_point> last_shown;  // a slot last drew the card
    std::optional<OneShotReceiver<std::expected<std::string, std::string>>> external_launch;  // "Open external"
};

/// "native_inline_video_" + the key's SipHash-1-3 (zero key, the UTF-8 bytes then 0xFF) in lower-case hex.
std::string inline_texture_name(std::string_view key);

/// The wait after a failure when `failures_before` failures preceded it: 10 x 2^min(n, 5) s, at most 300 s.
std::chrono::seconds stream_retry_delay(std::uint32_t failures_before);

/// A different key stops the attempt and starts the player over under the new key; the same key does nothing.
void set_inline_player_key(InlinePlayer& player, std::string_view key, TextureUploader& textures);

/// Starts an attempt unless one runs or a back-off is pending (`force`: at once, counts reset).
/// Returns the last error for the caller to show, if any. The muted setting is part of the key
/// only: the inline picture never has sound.
std::optional<std::string> start_inline_stream(InlinePlayer& player, std::string_view address, bool streamvu,
                                               const InlineVideoParams& params, bool force, StreamClock::time_point now,
                                               const StreamServices& services, TextureUploader& textures);

/// Takes what the worker sent: uploads the newest frame, keeps status and error, and schedules a
/// retry when the attempt ended. Frames that arrive too large to show replace the status (the
/// attempt is no longer resolving) with the note, until a frame is shown or a new attempt starts.
/// Also takes the answer of "Open external".
void poll_inline_stream(InlinePlayer& player, StreamClock::time_point now, TextureUploader& textures);

/// Ends the attempt and frees the frame texture; started, attempts, status and last error stay.
void stop_inline_stream(InlinePlayer& player, TextureUploader& textures);

/// Ends the attempt (keeping the last frame on screen) and sets the next automatic start.
void schedule_stream_retry(InlinePlayer& player, std::string error, StreamClock::time_point now);

/// After each frame's slot pass, which reports whether a slot drew the live-stream card: a running
/// player whose card no slot has drawn for 2 s is stopped (ffmpeg with it), so nothing decodes a
/// stream nobody sees; once the card is drawn again, its next start call begins a fresh attempt.
void update_inline_player_visibility(InlinePlayer& player, bool live_stream_drawn, StreamClock::time_point now,
                                     TextureUploader& textures);

/// When the card wants the next repaint: the repaint interval while running, the time left until
/// the retry (at most 1 s, 0 once passed) while waiting, none otherwise.
std::optional<std::chrono::milliseconds> inline_repaint_after(const InlinePlayer& player,
                                                              const InlineVideoParams& params,
                                                              StreamClock::time_point now);

/// Paints the frame letterboxed in `area` on opaque black; false (nothing painted) without a frame.
bool paint_inline_frame(Painter& painter, const Rect& area, const TextureHandle& frame_texture);

}  // namespace merovan
