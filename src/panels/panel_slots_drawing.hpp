#pragma once
// Drawing a panel slot: the donation card, the switched-off card, the live stream or the slot's
// own titled panel, as this frame's slot decision (layout/panel_slots_layout.hpp) says. The
// replacements' titles follow the board's language, except in the English Hayom Yom slot, which
// titles them in English; the live stream's title follows the preset its address belongs to.

#include "layout/titled_panel.hpp"
#include "panels/board_drawing.hpp"

namespace merovan {

/// The slot's content in `panel`.
void draw_panel_slot(BoardDrawing& drawing, BoardSlot slot, const TitledPanelLayout& panel);

}  // namespace merovan
