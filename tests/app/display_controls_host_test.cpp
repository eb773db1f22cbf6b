/*
 * Drives the display controls with made-up steady times, without a window. Each frame starts with
 * begin_frame, which decides whether the controls show and clears the last frame's click flags;
 * act then takes the new clicks, readable through actions, while apply_day_actions turns clicks
 * into changes of the board clock's test mode. The count of configuration problems is kept apart
 * from the frames and holds until config_changed is called.
 */
#include "app/display_controls_host.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace merovan {
namespace {

using namespace std::chrono_literals;
using SteadyTime = std::chrono::steady_clock::time_point;

const SteadyTime touched = SteadyTime{} + 100h;
// The ends of the offset's range, where a further step must leave the offset as it is rather than
// wrap round.
constexpr std::int32_t max32 = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t min32 = std::numeric_limits<std::int32_t>::min();

TEST(DisplayControlsHost, show_for_10_seconds_after_activity_and_never_over_the_owner_center) {
    struct Case {
        std::chrono::milliseconds since_activity;
        bool owner_center_open;
        bool shown;
        bool menu_open_after;  // the menu was open before the frame
    };
    // The limit is exclusive: at 9,999 ms the controls still show, at 10,000 ms they do not.
    // Running out of time also closes the menu, whereas the Owner Center only hides the controls
    // and leaves an open menu open.
    const Case cases[] = {
        {0ms, false, true, true},        {9'999ms, false, true, true}, {10'000ms, false, false, false},
        {60'000ms, false, false, false}, {1'000ms, true, false, true}, {10'000ms, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.since_activity.count()) + " ms, Owner Center " +
                     (c.owner_center_open ? "open" : "closed"));
        DisplayControlsHost host;
        // menu_open returns a reference, so this writes the host's own state.
        host.menu_open() = true;
        EXPECT_EQ(host.begin_frame(touched + c.since_activity, touched, c.owner_center_open), c.shown);
        EXPECT_EQ(host.menu_open(), c.menu_open_after);
    }
}

TEST(DisplayControlsHost, day_buttons_change_test_mode) {
    struct Case {
        const char* name;
        std::int32_t offset_before;
        DisplayControlsActions actions;
        std::int32_t offset_after;
        bool override_kept;
    };
    // Clicks in one frame act as if taken in the order back, reset, forward: 2 goes to 1 and then
    // 0, while -4 goes to 0 and then 1.
    const Case cases[] = {
        {"< DAY", 3, {.previous_day = true}, 2, true},
        {"DAY >", -1, {.next_day = true}, 0, true},
        {"TODAY / RESET clears the override and its text", 5, {.today_or_reset = true}, 0, false},
        {"RESET and DAY > in one frame", -4, {.today_or_reset = true, .next_day = true}, 1, false},
        {"< DAY and RESET in one frame", 2, {.previous_day = true, .today_or_reset = true}, 0, false},
        {"< DAY held at the lowest offset", min32, {.previous_day = true}, min32, true},
        {"DAY > held at the highest offset", max32, {.next_day = true}, max32, true},
        {"SETTINGS and STATUS leave test mode alone", 7, {.open_settings = true, .open_status = true}, 7, true},
        {"no click", 7, {}, 7, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardClock clock;
        clock.set_day_offset(c.offset_before);
        // Both the time and its text are set before every case, so that a reset clearing just one
        // of them would be noticed.
        clock.set_time_override(8h + 30min, "08:30");
        apply_day_actions(c.actions, clock);
        EXPECT_EQ(clock.test_mode().test_day_offset, c.offset_after);
        if (c.override_kept) {
            EXPECT_EQ(clock.test_mode().time_override, 8h + 30min);
            EXPECT_EQ(clock.test_mode().time_override_text, "08:30");
        } else {
            EXPECT_FALSE(clock.test_mode().time_override.has_value());
            EXPECT_EQ(clock.test_mode().time_override_text, "");
        }
    }
}

TEST(DisplayControlsHost, flags_last_for_the_frame_of_the_click_only) {
    DisplayControlsHost host;
    BoardClock clock;
    ASSERT_TRUE(host.begin_frame(touched, touched, false));
    host.act({.open_status = true}, clock);
    EXPECT_TRUE(host.actions().open_status);
    ASSERT_TRUE(host.begin_frame(touched + 16ms, touched, false));
    EXPECT_EQ(host.actions(), DisplayControlsActions{});
    // Sets a flag again, so that the hidden frame below has something to clear.
    host.act({.open_settings = true}, clock);
    // A frame in which the controls are hidden clears them too.
    EXPECT_FALSE(host.begin_frame(touched + 20s, touched, false));
    EXPECT_EQ(host.actions(), DisplayControlsActions{});
}

TEST(DisplayControlsHost, problems_are_counted_once_per_applied_configuration) {
    DisplayControlsHost host;
    AppConfig config;
    EXPECT_EQ(host.problem_count(config), 0u);
    // Latitude ends at 90 degrees and longitude at 180, so each value is a problem of its own and
    // the fresh count is 2.
    config.location.latitude = 123.0;
    config.location.longitude = 456.0;
    EXPECT_EQ(host.problem_count(config), 0u);  // not counted again for the same configuration
    host.config_changed();
    EXPECT_EQ(host.problem_count(config), 2u);
}

}  // namespace
}  // namespace merovan
