#include "owner_center_view/keyboard_navigation.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <utility>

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

// How many times a key counts as pressed in the frame about to start: once when it went down for
// it, then at the toolkit's repeat rate while it is held.
int presses_this_frame(const ImGuiIO& io, ImGuiKey key) {
    const int index = io.KeyMap[key];
    if (index < 0 || index >= IM_ARRAYSIZE(io.KeysDown) || !io.KeysDown[index]) return 0;
    const float before = io.KeysDownDuration[index];  // still the last frame's: below 0 when it was up
    if (before < 0.0F) return 1;
    return ImGui::CalcTypematicRepeatAmount(before, before + io.DeltaTime, io.KeyRepeatDelay, io.KeyRepeatRate);
}

// The area Page Up and Page Down scroll: the window with the keyboard's focus or the nearest one
// around it that may scroll, else one of its window's children that may (the focus on a window's
// own buttons, around its page area). None when nothing there scrolls.
ImGuiWindow* paged_area(const ImGuiContext& g) {
    if (g.NavWindow == nullptr) return nullptr;
    const auto scrolls = [](const ImGuiWindow* window) {
        return window->Active && (window->Flags & ImGuiWindowFlags_NoScrollbar) == 0;
    };
    for (ImGuiWindow* window = g.NavWindow; window != nullptr; window = window->ParentWindow) {
        if (scrolls(window)) return window;
        if ((window->Flags & ImGuiWindowFlags_ChildWindow) == 0) break;
    }
    for (ImGuiWindow* child : g.NavWindow->RootWindow->DC.ChildWindows)
        if (scrolls(child)) return child;
    return nullptr;
}

void show_mark(ImGuiContext& g) {
    g.NavDisableHighlight = false;
    g.NavDisableMouseHover = true;
}

// How far the search for a new focus went after the focused control went.
enum class FocusSearch : unsigned char {
    none,   // the focus is on a control that is drawn (or on nothing)
    lost,   // the focused control was not drawn in the last frame
    above,  // the nearest control above it was asked for
    below,  // then the nearest control below it
};

// What the hooks keep of a frame for the next one (one per context, freed with it).
struct NavigationMemory {
    bool focused_drawn = false;          // the focused control was drawn in the last frame
    bool return_activates = false;       // the Return held down went down while nothing was being edited
    EscapeUse escape = EscapeUse::none;  // what the Escape pressed for this frame is for
    bool tooltips_hidden = false;        // an Escape put the tooltip away...
    ImGuiID hidden_over_hovered = 0;     // ...while the pointer was over this control
    ImGuiID hidden_over_focused = 0;     // ...and this one had the focus
    bool escape_kept = false;            // that Escape is still held: the toolkit does not see it
    int escape_key = -1;                 // the key map's Escape, taken out for one frame (-1: not taken)
    int page_up_key = -1;                // the key map's Page Up, taken out for one frame (-1: not taken)
    int page_down_key = -1;              // the key map's Page Down, the same
    ImGuiID lost_focus = 0;              // the focused control that went
    FocusSearch search = FocusSearch::none;
};

void prepare_keys(ImGuiContext* context, ImGuiContextHook* hook);

NavigationMemory* memory_of(ImGuiContext& g) {
    for (ImGuiContextHook& hook : g.Hooks)
        if (hook.Callback == prepare_keys) return static_cast<NavigationMemory*>(hook.UserData);
    return nullptr;
}

// True when the last frame drew a tooltip.
bool tooltip_shown(const ImGuiContext& g) {
    for (const ImGuiWindow* window : g.Windows)
        if ((window->Flags & ImGuiWindowFlags_Tooltip) != 0 && window->Active && !window->Hidden) return true;
    return false;
}

// What an Escape pressed now closes, topmost first (see the header's table).
EscapeUse escape_use(const ImGuiContext& g, const NavigationMemory& memory) {
    if (g.OpenPopupStack.Size > 0 || g.ActiveId != 0) return EscapeUse::toolkit;
    if (!memory.tooltips_hidden && tooltip_shown(g)) return EscapeUse::tooltip;
    return EscapeUse::windows;
}

