#pragma once
// The two boxes painted over the board, after its rows: the latest-Shema countdown and the test
// badge. Both are sized to their texts and placed from the window, so they stand in place from
// their first frame. BoardContents paints them by default (draw_countdown, draw_test_badge).
//
//   countdown   top centre, 18 points below the window's top; the text at 28 points in white;
//               fill (180, 0, 0) at alpha 210 (given unmultiplied), stroke 2.0 in white, corner
//               radius 10, inner margin 14 left and right, 10 top and bottom
//   test badge  top left, 10 points in from both edges; the badge text at 16 points in
//               accent_color, 5 points below it the hint at 12 points in muted_text; fill
//               card_fill x 0.85, stroke 1.0 in frame_stroke, square, inner margin 10 left and
//               right, 6 top and bottom
//
// The texts come from board_overlays.hpp (countdown_text, test_badge_text); a Hebrew countdown is
// shaped before it is handed here.

#include "render/geometry.hpp"
#include "render/painter.hpp"
#include "render/theme_palette.hpp"

#include <string_view>

namespace merovan {

/// The line under the test badge's text.
inline constexpr std::string_view test_badge_hint = "Settings -> Testing can change day/time";

struct CountdownBoxLayout {
    Rect box;
    Vec2 text_at;  // the text's top-left corner

    bool operator==(const CountdownBoxLayout&) const = default;
};

/// The countdown box around a text of `text_size` in `window`.
CountdownBoxLayout layout_countdown_box(const Rect& window, Vec2 text_size);

/// Paints the countdown box with its (shaped) text in `window`.
void draw_countdown_box(Painter& painter, const Rect& window, std::string_view shaped_text);

struct TestBadgeLayout {
    Rect box;
    Vec2 text_at;  // the badge text's top-left corner
    Vec2 hint_at;  // the hint's

    bool operator==(const TestBadgeLayout&) const = default;
};

/// The badge in `window` around a badge text of `text_size` and the hint of `hint_size`.
TestBadgeLayout layout_test_badge(const Rect& window, Vec2 text_size, Vec2 hint_size);

/// Paints the test badge with its text in `window`, in the palette's colours.
void draw_test_badge_box(Painter& painter, const Rect& window, const ThemePalette& palette, std::string_view text);

}  // namespace merovan
