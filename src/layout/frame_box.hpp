#pragma once
// Frames: a rectangle drawn around a drawer's content. From the outside in: the outer margin (left
// empty), the stroke (painted inside the frame's rectangle), the inner margin, then the content.
// Margins, stroke widths and corner radii are fixed points (they do not follow the layout scale).
//
// Two kinds of frame:
// - a frame whose content fills it (titled panels, the notice bar, the names boxes):
//     frame = cell less outer margin; content = frame less stroke less inner margin;
// - a frame that holds its content at a minimum size so that it fills its cell (the accent look's
//   top bar, times area and times cards): content = cell less outer margin less inner margin, and
//   the frame is painted at cell less outer margin. The stroke then lies over the inner margin's
//   outer edge instead of pushing the content inwards.

#include "render/geometry.hpp"

namespace merovan {

/// The geometry of a frame style: margins, stroke width and corner radius, in points.
struct FrameBox {
    Insets outer;
    float stroke = 0.0F;
    Insets inner;
    float radius = 0.0F;
};

/// Where a frame is painted and where its content goes.
struct FrameRects {
    Rect frame;    // fill and stroke
    Rect content;  // the content's area

    bool operator==(const FrameRects&) const = default;
};

/// A frame whose content fills it.
FrameRects layout_frame(const Rect& cell, const FrameBox& box);

/// A frame whose content is held at the cell less both margins.
FrameRects layout_sized_frame(const Rect& cell, const FrameBox& box);

/// The frame styles of the board.
namespace frames {
inline constexpr FrameBox titled_panel_bar{Insets::all(3.0F), 2.0F, {}, 0.0F};
inline constexpr FrameBox titled_panel_accent{Insets::all(3.0F), 1.25F, {}, 10.0F};
inline constexpr FrameBox top_bar{Insets::all(3.0F), 1.5F, {}, 12.0F};
inline constexpr FrameBox top_bar_segment{{}, 0.0F, {18.0F, 18.0F, 14.0F, 14.0F}, 0.0F};
inline constexpr FrameBox notice_bar_bar{{3.0F, 3.0F, 2.0F, 2.0F}, 1.25F, {12.0F, 12.0F, 6.0F, 6.0F}, 0.0F};
inline constexpr FrameBox notice_bar_accent{{3.0F, 3.0F, 2.0F, 2.0F}, 1.25F, {12.0F, 12.0F, 6.0F, 6.0F}, 8.0F};
inline constexpr FrameBox times_area{Insets::all(3.0F), 1.5F, {16.0F, 16.0F, 12.0F, 12.0F}, 12.0F};
inline constexpr FrameBox times_card{Insets::all(3.0F), 1.0F, {10.0F, 10.0F, 8.0F, 8.0F}, 8.0F};
inline constexpr FrameBox names_box{{}, 1.0F, Insets::all(10.0F), 6.0F};
inline constexpr FrameBox header_bar{{}, 0.0F, {8.0F, 8.0F, 3.0F, 3.0F}, 0.0F};
}  // namespace frames

/// The inner margin of the board's central panel: the board area is the window less this.
inline constexpr float board_panel_margin = 4.0F;

}  // namespace merovan
