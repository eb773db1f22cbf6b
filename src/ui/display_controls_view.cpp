#include "ui/display_controls_view.hpp"

#include "ui/font_atlas.hpp"
#include "ui/imgui_painter.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <array>

namespace merovan {
namespace {

ImVec2 im(Vec2 v) { return {v.x, v.y}; }

// One button: an invisible toolkit button over its rectangle, painted in its look, with the focus
// mark around it while it has the keyboard's focus. True when clicked (or activated) in this frame.
bool control_button(Painter& painter, const char* id, const Rect& rect, const ButtonLook& look) {
    ImGui::SetCursorScreenPos(im(rect.min));
    const bool clicked = ImGui::InvisibleButton(id, im(rect.size()));
    const ButtonState state{ImGui::IsItemHovered(), ImGui::IsItemActive()};
    draw_control_button(painter, rect, look, state);
    ImGui::RenderNavHighlight(ImRect(im(rect.min), im(rect.max)), ImGui::GetItemID());
    if (state.hovered && !look.tooltip.empty())
        ImGui::SetTooltip("%.*s", static_cast<int>(look.tooltip.size()), look.tooltip.data());
    return clicked;
}

constexpr const char* window_name = "##display_controls";

// The keyboard reaches the controls only when the owner goes to them with Tab or an arrow while
// no other window has the keyboard's focus; Return and Space alone act on nothing of the board's.
// From then on they take the keys (Return or Space activates the focused button) until the
// pointer is used again. When the menu opens or collapses under the keyboard, the focus goes to
// the first button of the new row.
struct KeyboardAccess {
    bool owned = false;    // the controls take the navigation keys in this frame
    bool arrived = false;  // the owner has just gone to them: the focus goes to their first button
};

constexpr ImGuiID owned_key = 1;  // keys of the controls window's own storage
constexpr ImGuiID expanded_key = 2;

// Before their window begins (its flags depend on it).
KeyboardAccess keyboard_access() {
    const ImGuiContext& g = *GImGui;
    ImGuiWindow* window = ImGui::FindWindowByName(window_name);
    bool owned = window != nullptr && window->StateStorage.GetBool(owned_key) && g.NavWindow == window;
    if (g.NavDisableHighlight) owned = false;  // the pointer was used since
    const ImGuiKey navigation_keys[] = {ImGuiKey_Tab, ImGuiKey_LeftArrow, ImGuiKey_RightArrow, ImGuiKey_UpArrow,
                                        ImGuiKey_DownArrow};
    bool navigating = false;
    for (const ImGuiKey key : navigation_keys) navigating = navigating || ImGui::IsKeyPressedMap(key, false);
    const bool elsewhere = g.NavWindow != nullptr && g.NavWindow != window && g.NavWindow->WasActive;
    const bool arrived = navigating && !elsewhere && (!owned || g.NavId == 0);
    return {owned || arrived, arrived};
}

// First thing inside their window.
void follow_keyboard(ImGuiWindow& window, const KeyboardAccess& access, bool expanded) {
    ImGuiContext& g = *GImGui;
    const bool was_expanded = window.StateStorage.GetBool(expanded_key, expanded);
    window.StateStorage.SetBool(expanded_key, expanded);
    window.StateStorage.SetBool(owned_key, access.owned);
    if (access.arrived) {
        ImGui::FocusWindow(&window);
        ImGui::NavInitWindow(&window, true);
        g.NavDisableHighlight = false;
        g.NavDisableMouseHover = true;
    } else if (access.owned && g.NavWindow == &window && was_expanded != expanded) {
        ImGui::NavInitWindow(&window, true);
    }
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
    const KeyboardAccess keys = keyboard_access();
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBackground |
                                   ImGuiWindowFlags_NoFocusOnAppearing |
                                   (keys.owned ? ImGuiWindowFlags_None : ImGuiWindowFlags_NoNavInputs);
    std::optional<ControlButton> clicked;
    const bool visible = ImGui::Begin(window_name, nullptr, flags);
    // Read by Begin alone: popped at once, so that the tooltips inside keep the style's padding.
    ImGui::PopStyleVar(3);
    if (visible) {
        // The foreground layer: above the board and any other window, whichever has the focus.
        ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
        follow_keyboard(*ImGui::GetCurrentWindow(), keys, !layout.menu);
        ImGuiPainter painter(*ImGui::GetWindowDrawList(), fonts);
        draw_display_controls_box(painter, layout);
        // Every button is a Tab stop (1.86 makes only text fields ones): Tab goes along the row.
        ImGui::PushItemFlag(ImGuiItemFlags_Inputable, true);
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
        ImGui::PopItemFlag();
    }
    ImGui::End();
    return actions_for(clicked);
}

}  // namespace merovan
