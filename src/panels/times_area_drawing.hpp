#pragma once
// The times area in the middle row's centre cell: three titled lists in the bar look; in the accent
// look one frame in the board's colours holding the "Today's Schedule" line and three cards, whose
// contents use a copy of the palette with body_text replaced by top_bar_text.

#include "panels/board_drawing.hpp"

namespace merovan {

/// The times area of the frame's layout.
void draw_times_area(BoardDrawing& drawing);

}  // namespace merovan
