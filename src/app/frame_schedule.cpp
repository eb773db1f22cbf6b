#include "app/frame_schedule.hpp"

#include <algorithm>
#include <cmath>

namespace merovan {

std::chrono::nanoseconds time_to_next_second(Instant now) {
    const auto into = now.time_since_epoch() - std::chrono::floor<std::chrono::seconds>(now.time_since_epoch());
    return std::chrono::seconds(1) - into;
}

SteadyTime next_frame_due(const FrameScheduleInputs& inputs) {
    const SteadyTime soonest = inputs.frame_start + frame_interval;
    // A whole second of the system clock changes what the clock, the countdown and the rows show.
    SteadyTime due = inputs.frame_start + time_to_next_second(inputs.now);
    if (inputs.windows_open) due = std::min(due, soonest);
    if (inputs.last_input && inputs.frame_start - *inputs.last_input < input_settle_time) due = std::min(due, soonest);
    if (inputs.controls_hide) due = std::min(due, *inputs.controls_hide);
    const double seconds = inputs.board_repaint_seconds;
    if (!(seconds >= 1.0)) {  // sooner than the next second at the latest; NaN counts as now
        const auto wait = std::chrono::duration_cast<std::chrono::nanoseconds>(
            std::chrono::duration<double>(std::isnan(seconds) || seconds < 0.0 ? 0.0 : seconds));
        due = std::min(due, inputs.frame_start + wait);
    }
    return std::max(due, soonest);
}

}  // namespace merovan
