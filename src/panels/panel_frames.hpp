#pragma once
// Painting the board's frames and titles from their rectangles (layout/): a frame's fill and
// stroke, the titled panel's frame with its title card and body card, the two title cards, the
// title label of the times cards and accent headers, and the accent look's schedule header.
//
// A frame is painted beneath its content: the fill, then the stroke (inside the frame's
// rectangle), then whatever the content paints. Every card paints under its own cell's clip.

#include "layout/titled_panel.hpp"
#include "render/colour.hpp"
#include "render/painter.hpp"
#include "render/theme_palette.hpp"

#include <string_view>

namespace merovan {

class BoardContents;

/// A frame's look: its fill, and its stroke's colour and width (0: none), corner radius.
struct FrameColours {
    Colour fill;
    Colour stroke;
    float stroke_width = 0.0F;
    float radius = 0.0F;
};

/// Paints a frame's fill and stroke over `frame`.
void draw_frame(Painter& painter, const Rect& frame, const FrameColours& colours);

/// The titled panel frame of a look in a palette.
FrameColours titled_panel_colours(BoardDesign look, const ThemePalette& palette);

/// A title on one line at `size` points, vertically centred on `area` and painted without taking
/// space: its right edge 2 points inside the area's right edge when the unshaped `title` holds a
/// Hebrew letter, else its left edge 2 points inside the left edge. Neither wrapped nor shortened.
void draw_title_label(Painter& painter, const Rect& area, std::string_view title, std::string_view shaped,
                      Colour colour, float size);

/// The bar look's title card: a header_fill band over the card and the title at 19 s in
/// header_text, centred on the card less 8/3 points, cut with an ellipsis when it is too wide.
void draw_header_bar_card(Painter& painter, const Rect& card, std::string_view shaped_title,
                          const ThemePalette& palette, float scale);

/// The accent look's title card: the accent bar at the top left, then the title at 17 s (body_text
/// on a dark theme, header_fill on paper_light) at the left or, for Hebrew, the right end.
void draw_accent_header_card(Painter& painter, const Rect& card, std::string_view title, std::string_view shaped,
                             const ThemePalette& palette, float scale);

/// A titled panel's frame, its title card (each look's) and its body card's fill.
void draw_titled_panel_cards(Painter& painter, const TitledPanelLayout& panel, BoardDesign look,
                             const ThemePalette& palette, std::string_view title, BoardContents& contents, float scale);

/// A titled panel: its cards, then `body(content area)` under the body card's clip.
template <class Body>
void draw_titled_panel(Painter& painter, const TitledPanelLayout& panel, BoardDesign look, const ThemePalette& palette,
                       std::string_view title, BoardContents& contents, float scale, Body&& body) {
    draw_titled_panel_cards(painter, panel, look, palette, title, contents, scale);
    const ScopedClip clip(painter, panel.body);
    body(panel.body_content);
}

/// The accent look's "Today's Schedule" line: a dot in accent_color in a square of 8 s, the title
/// at 18 s in top_bar_text, then a rule in top_bar_text x 0.18 through the rest of the width, all
/// centred on the line's height, 8 points apart.
void draw_schedule_header_card(Painter& painter, const Rect& cell, std::string_view shaped_title,
                               const ThemePalette& palette, float scale);

/// A text on one line from `top_left`, cut with an ellipsis (U+2026) when wider than `max_width`.
void draw_one_line(Painter& painter, Vec2 top_left, std::string_view text, const TextStyle& style, float max_width);

}  // namespace merovan
