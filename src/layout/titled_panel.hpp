#pragma once
// A titled panel: a frame on the panel's cell whose content is a vertical strip of two cards, the
// title card exactly one header height tall and the body card below it, 5 points lower, taking the
// rest (never below 0). The board's two looks differ in the frame, the header height and the cards:
//
//                        bar look (heritage)        accent look (other themes)
//   frame                stroke 2.0, radius 0       stroke 1.25, radius 10; outer margin 3 in both
//   header height        34 s                       38 s
//   title card           header bar: header_fill    accent header: an accent bar at the top left,
//                        band, title centred        title at the left or (Hebrew) the right end
//   body card margins    round(11 s), round(8 s)    round(12 s), round(9 s)   (left/right, top/bottom)
//
// The frame's content area is the cell less the outer margin and the stroke (5 points all round in
// the bar look, 4.25 in the accent look). Titles are not part of the geometry: they need the font.

#include "layout/frame_box.hpp"
#include "render/geometry.hpp"

#include <cstdint>

namespace merovan {

/// The board's two designs, chosen by the palette's look flag.
enum class BoardDesign : std::uint8_t {
    bar,     // heritage: square frames, header bars, the top row and the times area as plain cells
    accent,  // every other theme: rounded frames, accent headers, a framed top bar and times area
};

/// A margin written as a multiple of the layout scale, in whole points: factor x s rounded half
/// away from zero.
float scaled_margin(float factor, float scale);

/// The look a palette's look flag chooses.
constexpr BoardDesign board_design(bool look_flag) { return look_flag ? BoardDesign::bar : BoardDesign::accent; }

/// The titled panel frame of a look.
const FrameBox& titled_panel_frame(BoardDesign look);

/// The title card's height: 34 s in the bar look, 38 s in the accent look.
float header_height(BoardDesign look, float scale);

/// The body card's inner margins at a layout scale.
Insets body_card_margins(BoardDesign look, float scale);

/// Every rectangle of one titled panel.
struct TitledPanelLayout {
    Rect cell;
    FrameRects frame;   // the panel frame (fill card_fill, stroke frame_stroke) and its content area
    Rect title;         // the title card's cell
    Rect body;          // the body card's cell (fill card_fill)
    Rect body_content;  // the body card less its margins: what the body content is given

    bool operator==(const TitledPanelLayout&) const = default;
};

/// The titled panel in `cell`.
TitledPanelLayout layout_titled_panel(const Rect& cell, BoardDesign look, float scale);

/// The header bar's title area: the title card less 8 points left and right and 3 top and bottom.
Rect header_bar_title_area(const Rect& title_card);

/// The accent header: the accent bar painted at the card's top left and the title's area.
struct AccentHeaderLayout {
    Rect bar;         // max(0.32 w, 48) wide, 3 s high, corner radius 2
    Rect title_area;  // the card less round(12 s) left and right and round(6 s) top and bottom

    bool operator==(const AccentHeaderLayout&) const = default;
};

/// The accent header of a title card.
AccentHeaderLayout layout_accent_header(const Rect& title_card, float scale);

}  // namespace merovan
