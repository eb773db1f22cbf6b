#include "window/toolkit_input.hpp"

#include "owner_center_view/keyboard_navigation.hpp"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_sdl.h>

#include <cfloat>

namespace merovan {
namespace {

// Hands one event to the toolkit's SDL back end. A key event's modifiers are taken from the event
// itself: the back end reads SDL's modifier state of the moment, which by then may be that of a
// later event (Shift already released after a quick Shift+Tab, or a paced event frames later).
void hand_event(const SDL_Event& event) {
    ImGui_ImplSDL2_ProcessEvent(&event);
    if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) return;
    ImGuiIO& io = ImGui::GetIO();
    const Uint16 modifiers = event.key.keysym.mod;
    io.KeyShift = (modifiers & KMOD_SHIFT) != 0;
    io.KeyCtrl = (modifiers & KMOD_CTRL) != 0;
    io.KeyAlt = (modifiers & KMOD_ALT) != 0;
    io.KeySuper = (modifiers & KMOD_GUI) != 0;
}

// Gives the toolkit the pointer of the events handed to it, in place of what its SDL back end read
// from SDL of the moment (only while SDL thinks the window focused or hovered).
void hand_pointer(const PointerState& pointer) {
    ImGuiIO& io = ImGui::GetIO();
    io.MousePos = pointer.known ? ImVec2(pointer.x, pointer.y) : ImVec2(-FLT_MAX, -FLT_MAX);
    io.MouseDown[0] = pointer.down(SDL_BUTTON_LEFT);
    io.MouseDown[1] = pointer.down(SDL_BUTTON_RIGHT);
    io.MouseDown[2] = pointer.down(SDL_BUTTON_MIDDLE);
}

}  // namespace

void ToolkitInput::new_frame() {
    for (const SDL_Event& paced : events_.for_this_frame()) hand_event(paced);
    ImGui_ImplSDL2_NewFrame();
    hand_pointer(events_.pointer());
}

void ToolkitInput::keys_left_to_board(FrameInput& input) {
    if (escape_this_frame() == EscapeUse::windows) input.key_presses.push_back(KeyPress{BoardKey::escape});
}

}  // namespace merovan