// Page Up and Page Down scroll the area the keyboard is in (paged_area) by its visible height, each
// press and each repeat of a held key, and the toolkit does not see them for the frame: 1.86 would
// move the focus a page on instead, and out of a page area that is navigated as part of its window
// onto that window's last control (the Owner Center's SAVE & APPLY), the page unmoved. A field
// being edited that reads the keys itself (a multi-line field) keeps them; the focus stays where
// it is.
void page_keys(ImGuiContext& g, NavigationMemory& memory) {
    ImGuiIO& io = g.IO;
    const bool held = key_state(io, ImGuiKey_PageDown).down || key_state(io, ImGuiKey_PageUp).down;
    const bool field_reads_them =
        g.ActiveId != 0 && (ImGui::IsActiveIdUsingKey(ImGuiKey_PageDown) || ImGui::IsActiveIdUsingKey(ImGuiKey_PageUp));
    if (!held || field_reads_them) return;
    const int steps = presses_this_frame(io, ImGuiKey_PageDown) - presses_this_frame(io, ImGuiKey_PageUp);
    ImGuiWindow* area = paged_area(g);
    if (area == nullptr) return;
    if (steps != 0) ImGui::SetScrollY(area, area->Scroll.y + static_cast<float>(steps) * area->InnerRect.GetHeight());
    memory.page_up_key = std::exchange(io.KeyMap[ImGuiKey_PageUp], -1);
    memory.page_down_key = std::exchange(io.KeyMap[ImGuiKey_PageDown], -1);
}

// Before the toolkit reads this frame's keys:
// - a press of Tab shows the focus mark, as the arrows do;
// - a Return that goes down while nothing is being edited (a text field keeps its keys) counts as
//   the navigation's Activate input, as Space does, for as long as it is held: the control acts
//   once, on the press (1.86 sees a fresh press whenever Activate comes back after a frame without
//   it); a press of either shows the focus mark too, so that it acts on the focused control at
//   once (1.86 ignores them while the mark is hidden);
// - an Escape is sorted by what it closes (escape_use);
// - Page Up and Page Down scroll the area the keyboard is in (page_keys).
void prepare_keys(ImGuiContext* context, ImGuiContextHook* hook) {
    ImGuiContext& g = *context;
    ImGuiIO& io = g.IO;
    auto& memory = *static_cast<NavigationMemory*>(hook->UserData);
    if (key_state(io, ImGuiKey_Tab).pressed) show_mark(g);

    memory.escape = EscapeUse::none;
    const KeyState escape = key_state(io, ImGuiKey_Escape);
    if (escape.pressed) {
        memory.escape = escape_use(g, memory);
        if (memory.escape == EscapeUse::tooltip) {
            memory.tooltips_hidden = true;
            memory.hidden_over_hovered = g.HoveredId;
            memory.hidden_over_focused = g.NavId;
        }
        memory.escape_kept = memory.escape == EscapeUse::tooltip;
    } else if (!escape.down) {
        memory.escape_kept = false;
    }
    // The toolkit would also take the Escape that put a tooltip away as a cancel (leaving the page
    // area, dropping the focus, which brings the tooltip back): it does not see that Escape for as
    // long as it is held. An Escape held over several frames (a press of a tenth of a second on a
    // board that draws on) would otherwise reach it as a fresh press in the next frame.
    if (memory.escape_kept) memory.escape_key = std::exchange(io.KeyMap[ImGuiKey_Escape], -1);

    const KeyState enter = key_state(io, ImGuiKey_Enter);
    const KeyState keypad_enter = key_state(io, ImGuiKey_KeyPadEnter);
    const bool return_pressed = enter.pressed || keypad_enter.pressed;
    if (!enter.down && !keypad_enter.down)
        memory.return_activates = false;
    else if (return_pressed)
        memory.return_activates = g.ActiveId == 0;
    if (memory.return_activates) io.NavInputs[ImGuiNavInput_Activate] = 1.0F;
    if (g.ActiveId == 0 && (return_pressed || key_state(io, ImGuiKey_Space).pressed)) show_mark(g);
    page_keys(g, memory);
}

