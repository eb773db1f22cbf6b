#pragma once
// The board's style in the GUI toolkit. ImGui has no light/dark flag; the board keeps it in its
// own BoardStyle record (render/theme_palette.hpp), and this sets what ImGui does have.

#include "render/theme_palette.hpp"

struct ImGuiStyle;

namespace merovan {

/// Sets the window fill, the child and popup fills and the frame (widget background) fill to the
/// style's fill, and the item spacing; every other setting of `style` stays.
void apply_board_style(ImGuiStyle& style, const BoardStyle& board_style);

}  // namespace merovan
