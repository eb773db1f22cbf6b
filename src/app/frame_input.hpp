#pragma once
// What one frame of the board receives from the window: the clocks, the time step and the user's
// input. The per-frame update reads nothing else from outside, so it runs in tests without a window.

#include "common/instant.hpp"
#include "remote/screenshot_upload.hpp"
#include "render/geometry.hpp"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace merovan {

/// Kinds of input event. Only some of them count as the user being at the board.
enum class InputEventKind {
    text,            // text typed
    key,             // a key pressed or released
    pointer_button,  // a mouse button pressed or released
    zoom,            // a pinch gesture
    rotation,        // a two-finger rotation gesture
    touch,           // a finger down, up or moved
    mouse_wheel,     // a wheel turned
    pointer_moved,   // the pointer moved (alone, not a sign of a user)
    pointer_left,    // the pointer left the window
    input_method,    // text being composed in an input method
    focus_changed,   // the window gained or lost focus
};

/// Keys the board itself reacts to: the Owner Center's shortcut whatever has the keyboard focus;
/// Page Up, Page Down and Home only while none of the board's windows has it (board_keys.hpp);
/// `escape` only when the GUI toolkit left it to the board (no drop-down, field being edited or
/// tooltip took it).
enum class BoardKey { page_up, page_down, home, escape, f1, comma };

/// One key press of this frame (a press and release within one frame still counts; Page Up, Page
/// Down and Home held down count again with each repeat the system sends, the Owner Center's
/// shortcut only once a press).
struct KeyPress {
    BoardKey key;
    bool ctrl = false;  // a Ctrl key was held (the command modifier on this platform)
};

/// A frame the window captured at the board's request, delivered with the next frame.
struct ScreenshotEvent {
    std::string tag;  // what the request was tagged with (a capture_screenshot command's id)
    CapturedFrame frame;
};

struct FrameInput {
    double frame_seconds = 0.0;                         // time since the previous frame, as the toolkit measured it
    double running_seconds = 0.0;                       // time since the toolkit started
    Instant now{};                                      // the system clock, read once for this frame
    std::chrono::steady_clock::time_point monotonic{};  // the monotonic clock, read once for this frame
    std::vector<InputEventKind> events;
    std::vector<KeyPress> key_presses;         // in the order pressed; each press acts once
    std::vector<ScreenshotEvent> screenshots;  // frames captured at the end of the previous frame
    std::optional<Vec2> click;                 // where the primary button last went down in this frame (window points)
};

/// True for the event kinds that show a user at the board: text, key, pointer button, zoom,
/// rotation, touch and mouse wheel. Pointer movement alone does not count.
bool counts_as_activity(InputEventKind kind);

/// When the user was last seen at the board (the display controls show for a while after it).
struct UserActivity {
    std::chrono::steady_clock::time_point last;

    /// Moves `last` to this frame when any of its events counts as activity.
    void update(const FrameInput& input);
};

/// The Owner Center's shortcut: F1 (any modifiers), or Comma with Ctrl held.
bool is_owner_center_shortcut(const KeyPress& press);

}  // namespace merovan
