#pragma once
// Turns the window system's events into the board's frame input. Keys are taken from the key
// events themselves, not from the GUI toolkit's key state, so that a key pressed and released
// within one frame is not lost (and F1 and Comma, which the toolkit does not know, are seen).
// Escape is not among them: what it closes depends on what the toolkit shows when it gets the key
// (an open drop-down first), so the window adds it once the toolkit has had it.

#include "app/frame_input.hpp"

union SDL_Event;

namespace merovan {

/// Adds what `event` means to the board to `input`: its kind (when it is an input event), for a
/// key press the board reacts to the key, and for a press of the primary button (or a tap) its place.
void add_sdl_event(const SDL_Event& event, FrameInput& input);

}  // namespace merovan
