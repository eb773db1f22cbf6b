#pragma once
// Paces the window system's events into the GUI toolkit. Dear ImGui 1.86 keeps one down/up state
// per key and one pointer position and reads them once per frame (its SDL back end writes
// io.KeysDown as events come), so a key pressed and released within one frame never reaches a text
// field or a button, and a release and the next press of one key within one frame read as the key
// held on. FrameEvents spreads the events over as many frames as that takes: each frame the toolkit
// is handed the waiting events in their order up to the first one that would change a key or a
// pointer button a second time in that frame, that would move the pointer after one of its
// buttons changed (a press is seen where it happened), or that would release a button after the
// pointer moved (a drag gets all its motion while the button is held, however quick the gesture);
// that event and every later one wait for the next frame.
//
//   waiting events (oldest first)               handed in this frame          held for the next
//   -----------------------------------------   ---------------------------   -----------------
//   Backspace down, Backspace up                Backspace down                Backspace up
//   Backspace up, Backspace down                Backspace up                  Backspace down
//   a down, text "a", b down, a up, text "b"    a down, text "a", b down      a up, text "b"
//   Tab down, Tab down again (key repeat)       both: a repeat changes nothing
//   Shift down, Tab down, Tab up, Shift up      Shift down, Tab down          Tab up, Shift up
//   move to A, button down at A, move to B      move to A, button down        move to B
//   (held) move to B, to C, button up at C      move to B, move to C          button up
//   move to A, move to B, move to C             all three: the toolkit reads C
//
// The toolkit thus sees each press for at least one frame and each release for at least one frame,
// one key change per frame at worst (a burst of N presses of one key takes 2N frames). While any
// event is held the next frame should come at once (holding()). The board's own keys do not wait
// here: they are counted from the events as they arrive (sdl_input.hpp).
//
// The pointer the toolkit sees is the one these events describe (pointer()), not what SDL says of
// the moment: the back end reads SDL's pointer only while the window has the keyboard focus or SDL
// saw the pointer enter it, which an X display with no window manager may never tell, and SDL's
// buttons of the moment may be ahead of the events still held here.

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

union SDL_Event;

namespace merovan {

/// The pointer as the events handed to the toolkit so far leave it.
struct PointerState {
    bool known = false;  // a pointer event came, and the pointer has not left the window since
    float x = 0.0F;      // window points; outside the window while a button drags it there
    float y = 0.0F;
    std::uint8_t buttons = 0;  // bit n - 1 set while SDL's button n (1 to 5) is down

    bool down(int button) const { return button >= 1 && button <= 8 && ((buttons >> (button - 1)) & 1U) != 0; }
};

class FrameEvents {
public:
    FrameEvents();
    ~FrameEvents();
    FrameEvents(const FrameEvents&) = delete;
    FrameEvents& operator=(const FrameEvents&) = delete;

    /// More waiting events than this (a flood, or a stalled toolkit) are handed over in one frame
    /// rather than kept: the queue never grows without end, at the cost of presses merging as they
    /// did before pacing.
    static constexpr std::size_t max_held = 4096;

    /// Queues an event that arrived for this frame, behind those held from earlier frames.
    void add(const SDL_Event& event);

    /// The events to hand the toolkit in this frame, oldest first; the rest stay held. The span
    /// is valid until the next call of add or for_this_frame.
    std::span<const SDL_Event> for_this_frame();

    /// True while events wait for a later frame.
    bool holding() const;

    /// Where the pointer is and which buttons are down after the events handed so far.
    const PointerState& pointer() const { return pointer_; }

private:
    // Keys by scancode (the toolkit's key index; SDL has 512), then the pointer buttons by SDL's
    // button number (1 to 5).
    static constexpr std::size_t pointer_base = 512;
    static constexpr std::size_t input_count = pointer_base + 8;

    /// Forgets the events handed in the last frame.
    void drop_handed();

    std::vector<SDL_Event> waiting_;  // not yet handed, oldest first; the first handed_ were handed this frame
    std::size_t handed_ = 0;
    std::bitset<input_count> down_;  // what the toolkit was last handed: down or up
    PointerState pointer_;
};

}  // namespace merovan
