#pragma once
// When the board draws its next frame. The board draws when something visible changes and
// otherwise sleeps, waking early for input; after each frame this says how long it may sleep:
//
//   after a frame in which                            the next frame is due
//   something moves (ticker, scrolling, live video)   16 ms after this one began (about 60 a second)
//   a window of the toolkit is open (Owner Center,    16 ms (text cursors blink, fields react)
//     guided setup, System Status)
//   there was input in the last 250 ms                16 ms (the toolkit's hover and press settle)
//   an animation rests                                when the rest ends (the soonest of them)
//   the display controls show                         when they hide
//   always                                            at the next whole second of the clock (the
//                                                     board's time, the countdown, the next row)
//
// A worker's answer, a hot reload or a remote command is taken by the next frame at the latest,
// so within a second; the window adds its own reasons (fonts being baked, pictures loading).

#include "common/instant.hpp"

#include <chrono>
#include <optional>

namespace merovan {

using SteadyTime = std::chrono::steady_clock::time_point;

/// The shortest time between two frames: about 60 a second while something moves.
inline constexpr std::chrono::milliseconds frame_interval{16};
/// How long after any input the board keeps drawing at the frame interval.
inline constexpr std::chrono::milliseconds input_settle_time{250};

/// What the frame just drawn tells about the next one.
struct FrameScheduleInputs {
    SteadyTime frame_start{};             // the frame's monotonic clock
    Instant now{};                        // the frame's system clock (the board's seconds follow it)
    double board_repaint_seconds = 0.0;   // when the board changes by itself (infinity: it does not)
    bool windows_open = false;            // the Owner Center, the guided setup or System Status shows
    std::optional<SteadyTime> controls_hide;  // when the display controls go, while they show
    std::optional<SteadyTime> last_input;     // the last input event of any kind
};

/// The time from `now` to the next whole second of the system clock (never 0: at a whole second
/// exactly, the one after it).
std::chrono::nanoseconds time_to_next_second(Instant now);

/// The moment the next frame is due (see the table above).
SteadyTime next_frame_due(const FrameScheduleInputs& inputs);

}  // namespace merovan
