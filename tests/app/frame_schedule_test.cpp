/*
 * Checks how the wait until the next frame is chosen: the soonest of the clock's next whole
 * second, the repaint the board asked for and the hiding of the controls, but not less than 16 ms
 * after the frame's start. An open window or recent input brings the wait down to those 16 ms.
 */
#include "app/frame_schedule.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace merovan {
namespace {

using namespace std::chrono_literals;

const SteadyTime start = SteadyTime{} + 500h;
// 2026-06-15 12:00:00.250 UTC: three quarters of a second before the next whole second.
const Instant quarter_past = Instant(std::chrono::sys_days(std::chrono::year{2026} / 6 / 15)) + 12h + 250ms;
// Infinity stands for a board that asks for no repaint, so that this reason loses to every finite
// one.
constexpr double never = std::numeric_limits<double>::infinity();

// The base for the cases: with nothing but the clock to wait for, the next frame is due after 750
// ms. Each case then changes one input.
FrameScheduleInputs resting() {
    FrameScheduleInputs inputs;
    inputs.frame_start = start;
    inputs.now = quarter_past;
    inputs.board_repaint_seconds = never;
    return inputs;
}

TEST(FrameSchedule, the_next_whole_second_of_the_clock) {
    EXPECT_EQ(time_to_next_second(quarter_past), 750ms);
    EXPECT_EQ(time_to_next_second(quarter_past - 250ms), 1s);  // at a whole second: the next one
    // Rounding goes towards the past: -300 ms belongs to second -1, so the next one is 0, 300 ms
    // away. Rounding towards zero would give 1,300 ms.
    EXPECT_EQ(time_to_next_second(Instant{} - 300ms), 300ms);   // before 1970 too
}

TEST(FrameSchedule, the_next_frame_comes_at_the_soonest_reason) {
    struct Case {
        const char* what;
        FrameScheduleInputs inputs;
        std::chrono::nanoseconds after;
    };
    std::vector<Case> cases;
    cases.push_back({"nothing moves: the next whole second", resting(), 750ms});
    {
        FrameScheduleInputs moving = resting();
        moving.board_repaint_seconds = 0.0;
        cases.push_back({"something moves: the frame interval", moving, 16ms});
    }
    {
        FrameScheduleInputs rest = resting();
        rest.board_repaint_seconds = 0.4;
        cases.push_back({"a rest ends before the second", rest, 400ms});
        // push_back copied the inputs, so the same variable can be altered for the next case.
        rest.board_repaint_seconds = 3.0;
        cases.push_back({"a rest ends after the second", rest, 750ms});
        rest.board_repaint_seconds = 0.001;
        cases.push_back({"never sooner than the frame interval", rest, 16ms});
        // Comparisons with NaN are false, so it needs handling of its own to end up as a definite
        // wait.
        rest.board_repaint_seconds = std::numeric_limits<double>::quiet_NaN();
        cases.push_back({"a rest that is not a number counts as now", rest, 16ms});
    }
    {
        FrameScheduleInputs windows = resting();
        windows.windows_open = true;
        cases.push_back({"a window of the toolkit is open", windows, 16ms});
    }
    {
        FrameScheduleInputs input = resting();
        input.last_input = start - 100ms;
        cases.push_back({"input a moment ago", input, 16ms});
        input.last_input = start - 2s;
        cases.push_back({"input long ago", input, 750ms});
    }
    {
        FrameScheduleInputs controls = resting();
        controls.controls_hide = start + 300ms;
        cases.push_back({"the display controls hide", controls, 300ms});
        // A hide time already past is due at once, and so is raised to the frame interval rather
        // than giving a time before the frame's start.
        controls.controls_hide = start - 1s;
        cases.push_back({"the display controls hid already", controls, 16ms});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(next_frame_due(c.inputs) - start, c.after);
    }
}

}  // namespace
}  // namespace merovan
