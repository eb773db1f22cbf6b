#include "owner_center_view/keyboard_navigation.hpp"

#include <imgui.h>
#include <imgui_internal.h>

namespace merovan {
namespace {

// The state of a key of the toolkit's key map in the frame about to start (before NewFrame).
struct KeyState {
    bool down = false;
    bool pressed = false;  // went down for this frame
};

KeyState key_state(const ImGuiIO& io, ImGuiKey key) {
    const int index = io.KeyMap[key];
    if (index < 0 || index >= IM_ARRAYSIZE(io.KeysDown)) return {};
    const bool down = io.KeysDown[index];
    // Still the last frame's duration: below 0 when the key was up then.
    return {down, down && io.KeysDownDuration[index] < 0.0F};
}

void show_mark(ImGuiContext& g) {
    g.NavDisableHighlight = false;
    g.NavDisableMouseHover = true;
}

// Before the toolkit reads this frame's keys:
// - a press of Tab shows the focus mark, as the arrows do;
// - while nothing is being edited (a text field keeps its keys), Return counts as the navigation's
//   Activate input, as Space does, and a press of either shows the focus mark too, so that it acts
//   on the focused control at once (1.86 ignores them while the mark is hidden).
void prepare_keys(ImGuiContext* context, ImGuiContextHook*) {
    ImGuiIO& io = context->IO;
    if (key_state(io, ImGuiKey_Tab).pressed) show_mark(*context);
    if (context->ActiveId != 0) return;
    const KeyState enter = key_state(io, ImGuiKey_Enter);
    const KeyState keypad_enter = key_state(io, ImGuiKey_KeyPadEnter);
    if (enter.down || keypad_enter.down) io.NavInputs[ImGuiNavInput_Activate] = 1.0F;
    if (enter.pressed || keypad_enter.pressed || key_state(io, ImGuiKey_Space).pressed) show_mark(*context);
}

// After the toolkit made this frame's navigation requests, before any control is drawn: 1.86 tabs
// on from the focused control only while it is being edited, and otherwise starts again at the
// first Tab stop. On from the focused one it goes (Shift+Tab already goes back from it).
void complete_tabbing(ImGuiContext* context, ImGuiContextHook*) {
    ImGuiContext& g = *context;
    const bool tabbing = g.NavMoveSubmitted && (g.NavMoveFlags & ImGuiNavMoveFlags_Tabbing) != 0 &&
                         (g.NavMoveFlags & ImGuiNavMoveFlags_FocusApi) == 0;
    if (tabbing && g.NavTabbingDir == 0 && g.NavId != 0) g.NavTabbingDir = +1;
}

}  // namespace

void enable_keyboard_navigation() {
    ImGuiContext* context = ImGui::GetCurrentContext();
    context->IO.ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard;
    ImGuiContextHook before;
    before.Type = ImGuiContextHookType_NewFramePre;
    before.Callback = prepare_keys;
    ImGui::AddContextHook(context, &before);
    ImGuiContextHook after;
    after.Type = ImGuiContextHookType_NewFramePost;
    after.Callback = complete_tabbing;
    ImGui::AddContextHook(context, &after);
}

TabStops::TabStops() { ImGui::PushItemFlag(ImGuiItemFlags_Inputable, true); }

TabStops::~TabStops() { ImGui::PopItemFlag(); }

bool keyboard_in_use() {
    const ImGuiContext& g = *GImGui;
    return (g.IO.ConfigFlags & ImGuiConfigFlags_NavEnableKeyboard) != 0 && !g.NavDisableHighlight;
}

void show_focus_mark() { show_mark(*GImGui); }

void focus_first_control() {
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    ImGui::FocusWindow(window);
    ImGui::NavInitWindow(window, true);
}

}  // namespace merovan
