#pragma once
// Ranged fields of the Owner Center pull a stored value outside their range to the nearest bound
// as soon as they are drawn (the toolkit only holds a value in range while it is being edited).
// The pages call this before drawing such a field, so the change is the model's own decision and
// shows as an unsaved change; a value inside the range is never touched.

#include <algorithm>

namespace merovan {

/// Holds `value` to [low, high]; true when it changed.
template <class T>
bool clamp_on_show(T& value, T low, T high) {
    const T held = std::clamp(value, low, high);
    if (held == value) return false;
    value = held;
    return true;
}

}  // namespace merovan
