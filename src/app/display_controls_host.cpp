/*
 * Decides when the display controls show, applies their day buttons to the board clock and caches
 * the number of configuration problems. begin_frame has to run before act in a frame, since it
 * empties the flags that act stores.
 */
#include "app/display_controls_host.hpp"

#include "config/config_validation.hpp"

namespace merovan {

void apply_day_actions(const DisplayControlsActions& actions, BoardClock& clock) {
    if (actions.previous_day) clock.step_day(-1);
    if (actions.today_or_reset) {
        clock.reset();
        if (actions.next_day) clock.set_day_offset(1);
    } else if (actions.next_day) {
        clock.step_day(1);
    }
}

bool DisplayControlsHost::begin_frame(std::chrono::steady_clock::time_point now,
                                      std::chrono::steady_clock::time_point last_activity, bool owner_center_open) {
    actions_ = {};
    if (now - last_activity >= display_controls_linger) {
        menu_open_ = false;
        return false;
    }
    return !owner_center_open;
}

void DisplayControlsHost::act(const DisplayControlsActions& actions, BoardClock& clock) {
    actions_ = actions;
    apply_day_actions(actions, clock);
}

std::size_t DisplayControlsHost::problem_count(const AppConfig& live) {
    // A count of 0 is cached too: the optional tells "not counted yet" from "no problems".
    if (!problem_count_) problem_count_ = validate_config(live).size();
    return *problem_count_;
}

}  // namespace merovan
