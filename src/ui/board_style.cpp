#include "ui/board_style.hpp"

#include <imgui.h>

namespace merovan {

void apply_board_style(ImGuiStyle& style, const BoardStyle& board_style) {
    const Colour c = board_style.fill;
    const ImVec4 fill(static_cast<float>(c.r) / 255.0F, static_cast<float>(c.g) / 255.0F,
                      static_cast<float>(c.b) / 255.0F, static_cast<float>(c.a) / 255.0F);
    // The board's six fills: windows, panels (child windows and popups), and the backgrounds of
    // widgets at rest, hovered and active.
    for (ImGuiCol slot : {ImGuiCol_WindowBg, ImGuiCol_ChildBg, ImGuiCol_PopupBg, ImGuiCol_FrameBg,
                          ImGuiCol_FrameBgHovered, ImGuiCol_FrameBgActive})
        style.Colors[slot] = fill;
    style.ItemSpacing = ImVec2(board_style.item_spacing.x, board_style.item_spacing.y);
}

}  // namespace merovan
