#pragma once
// What the drawers of one board frame share: the painter, the contents, the frame's values, the
// layout and the slot decision, and what the frame reports.

#include "layout/board_layout.hpp"
#include "layout/panel_slots_layout.hpp"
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

}  // namespace merovan
