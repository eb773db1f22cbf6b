#pragma once
// The display controls in the board: when they show, whether their menu is open, what their
// buttons did in this frame, and what the board does about it.
//
//   shown while      less than 10 s since the last user activity, and the Owner Center is closed
//   after 10 s       the menu collapses back to MENU
//   < DAY, DAY >     test day offset - 1, + 1 (held at the limits)
//   TODAY / RESET    offset 0, no time override, its text emptied; with DAY > in the same frame, offset 1
//   SETTINGS         raised for this frame: the Owner Center opens or closes
//   STATUS           raised for this frame: the System Status window shows
//   Escape           an Escape no window took collapses the menu back to MENU
//
// The number of configuration problems (for "STATUS !") is counted once per applied configuration.

#include "app/board_clock.hpp"
#include "config/app_config.hpp"
#include "panels/display_controls.hpp"

#include <chrono>
#include <cstddef>
#include <optional>

namespace merovan {

/// How long the controls stay after the last user activity.
inline constexpr std::chrono::seconds display_controls_linger{10};

/// Changes test mode as the day buttons of one frame ask.
void apply_day_actions(const DisplayControlsActions& actions, BoardClock& clock);

class DisplayControlsHost {
public:
    /// Starts a frame: the flags go back to false, and the menu collapses once 10 s passed since
    /// `last_activity`. True when the controls show in this frame.
    bool begin_frame(std::chrono::steady_clock::time_point now, std::chrono::steady_clock::time_point last_activity,
                     bool owner_center_open);

    /// Takes the flags of this frame's clicks and changes test mode as they ask.
    void act(const DisplayControlsActions& actions, BoardClock& clock);

    /// An Escape that no window took: the open menu collapses.
    void escape() { menu_open_ = false; }

    /// The menu is open (five buttons) rather than collapsed (MENU); the controls change it.
    bool& menu_open() { return menu_open_; }
    bool menu_open() const { return menu_open_; }

    /// The number of problems of `live`, counted again only after config_changed.
    std::size_t problem_count(const AppConfig& live);
    /// The live configuration was replaced.
    void config_changed() { problem_count_.reset(); }

    /// What the buttons asked in this frame (all false unless one was clicked).
    const DisplayControlsActions& actions() const { return actions_; }

private:
    bool menu_open_ = false;
    DisplayControlsActions actions_;
    std::optional<std::size_t> problem_count_;
};

}  // namespace merovan
