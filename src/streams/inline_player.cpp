/*
 * Runs the live stream's playback attempts from the UI thread's side. Starting an attempt creates
 * a message channel and a stop channel and hands their far ends to a detached worker; polling
 * drains the messages into the player and turns a closed channel into a timed retry. Stopping,
 * retrying and hiding all work by dropping the player's channel ends, so the thread is never
 * joined. The running and started flags, together with the retry deadline, decide what the next
 * start call does.
 */
#include "streams/inline_player.hpp"

#include "common/log.hpp"
#include "text/text_digest.hpp"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <system_error>
#include <thread>
#include <type_traits>

namespace merovan {
namespace {

constexpr std::string_view log_target = "merovan::ui";

}  // namespace

std::string inline_texture_name(std::string_view key) {
    // SipHash-1-3 with a zero key over the key's bytes and 0xFF: the text digest.
    char hex[17];
    // A 64-bit value needs at most 16 hex digits, which with the terminating zero fills the buffer
    // exactly. There is no zero padding, so small digests give shorter names.
    std::snprintf(hex, sizeof hex, "%llx", static_cast<unsigned long long>(text_digest(key)));
    return "native_inline_video_" + std::string(hex);
}

std::chrono::seconds stream_retry_delay(std::uint32_t failures_before) {
    // The cap keeps the shift in range however large the count grows. Four earlier failures give
    // 10 << 4 = 160 s; five or more give 320 s, which the next line cuts to 300 s.
    const auto doublings = std::min<std::uint32_t>(failures_before, 5);
    return std::min(std::chrono::seconds{10LL << doublings}, std::chrono::seconds{300});
}

void set_inline_player_key(InlinePlayer& player, std::string_view key, TextureUploader& textures) {
    // Calling this repeatedly with an unchanged key leaves playback and any pending retry alone.
    if (player.key == key) return;
    // Stopping comes first, while the texture and channels still belong to the old key. It leaves
    // started, attempts, status and last error as they were, so those are cleared below.
    stop_inline_stream(player, textures);
    player.key = std::string(key);
    player.started = false;
    player.texture_name = inline_texture_name(key);
    player.status.reset();
    player.last_error.reset();
    player.frames_too_large.reset();
    player.retry_deadline.reset();
    player.attempts = 0;
}

std::optional<std::string> start_inline_stream(InlinePlayer& player, std::string_view address, bool streamvu,
                                               const InlineVideoParams& params, bool force, StreamClock::time_point now,
                                               const StreamServices& services, TextureUploader& textures) {
    if (!force && player.running) return std::nullopt;
    if (!force && player.started) {
        // Started but not running means a back-off: until the deadline the caller gets the last
        // error back. With no deadline set there is no automatic start at all, so code that stops
        // a player must also clear started if it is to play again. Once the deadline passes,
        // attempts is kept, so another failure waits longer.
        if (!player.retry_deadline || now < *player.retry_deadline) return player.last_error;
        player.started = false;
        player.retry_deadline.reset();
    }
    if (force) {
        // Drops the old channel ends, so nothing a previous worker still sends can reach the new
        // attempt.
        stop_inline_stream(player, textures);
        player.started = false;
        player.attempts = 0;
    }
    player.started = true;

    auto [ui_sender, ui_receiver] = make_bounded_channel<InlineStreamMsg>(params.queue);
    // One slot is enough, as a single stop message ends the worker.
    auto [stop_sender, stop_receiver] = make_bounded_channel<InlineStop>(1);
    try {
        std::thread(inline_stream_worker, std::move(ui_sender), std::move(stop_receiver), std::string(address), params,
                    streamvu, services)
            .detach();
    } catch (const std::system_error&) {
        // No worker: its channel ends are gone, so the next poll sees the channel closed and
        // schedules a retry like any other failed attempt.
    }
    player.ui_receiver.emplace(std::move(ui_receiver));
    player.stop_sender.emplace(std::move(stop_sender));
    player.running = true;
    player.last_error.reset();
    player.frames_too_large.reset();
    player.retry_deadline.reset();
    player.status = "Inline stream: resolving\u2026";
    return std::nullopt;
}

void poll_inline_stream(InlinePlayer& player, StreamClock::time_point now, TextureUploader& textures) {
    if (player.external_launch) {
        auto answer = player.external_launch->try_receive();
        // Cleared on an answer and also when the job ended without one, so that a new external
        // launch becomes possible. The answer was already taken out and stays valid.
        if (answer.status != OneShotStatus::waiting) player.external_launch.reset();
        if (answer.message) {
            // The outer optional says whether a message came; the expected inside it says whether
            // the launch worked. A failure leaves the status text untouched.
            if (*answer.message) {
                player.status = **answer.message;
                player.last_error.reset();
            } else {
                player.last_error = answer.message->error();
            }
        }
    }
    if (!player.ui_receiver) return;

    // Only the last frame queued since the previous poll is kept, so a slow UI uploads one texture
    // per poll rather than one per frame.
    std::optional<ColorImage> newest;
    bool closed = false;
    for (;;) {
        auto received = player.ui_receiver->try_receive();
        if (received.status == ChannelStatus::empty) break;
        if (received.status == ChannelStatus::closed) {
            closed = true;
            break;
        }
        std::visit(
            [&](auto&& message) {
                using Message = std::decay_t<decltype(message)>;
                if constexpr (std::is_same_v<Message, ColorImage>)
                    newest = std::move(message);
                else if constexpr (std::is_same_v<Message, InlineStatus>)
                    player.status = std::move(message.text);
                else if constexpr (std::is_same_v<Message, InlineFramesTooLarge>) {
                    player.frames_too_large = message;
                    player.status.reset();  // past "resolving": frames arrive
                } else
                    player.last_error = std::move(message.text);
            },
            std::move(*received.message));
    }
    // A shown frame proves the stream works: the error and the note go, and the count returns to
    // 0, so the next failure waits 10 s again.
    if (newest) {
        const RgbaPixels pixels{newest->width, newest->height, newest->rgba};
        player.frame_texture = textures.upload(player.texture_name, player.frame_texture, pixels);
        player.last_error.reset();
        player.frames_too_large.reset();
        player.retry_deadline.reset();
        player.attempts = 0;
    }
    // Handled after the upload, so a final frame that arrived with the end of the stream still
    // reaches the screen.
    if (closed) schedule_stream_retry(player, player.last_error.value_or("Inline stream ended"), now);
}

void stop_inline_stream(InlinePlayer& player, TextureUploader& textures) {
    if (player.stop_sender) {
        // try_send does not hold up the UI thread. Dropping the sender on the next line closes the
        // channel, which the worker also takes as a stop.
        player.stop_sender->try_send(InlineStop{});
        player.stop_sender.reset();
    }
    player.ui_receiver.reset();
    player.running = false;
    // Id 0 means no texture is held, which makes stopping an idle player harmless.
    if (player.frame_texture.id != 0) textures.release(player.frame_texture);
    player.frame_texture = {};
    player.retry_deadline.reset();
}

void schedule_stream_retry(InlinePlayer& player, std::string error, StreamClock::time_point now) {
    player.running = false;
    // Dropped without a signal: the worker reads the closed stop channel as a stop.
    player.ui_receiver.reset();
    player.stop_sender.reset();
    // The delay depends on the failures before this one: the first sees 0 and waits 10 s, the
    // second sees 1 and waits 20 s.
    const std::uint32_t before = player.attempts;
    // Saturates, because wrapping to 0 would bring the delay back down to 10 s.
    if (player.attempts < std::numeric_limits<std::uint32_t>::max()) ++player.attempts;
    const auto delay = stream_retry_delay(before);
    log::warn(log_target, "inline video unavailable; retry scheduled retry_seconds=" + std::to_string(delay.count()) +
                              " error=" + error);
    player.retry_deadline = now + delay;
    player.status = "Inline stream: reconnecting in " + std::to_string(delay.count()) + "s";
    player.last_error = std::move(error);
}

void update_inline_player_visibility(InlinePlayer& player, bool live_stream_drawn, StreamClock::time_point now,
                                     TextureUploader& textures) {
    // Recorded even when nothing runs, so an attempt started later is measured from the latest
    // drawing of the card.
    if (live_stream_drawn) player.last_shown = now;
    if (!player.running) return;
    // Drawn 1.9 s ago keeps the player running, 2 s ago stops it. A running player whose card was
    // never drawn has no time here and is stopped at once.
    if (player.last_shown && now - *player.last_shown < inline_player_hidden_limit) return;
    stop_inline_stream(player, textures);
    player.started = false;  // drawn again, the card's start call begins a fresh attempt
}

std::optional<std::chrono::milliseconds> inline_repaint_after(const InlinePlayer& player,
                                                              const InlineVideoParams& params,
                                                              StreamClock::time_point now) {
    if (player.running) return std::chrono::milliseconds{params.repaint_ms};
    if (!player.retry_deadline) return std::nullopt;
    // Rounded up so that the repaint does not come just before the deadline, when a start call
    // would still be refused: 0.4 ms left becomes 1 ms. A passed deadline gives a negative value,
    // which the clamp raises to 0.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(*player.retry_deadline - now);
    return std::clamp(left, std::chrono::milliseconds{0}, std::chrono::milliseconds{1000});
}

bool paint_inline_frame(Painter& painter, const Rect& area, const TextureHandle& frame_texture) {
    if (frame_texture.id == 0) return false;
    painter.fill_rect(area, opaque(0, 0, 0));
    // Guards the divisions below; a texture without a size leaves just the black area, which still
    // counts as painted.
    if (frame_texture.width > 0 && frame_texture.height > 0) {
        const auto width = static_cast<float>(frame_texture.width);
        const auto height = static_cast<float>(frame_texture.height);
        // The smaller ratio lets the whole picture fit: 960 x 540 in a 480 x 480 area takes 0.5,
        // giving 480 x 270 with 105 of black above and below. The floor keeps the scale positive
        // when the area has collapsed.
        const float scale = std::max(std::min(area.width() / width, area.height() / height), 0.01F);
        const Vec2 size{width * scale, height * scale};
        const Vec2 top_left = area.centre() - size * 0.5F;
        painter.image(frame_texture, Rect{top_left, top_left + size}, opaque(255, 255, 255));
    }
    return true;
}

}  // namespace merovan