// After the toolkit made this frame's navigation requests, before any control is drawn:
// - 1.86 tabs on from the focused control only while it is being edited, and otherwise starts again
//   at the first Tab stop. On from the focused one it goes (Shift+Tab already goes back from it), as
//   long as that one is still drawn; otherwise the first Tab stop it is.
// - When the focused control went (a removed row, a control whose identity changed) while its
//   window stayed and the keyboard is in use (the mark shows), the focus goes to the nearest
//   control above the place it had, else the nearest below, else the window's first control, one
//   try a frame. A pointer in use is left alone: its click is not disturbed.
// - A tooltip put away by Escape comes back once the pointer moves or the hovered or focused
//   control changes.
void complete_frame_start(ImGuiContext* context, ImGuiContextHook* hook) {
    ImGuiContext& g = *context;
    auto& memory = *static_cast<NavigationMemory*>(hook->UserData);
    if (memory.escape_key >= 0) g.IO.KeyMap[ImGuiKey_Escape] = std::exchange(memory.escape_key, -1);
    if (memory.page_up_key >= 0) g.IO.KeyMap[ImGuiKey_PageUp] = std::exchange(memory.page_up_key, -1);
    if (memory.page_down_key >= 0) g.IO.KeyMap[ImGuiKey_PageDown] = std::exchange(memory.page_down_key, -1);
    const bool tabbing = g.NavMoveSubmitted && (g.NavMoveFlags & ImGuiNavMoveFlags_Tabbing) != 0 &&
                         (g.NavMoveFlags & ImGuiNavMoveFlags_FocusApi) == 0;
    if (tabbing && g.NavTabbingDir == 0 && g.NavId != 0 && memory.focused_drawn) g.NavTabbingDir = +1;

    if (memory.search != FocusSearch::none) {
        if (g.NavId != memory.lost_focus || g.NavWindow == nullptr || g.NavMoveSubmitted || g.NavInitRequest ||
            g.NavDisableHighlight || g.ActiveId != 0) {
            memory.search = FocusSearch::none;  // found, or the owner moved on (keys or the pointer)
        } else if (memory.search == FocusSearch::lost || memory.search == FocusSearch::above) {
            const ImGuiDir dir = memory.search == FocusSearch::lost ? ImGuiDir_Up : ImGuiDir_Down;
            ImGui::NavMoveRequestSubmit(dir, dir, ImGuiNavMoveFlags_DontSetNavHighlight,
                                        ImGuiScrollFlags_KeepVisibleEdgeY);
            memory.search = memory.search == FocusSearch::lost ? FocusSearch::above : FocusSearch::below;
        } else {
            const bool mark_hidden = g.NavDisableHighlight;
            ImGui::NavInitWindow(g.NavWindow, true);
            g.NavDisableHighlight = mark_hidden;
            memory.search = FocusSearch::none;
        }
    }

    if (memory.tooltips_hidden &&
        ((g.IO.MouseDelta.x != 0.0F || g.IO.MouseDelta.y != 0.0F) ||
         g.HoveredIdPreviousFrame != memory.hidden_over_hovered || g.NavId != memory.hidden_over_focused))
        memory.tooltips_hidden = false;
}

// At the end of a frame: whether the focused control is still there, and a tooltip put away by
// Escape kept out of the picture.
void end_frame(ImGuiContext* context, ImGuiContextHook* hook) {
    ImGuiContext& g = *context;
    auto& memory = *static_cast<NavigationMemory*>(hook->UserData);
    memory.focused_drawn = g.NavIdIsAlive;
    // Only for the keyboard (the mark shows), and never in the middle of a press of the pointer's.
    const bool went = g.NavId != 0 && !g.NavIdIsAlive && !g.NavDisableHighlight && g.NavWindow != nullptr &&
                      g.NavWindow->Active && (g.NavWindow->Flags & ImGuiWindowFlags_NoNavInputs) == 0 &&
                      !g.NavInitRequest && !g.NavMoveSubmitted;
    if (!went) {
        if (g.NavIdIsAlive) memory.search = FocusSearch::none;
    } else if (memory.search == FocusSearch::none || memory.lost_focus != g.NavId) {
        memory.lost_focus = g.NavId;
        memory.search = FocusSearch::lost;
    }
    if (memory.tooltips_hidden)
        for (ImGuiWindow* window : g.Windows)
            if ((window->Flags & ImGuiWindowFlags_Tooltip) != 0 && window->Active) window->Hidden = true;
}

void forget(ImGuiContext*, ImGuiContextHook* hook) { delete static_cast<NavigationMemory*>(hook->UserData); }

}  // namespace

void enable_keyboard_navigation() {
    ImGuiContext* context = ImGui::GetCurrentContext();
    context->IO.ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard;
    auto* memory = new NavigationMemory();
    const auto add = [&](ImGuiContextHookType type, ImGuiContextHookCallback callback) {
        ImGuiContextHook hook;
        hook.Type = type;
        hook.Callback = callback;
        hook.UserData = memory;
        ImGui::AddContextHook(context, &hook);
    };
    add(ImGuiContextHookType_NewFramePre, prepare_keys);
    add(ImGuiContextHookType_NewFramePost, complete_frame_start);
    add(ImGuiContextHookType_EndFramePre, end_frame);
    add(ImGuiContextHookType_Shutdown, forget);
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

EscapeUse escape_this_frame() {
    const NavigationMemory* memory = GImGui == nullptr ? nullptr : memory_of(*GImGui);
    return memory == nullptr ? EscapeUse::none : memory->escape;
}

bool window_has_focus(const char* name) {
    const ImGuiContext* g = GImGui;
    if (g == nullptr || g->NavWindow == nullptr) return false;
    const ImGuiWindow* window = ImGui::FindWindowByName(name);
    return window != nullptr && g->NavWindow->RootWindow == window;
}

}  // namespace merovan
