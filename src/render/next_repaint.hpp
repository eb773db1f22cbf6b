#pragma once
// When the board's picture next changes by itself: without new content, input or a new second of
// the clock. Drawers that animate say so while they draw (the ticker moving, a self-scrolling area
// moving or about to end its rest, the alert flash's next change, a live picture's next frame);
// the window then sleeps until the soonest of them, so a board with nothing moving draws about
// once a second.

#include <algorithm>
#include <cmath>
#include <limits>

namespace merovan {

class NextRepaint {
public:
    /// The picture changes again in the very next frame (something moves).
    void next_frame() { seconds_ = 0.0; }

    /// The picture changes again after `seconds` (0 or less, or NaN: the next frame).
    void within(double seconds) { seconds_ = std::min(seconds_, std::isnan(seconds) ? 0.0 : std::max(seconds, 0.0)); }

    /// Seconds until the soonest change; infinity when nothing is due.
    double seconds() const { return seconds_; }

private:
    double seconds_ = std::numeric_limits<double>::infinity();
};

}  // namespace merovan
