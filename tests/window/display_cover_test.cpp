// Which display a window is on, from the monitors the X server reports.

#include "window/display_cover.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace merovan {
namespace {

// Each row gives monitors, primary and window, and the rectangle expected back. A 1280x720 window
// at 320,180 has its centre at 960,540, inside the left monitor. When the centre is on no monitor
// the fallbacks run in order: the primary monitor, the first in the list, then the whole screen if
// the list is empty.
TEST(DisplayCover, the_display_of_a_window_is_the_monitor_holding_its_centre) {
    const ScreenRect left{0, 0, 1920, 1080};
    const ScreenRect right{1920, 0, 1280, 1024};
    // The box around both monitors: 1920 + 1280 wide and as high as the taller one.
    const ScreenRect screen{0, 0, 3200, 1080};
    const std::vector<ScreenRect> both{left, right};
    struct Case {
        const char* name;
        std::vector<ScreenRect> monitors;
        // A zero-based index into `monitors`, so 1 means `right`; empty when no monitor is
        // primary.
        std::optional<std::size_t> primary;
        ScreenRect window;
        ScreenRect expected;
    };
    const Case cases[] = {
        {"centred on the left monitor", both, 1, {320, 180, 1280, 720}, left},
        {"centred on the right monitor", both, 0, {1920, 0, 1280, 720}, right},
        // 2x2 at 1919,0 has its centre at 1920,1: the first column of the right monitor.
        {"centre on the seam belongs to the monitor it falls in", both, 0, {1919, 0, 2, 2}, right},
        {"larger than its monitor after the display shrank",
         {{0, 0, 1600, 900}},
         0,
         {0, 0, 1920, 1080},
         {0, 0, 1600, 900}},
        {"centre on no monitor: the primary one", both, 1, {3300, 0, 100, 100}, right},
        {"centre on no monitor and no primary: the first", both, std::nullopt, {-500, -500, 100, 100}, left},
        {"a primary index past the list is ignored", both, 7, {-500, -500, 100, 100}, left},
        {"no monitors reported: the whole screen", {}, std::nullopt, {320, 180, 1280, 720}, screen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(compute_display_of_window(c.monitors, c.primary, c.window, screen), c.expected);
    }
}

TEST(DisplayCover, geometries_are_written_as_x11_writes_them) {
    EXPECT_EQ(describe({0, 0, 1920, 1080}), "1920x1080+0+0");
    // The sign of an offset is also its separator, so -20 follows 1920 directly, without a plus.
    EXPECT_EQ(describe({1920, -20, 1280, 1024}), "1280x1024+1920-20");
}

}  // namespace
}  // namespace merovan
