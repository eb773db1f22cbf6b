/*
 * Translates one SDL event into the board's terms through two independent lookups, either of which
 * may find nothing. event_kind sorts the event by the sort of input it is, and board_key picks out
 * the few keys the board acts on. add_sdl_event appends both results to the frame's lists, so the
 * lists keep the order of the calls; the click is a single slot, where a later left press replaces
 * an earlier one.
 */
#include "window/sdl_input.hpp"

#include <SDL.h>

#include <optional>

namespace merovan {
namespace {

// Matches the keycode, not the scancode, so comma is the key that types it in the current layout.
std::optional<BoardKey> board_key(SDL_Keycode code) {
    switch (code) {
        case SDLK_PAGEUP: return BoardKey::page_up;
        case SDLK_PAGEDOWN: return BoardKey::page_down;
        case SDLK_HOME: return BoardKey::home;
        case SDLK_F1: return BoardKey::f1;
        case SDLK_COMMA: return BoardKey::comma;
        default: return std::nullopt;
    }
}

std::optional<InputEventKind> event_kind(const SDL_Event& event) {
    switch (event.type) {
        case SDL_TEXTINPUT: return InputEventKind::text;
        case SDL_TEXTEDITING: return InputEventKind::input_method;
        case SDL_KEYDOWN:
        case SDL_KEYUP: return InputEventKind::key;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches also arrive as synthetic mouse events; the finger events count them already.
            return event.button.which == SDL_TOUCH_MOUSEID ? std::nullopt
                                                           : std::optional(InputEventKind::pointer_button);
        case SDL_MOUSEWHEEL: return InputEventKind::mouse_wheel;
        case SDL_MOUSEMOTION: return InputEventKind::pointer_moved;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: return InputEventKind::touch;
        // One gesture event can carry both a pinch and a turn; a change in finger distance wins,
        // so rotation is reported only when dDist is exactly 0.
        case SDL_MULTIGESTURE: return event.mgesture.dDist != 0.0F ? InputEventKind::zoom : InputEventKind::rotation;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_LEAVE: return InputEventKind::pointer_left;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_FOCUS_LOST: return InputEventKind::focus_changed;
                default: return std::nullopt;
            }
        default: return std::nullopt;
    }
}

}  // namespace

void add_sdl_event(const SDL_Event& event, FrameInput& input) {
    if (const auto kind = event_kind(event)) input.events.push_back(*kind);
    // The touch id is not checked here, so a tap's synthetic press sets the click although
    // event_kind returned no kind for it.
    if (event.type == SDL_MOUSEBUTTONDOWN && event.button.button == SDL_BUTTON_LEFT)
        input.click = Vec2{static_cast<float>(event.button.x), static_cast<float>(event.button.y)};
    if (event.type != SDL_KEYDOWN) return;
    if (const auto key = board_key(event.key.keysym.sym)) {
        const KeyPress press{*key, (event.key.keysym.mod & KMOD_CTRL) != 0};
        // A held shortcut would open and close the Owner Center with every repeat the system sends.
        if (event.key.repeat != 0 && is_owner_center_shortcut(press)) return;
        input.key_presses.push_back(press);
    }
}

}  // namespace merovan
