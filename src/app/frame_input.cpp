/*
 * Tells signs of a user from other input events, keeps the time of the last such sign, and
 * recognises the Owner Center's shortcut.
 */
#include "app/frame_input.hpp"

#include <algorithm>

namespace merovan {

bool counts_as_activity(InputEventKind kind) {
    switch (kind) {
        case InputEventKind::text:
        case InputEventKind::key:
        case InputEventKind::pointer_button:
        case InputEventKind::zoom:
        case InputEventKind::rotation:
        case InputEventKind::touch:
        case InputEventKind::mouse_wheel: return true;
        case InputEventKind::pointer_moved:
        case InputEventKind::pointer_left:
        case InputEventKind::input_method:
        case InputEventKind::focus_changed: return false;
    }
    // Reached only by a value outside the enumerators, as each listed kind returns above.
    return false;
}

bool is_owner_center_shortcut(const KeyPress& press) {
    return press.key == BoardKey::f1 || (press.key == BoardKey::comma && press.ctrl);
}

void UserActivity::update(const FrameInput& input) {
    // A frame without such an event leaves `last` as it was.
    if (std::ranges::any_of(input.events, counts_as_activity)) last = input.monotonic;
}

}  // namespace merovan
