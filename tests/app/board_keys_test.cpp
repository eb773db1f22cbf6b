/*
 * Checks day_keys_reach_board against a table of window states: the day keys are held back while
 * the Owner Center is shown, and while System Status is both shown and focused.
 */
#include "app/board_keys.hpp"

#include <gtest/gtest.h>

namespace merovan {
namespace {

TEST(BoardKeys, the_day_keys_reach_the_board_only_while_no_board_window_has_the_keyboard) {
    struct Case {
        const char* name;
        BoardWindowsShown windows;
        bool reach_board;
    };
    // The flags are, in order, Owner Center shown, System Status shown and System Status focused;
    // the third counts only together with the second.
    const Case cases[] = {
        {"no window", {false, false, false}, true},
        {"the Owner Center", {true, false, false}, false},
        {"the Owner Center and System Status, the focus in the Owner Center", {true, true, false}, false},
        {"the Owner Center and System Status, the focus in System Status", {true, true, true}, false},
        {"System Status with the focus", {false, true, true}, false},
        {"System Status, the focus elsewhere", {false, true, false}, true},
        {"a focus left over from a System Status no longer shown", {false, false, true}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(day_keys_reach_board(c.windows), c.reach_board);
    }
}

}  // namespace
}  // namespace merovan
