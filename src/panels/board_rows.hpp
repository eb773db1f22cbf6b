#pragma once
// The drawers of the board's rows, the panel slots and the times area. Each paints its frames,
// cards and titles from the board's rectangles and calls the contents' hooks for what goes inside;
// every cell is drawn under its own clip.

#include "layout/board_layout.hpp"
#include "layout/panel_slots.hpp"
#include "panels/board_contents.hpp"
#include "render/painter.hpp"

namespace merovan {

/// What the row drawers of one frame share.
struct BoardDrawing {
    Painter& painter;
    BoardContents& contents;
    const BoardFrame& frame;
    const BoardLayout& layout;
    SlotDecision slots;
    bool live_stream_drawn = false;  // set by the slot that draws the live stream
};

/// The top row: top card, emblem and Hayom Yom (Hebrew) slot, or the framed top bar of three segments.
void draw_top_row(BoardDrawing& drawing);

/// The middle row: Jewish History slot, times area, Hayom Yom (English) slot.
void draw_middle_row(BoardDrawing& drawing);

/// The optional row's one or two text cards (nothing when the layout has no optional row).
void draw_optional_row(BoardDrawing& drawing);

/// The learning row: Tehillim, Daily Study and Yahrzeits slots.
void draw_learning_row(BoardDrawing& drawing);

/// The notice bar's frame and its text.
void draw_notice_bar(BoardDrawing& drawing);

/// The ticker's bar and its contents.
void draw_ticker_bar(BoardDrawing& drawing);

/// A panel slot in `panel`: the donation card, the switched-off card, the live stream or the
/// slot's own titled panel, as this frame's decision says.
void draw_panel_slot(BoardDrawing& drawing, BoardSlot slot, const TitledPanelLayout& panel);

/// The times area in the middle row's centre cell.
void draw_times_area(BoardDrawing& drawing);

}  // namespace merovan
