#include "ui/display_controls_view.hpp"

#include "ui/font_atlas.hpp"
#include "ui/imgui_painter.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <array>

namespace merovan {
namespace {

ImVec2 im(Vec2 v) { return {v.x, v.y}; }

// One button: an invisible toolkit button over its rectangle, painted in its look. True when
// clicked in this frame.
bool control_button(Painter& painter, const char* id, const Rect& rect, const ButtonLook& look) {
    ImGui::SetCursorScreenPos(im(rect.min));
    const bool clicked = ImGui::InvisibleButton(id, im(rect.size()));
    const ButtonState state{ImGui::IsItemHovered(), ImGui::IsItemActive()};
    draw_control_button(painter, rect, look, state);
    if (state.hovered && !look.tooltip.empty())
        ImGui::SetTooltip("%.*s", static_cast<int>(look.tooltip.size()), look.tooltip.data());
    return clicked;
}

constexpr std::array<const char*, 5> button_ids{"##settings", "##previous_day", "##today_or_reset", "##next_day",
                                                "##status"};

}  // namespace

DisplayControlsActions display_controls_overlay(bool& menu_open, std::int32_t day_offset, std::size_t problem_count,
                                                const FontAtlas& fonts) {
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    const DisplayControlsLayout layout =
        layout_display_controls({display.x, display.y}, menu_open, day_offset, problem_count, fonts);

    ImGui::SetNextWindowPos(im(layout.box.min));
    ImGui::SetNextWindowSize(im(layout.box.size()));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0.0F, 0.0F));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0F);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowMinSize, ImVec2(1.0F, 1.0F));
    constexpr ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                       ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBackground |
                                       ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoFocusOnAppearing;
    std::optional<ControlButton> clicked;
    const bool visible = ImGui::Begin("##display_controls", nullptr, flags);
    // Read by Begin alone: popped at once, so that the tooltips inside keep the style's padding.
    ImGui::PopStyleVar(3);
    if (visible) {
        // The foreground layer: above the board and any other window, whichever has the focus.
        ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
        ImGuiPainter painter(*ImGui::GetWindowDrawList(), fonts);
        draw_display_controls_box(painter, layout);
        if (layout.menu) {
            if (control_button(painter, "##menu", *layout.menu, menu_button_look())) menu_open = true;
        } else if (layout.buttons && layout.collapse) {
            for (std::size_t i = 0; i < control_buttons.size(); ++i) {
                const ControlButton button = control_buttons[i];
                if (control_button(painter, button_ids[i], (*layout.buttons)[i],
                                   control_button_look(button, day_offset, problem_count)))
                    clicked = button;
            }
            if (control_button(painter, "##collapse", *layout.collapse, collapse_button_look())) menu_open = false;
        }
    }
    ImGui::End();
    return actions_for(clicked);
}

}  // namespace merovan
