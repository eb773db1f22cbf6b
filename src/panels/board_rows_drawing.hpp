#pragma once
// The drawers of the board's rows. Each paints its frames, cards and titles from the board's
// rectangles and calls the contents' hooks for what goes inside; every cell is drawn under its own
// clip.

#include "panels/board_drawing.hpp"

namespace merovan {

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

}  // namespace merovan
