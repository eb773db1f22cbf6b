#pragma once
// The whole board's rectangles for one frame, computed before anything is drawn. The board area is
// the window less 4 points all round; its rows (board_rows_layout.hpp) are cut into cells:
//
//   row        bar look                              accent look
//   top        top card 0.30 | emblem | Hayom Yom    a framed top bar (outer margin 3) holding the
//              (Hebrew) slot 0.23                    date 0.24 | time | Hayom Yom (Hebrew) 0.27
//                                                    segments (inner margin 18/18/14/14)
//   middle     Jewish History slot 0.25 | times area | Hayom Yom (English) slot 0.25   (both looks;
//              the times area's right column by its lists' rows, times_area_layout.hpp)
//   optional   Daily Thought and/or Laws and Customs, 1/n of the width each            (both looks)
//   learning   Tehillim slot 0.2 | Daily Study slot | Yahrzeits slot 0.24              (both looks)
//   notice     one frame (outer margin 3/3/2/2, stroke 1.25, inner 12/12/6/6)
//   ticker     one bar over the whole row
//
// Fractions are of the row's whole width; the unmarked cell takes the rest less the 8-point gaps.
// Nothing is mirrored for Hebrew: the language is not an input here.

#include "layout/board_rows_layout.hpp"
#include "layout/frame_box.hpp"
#include "layout/times_area_layout.hpp"
#include "layout/titled_panel.hpp"
#include "render/geometry.hpp"

#include <optional>
#include <variant>

namespace merovan {

/// What the geometry of a frame depends on.
struct BoardLayoutInput {
    Vec2 window_size;  // the window's content area in points
    BoardDesign design = BoardDesign::bar;
    OptionalRowCards optional_row;
    TimesColumnRows times_rows;  // the rows of the Tefillos and Classes lists
};

/// A straight line between two points.
struct LineSegment {
    Vec2 from;
    Vec2 to;

    bool operator==(const LineSegment&) const = default;
};

/// One segment of the accent look's top bar.
struct TopBarSegmentLayout {
    Rect cell;
    Rect content;                          // the cell less the segment's inner margin
    std::optional<LineSegment> separator;  // 1 point left of the cell's right edge, 18 points in from top and bottom

    bool operator==(const TopBarSegmentLayout&) const = default;
};

/// The top row in the bar look.
struct TopRowBarLook {
    TitledPanelLayout top_card;
    Rect emblem;
    TitledPanelLayout hayom_yom_hebrew;

    bool operator==(const TopRowBarLook&) const = default;
};

/// The top row in the accent look.
struct TopRowAccentLook {
    FrameRects bar;  // fill top_bar_fill, stroke 1.5 in accent_color x 0.65, radius 12
    TopBarSegmentLayout date;
    TopBarSegmentLayout time;
    TopBarSegmentLayout hayom_yom_hebrew;
    TitledPanelLayout
        hayom_yom_hebrew_panel;  // inside the third segment, when the donation card or the live stream takes it

    bool operator==(const TopRowAccentLook&) const = default;
};

using TopRowLayout = std::variant<TopRowBarLook, TopRowAccentLook>;

struct MiddleRowLayout {
    TitledPanelLayout jewish_history;
    Rect times_cell;
    TimesAreaLayout times;
    TitledPanelLayout hayom_yom_english;

    bool operator==(const MiddleRowLayout&) const = default;
};

struct OptionalRowLayout {
    std::optional<TitledPanelLayout> daily_thought;
    std::optional<TitledPanelLayout> laws_and_customs;

    bool operator==(const OptionalRowLayout&) const = default;
};

struct LearningRowLayout {
    TitledPanelLayout tehillim;
    TitledPanelLayout daily_study;
    TitledPanelLayout yahrzeits;

    bool operator==(const LearningRowLayout&) const = default;
};

struct NoticeBarLayout {
    FrameRects frame;  // fill card_fill, stroke 1.25 in frame_stroke
    float radius = 0.0F;

    bool operator==(const NoticeBarLayout&) const = default;
};

/// Every rectangle of one frame of the board.
struct BoardLayout {
    float scale = 1.0F;
    BoardDesign design = BoardDesign::bar;
    Rect window;
    Rect board_area;
    BoardRows rows;
    TopRowLayout top;
    MiddleRowLayout middle;
    std::optional<OptionalRowLayout> optional;
    LearningRowLayout learning;
    NoticeBarLayout notice_bar;
    float ticker_radius = 0.0F;  // the ticker bar fills rows.ticker

    bool operator==(const BoardLayout&) const = default;
};

/// The board's rectangles for a window size, look, optional row and times lists.
BoardLayout compute_board_layout(const BoardLayoutInput& input);

/// The top-bar segments' line: 1 point left of the cell's right edge, from 18 points below its top
/// to 18 points above its bottom.
LineSegment segment_separator(const Rect& cell);

}  // namespace merovan
