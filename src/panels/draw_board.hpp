#pragma once
// The board's frame, listed in the order it is painted:
//
//   1. the central panel: board_fill over the whole window
//   2. the background picture stretched over the board area (the window less 4 points), white
//      tint at alpha trunc(clamp(background_opacity, 0, 1) x 255)
//   3. the alert flash over the board area, while the latest-Shema alert runs and is enabled; the
//      rows cover it, so it shows in the gaps between rows and around the panels
//   4. the rows, top to bottom: top, middle, optional (when shown), learning, notice bar, ticker;
//      each row drawn under its own clip
//   5. the countdown box, while the alert runs (enabled or not), and the test badge, while a day
//      offset or a time override is active, above everything
//
// The palette comes from the theme, the multiplier is held to 0.1..3.0 (NaN counts as 0.1), and
// the layout from the window; nothing is kept from one frame to the next. The report says when the
// picture changes next by itself, so the window can sleep until then.

#include "board/display_data.hpp"
#include "config/app_config.hpp"
#include "panels/board_contents.hpp"
#include "render/painter.hpp"

#include <chrono>
#include <cstdint>
#include <limits>
#include <optional>

namespace merovan {

/// What a frame of the board is drawn from.
struct BoardInputs {
    Vec2 window_size;                                       // the window's content area in points
    double gui_seconds = 0.0;                               // the GUI clock (the alert flash's phase)
    float frame_seconds = 0.0F;                             // since the previous frame
    std::int32_t test_day_offset = 0;                       // 0: none
    std::optional<std::chrono::nanoseconds> time_override;  // the time of day test mode shows, if any
    std::optional<TextureHandle> background;                // the "background" picture, if any
    std::optional<TextureHandle> logo;                      // the "logo" picture, if any
};

/// What a frame reports to the rest of the program.
struct BoardReport {
    bool live_stream_drawn = false;  // a slot drew the live stream (else its player may stop)
    // Seconds of GUI time until the board changes by itself (an animation's next step, the end of a
    // rest, the alert flash's next change); infinity when nothing moves. New content, input and a
    // new second of the clock come on top.
    double next_repaint_seconds = std::numeric_limits<double>::infinity();
};

/// Paints one frame of the board.
BoardReport draw_board(Painter& painter, const DisplayData& data, const AppConfig& config, const BoardInputs& inputs,
                       BoardContents& contents);

/// `scroll_speed_multiplier` held to 0.1..3.0; NaN gives 0.1.
float bounded_scroll_speed(float multiplier);

}  // namespace merovan
