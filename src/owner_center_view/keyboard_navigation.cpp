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

// What the hooks keep of a frame for the next one (one per context, freed with it).
struct NavigationMemory {
    bool focused_drawn = false;  // the focused control was drawn in the last frame
};

// At the end of a frame: whether the focused control is still there (a control whose identity
// changed, or a page that went, leaves the focus on nothing).
void remember_focus(ImGuiContext* context, ImGuiContextHook* hook) {
    static_cast<NavigationMemory*>(hook->UserData)->focused_drawn = context->NavIdIsAlive;
}

// After the toolkit made this frame's navigation requests, before any control is drawn: 1.86 tabs
// on from the focused control only while it is being edited, and otherwise starts again at the
// first Tab stop. On from the focused one it goes (Shift+Tab already goes back from it), as long as
// that one is still drawn; otherwise the first Tab stop it is.
void complete_tabbing(ImGuiContext* context, ImGuiContextHook* hook) {
    ImGuiContext& g = *context;
    const bool tabbing = g.NavMoveSubmitted && (g.NavMoveFlags & ImGuiNavMoveFlags_Tabbing) != 0 &&
                         (g.NavMoveFlags & ImGuiNavMoveFlags_FocusApi) == 0;
    const bool focused_drawn = static_cast<const NavigationMemory*>(hook->UserData)->focused_drawn;
    if (tabbing && g.NavTabbingDir == 0 && g.NavId != 0 && focused_drawn) g.NavTabbingDir = +1;
}

void forget(ImGuiContext*, ImGuiContextHook* hook) { delete static_cast<NavigationMemory*>(hook->UserData); }

}  // namespace

void enable_keyboard_navigation() {
    ImGuiContext* context = ImGui::GetCurrentContext();
    context->IO.ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard;
    ImGuiContextHook before;
    before.Type = ImGuiContextHookType_NewFramePre;
    before.Callback = prepare_keys;
    ImGui::AddContextHook(context, &before);
    auto* memory = new NavigationMemory();
    ImGuiContextHook after;
    after.Type = ImGuiContextHookType_NewFramePost;
    after.Callback = complete_tabbing;
    after.UserData = memory;
    ImGui::AddContextHook(context, &after);
    ImGuiContextHook end;
    end.Type = ImGuiContextHookType_EndFramePre;
    end.Callback = remember_focus;
    end.UserData = memory;
    ImGui::AddContextHook(context, &end);
    ImGuiContextHook shutdown;
    shutdown.Type = ImGuiContextHookType_Shutdown;
    shutdown.Callback = forget;
    shutdown.UserData = memory;
    ImGui::AddContextHook(context, &shutdown);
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
