#pragma once
// The live-stream card: the body of the web-embed panel. Every frame it turns the configuration into
// the player's key and caps, drives the player (inline_player.hpp) and paints its newest frame,
// letterboxed. Until a frame has arrived it shows, one below the other, in the panel's text colour:
//
//   Inline video is available on Ubuntu with ffmpeg (inside this panel).
//   [ Retry inline ] [ Open external ]
//   the player's status, when it has one
//   the note that frames arrive but are too large to show, while the player has it:
//     "Inline stream: frames arrive but are too large to show (W x H pixels, at most W' x H')."
//     "שידור פנימי: תמונות מגיעות אך גדולות מדי להצגה (W על H פיקסלים, לכל היותר W' על H')"
//   Open failed: the player's last error, when it has one (in #FF8080)
//
// With an empty address it shows only "Set an embed URL in Settings." and leaves the player alone.
// Whether a slot drew the card at all is the board's report to update_inline_player_visibility.
// Texts with Hebrew are shaped and set from the right. Painting goes through the Painter; clicks
// come in as a point.

#include "common/language.hpp"
#include "config/app_config.hpp"
#include "render/painter.hpp"
#include "render/texture_uploader.hpp"
#include "streams/inline_player.hpp"
#include "streams/stream_services.hpp"
#include "text/text_block.hpp"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace merovan {

/// What the card reads in one frame.
struct InlineVideoCardInput {
    const ExperimentalConfig& experimental;
    DisplayLanguage language;
    Colour text_colour;         // the panel's
    std::optional<Vec2> click;  // where a click landed in this frame, if one did
    StreamClock::time_point now;
};

/// Where the fallback's pieces go in the card.
struct InlineVideoFallbackLayout {
    Vec2 explanation;  // top-left of the explanation block
    Rect retry_button;
    Rect open_button;
    std::optional<Vec2> status;            // top-left of the status block, when there is one
    std::optional<Vec2> frames_too_large;  // top-left of the note that frames are too large, when shown
    std::optional<Vec2> error;             // top-left of the error block, when there is one
};

/// The laid-out texts of the card, kept while their text, language, width and fonts stay the same.
struct InlineVideoCardView {
    struct Block {
        std::string text;
        float width = -1.0F;
        TextStyle style;
        std::uint64_t font_generation = 0;  // of the measurer it was laid out with
        TextBlock block;
    };
    Block explanation;
    Block retry_label;
    Block open_label;
    Block status;
    Block frames_too_large;
    Block error;
    Block hint;
};

/// The fallback's rectangles for the blocks' sizes, from the top of `area`.
InlineVideoFallbackLayout layout_inline_video_fallback(const Rect& area, Vec2 explanation, Vec2 retry_label,
                                                       Vec2 open_label, std::optional<Vec2> status,
                                                       std::optional<Vec2> frames_too_large, std::optional<Vec2> error);

/// Draws the card in `area` (the body of the web-embed panel) and acts on a click of its buttons.
/// Returns when the card wants the next frame: the repaint interval while playing, the time left
/// until a retry (at most 1 s) while waiting.
std::optional<std::chrono::milliseconds> inline_video_card_body(Painter& painter, const Rect& area,
                                                                const InlineVideoCardInput& input, InlinePlayer& player,
                                                                InlineVideoCardView& view,
                                                                const StreamServices& services,
                                                                TextureUploader& textures);

}  // namespace merovan
