#pragma once
// What the board does around Dear ImGui 1.86's input, in one place, and what each piece stands in
// for. 1.86 reads its input once a frame from state its SDL back end writes as events come
// (io.KeysDown, io.KeyShift, io.MousePos, io.MouseDown); 1.87 replaced that state with an input
// queue (io.AddKeyEvent, io.AddMousePosEvent, io.AddMouseButtonEvent) that trickles the events
// over frames by itself. Until the board moves to a toolkit with that queue:
//
//   piece                                 stands in for (1.87 on)              what goes wrong without it
//   ------------------------------------  -----------------------------------  ------------------------------------
//   pacing (FrameEvents, frame_events.hpp)  the queue's trickling: one change  a press and its release within one
//                                         of a key or button a frame           frame never reach a field or button;
//                                                                              a quick drag's release comes with its
//                                                                              last moves and drags nothing
//   modifiers read from each event        modifier keys as events of the       a quick Shift+Tab reads as Tab (the
//                                         queue                                back end reads SDL's state of now)
//   the pointer from the events           io.AddMousePosEvent and              no hover, tooltip or drag where SDL
//                                         io.AddMouseButtonEvent               gives the window no focus (an X
//                                                                              display without a window manager);
//                                                                              buttons ahead of their held events
//   the board's keys from the events      the board reading the queue's key    F1 (unknown to the toolkit) and a
//   (add_sdl_event, sdl_input.hpp)        events                               quick Page Down are lost
//   Escape after the toolkit's frame      (none: the order of the board's      one Escape closes the Owner Center
//   (keys_left_to_board)                  windows and the toolkit's pop-ups)   under the drop-down it meant
//
// The additions to 1.86's keyboard navigation (Return activates, Tab reaches every control, the
// focus follows a removed row) are not about its input; owner_center_view/keyboard_navigation.hpp
// lists them.

#include "app/frame_input.hpp"
#include "window/frame_events.hpp"

union SDL_Event;

namespace merovan {

class ToolkitInput {
public:
    /// Queues an event of the window for the toolkit, behind those held from earlier frames.
    void add(const SDL_Event& event) { events_.add(event); }

    /// The toolkit's SDL back end starts its frame with this frame's share of the events (their
    /// own modifiers) and the pointer they describe. Call right before the toolkit's NewFrame.
    void new_frame();

    /// After the toolkit's NewFrame: the keys it left to the board (an Escape that closed no
    /// drop-down, field or tooltip of its own) join the frame's key presses.
    static void keys_left_to_board(FrameInput& input);

    /// True while events wait for a later frame: the next frame should come at once.
    bool holding() const { return events_.holding(); }

private:
    FrameEvents events_;
};

}  // namespace merovan
