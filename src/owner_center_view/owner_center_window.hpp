#pragma once
// The "Owner Center" and "Welcome to Merovan" windows drawn over the board while the editor is
// open, with their fixed frame: the header, the page buttons with the state badge, the notice of a
// file that did not load, the page area, the message line and the footer (SAVE & APPLY, CLOSE
// WITHOUT SAVING, RESET CHANGES), or the guided setup's step row, step and footer.

#include "config/app_config.hpp"
#include "owner_center/owner_center_state.hpp"
#include "owner_center/testing_controls_model.hpp"
#include "owner_center_view/owner_style.hpp"

#include <chrono>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace date {
class time_zone;
}

namespace merovan {

/// What the pages need from the board besides the editor's state.
struct OwnerPageContext {
    TestingSettings& testing;                              // the board's test mode (never saved)
    std::optional<std::chrono::nanoseconds> latest_shema;  // the latest time for the morning Shema today
    Instant now;                                           // this frame's system time
    const date::time_zone* board_zone = nullptr;           // the applied configuration's zone
    std::span<const ConfigField> marked_fields;  // what the working copy's problems are about (the window's check)
    // Why the configuration file on disk did not load, while the board runs on the last good
    // settings (ConfigError::text); nothing once it loads. Both windows say so above every page.
    const std::string* file_error = nullptr;
};

/// The two header bands shared by both windows.
void owner_center_header(const OwnerUi& ui);

/// Shows the "Owner Center" window for this frame. Returns the configuration to apply after a
/// successful SAVE & APPLY.
std::optional<AppConfig> show_owner_center_window(const OwnerUi& ui, OwnerCenterState& state,
                                                  OwnerPageContext& context);

/// Shows the "Welcome to Merovan" window for this frame on a screen of `screen` points. Returns the
/// configuration to apply after a successful FINISH & START DISPLAY.
std::optional<AppConfig> show_guided_setup_window(const OwnerUi& ui, OwnerCenterState& state, ImVec2 screen,
                                                  OwnerPageContext& context);

/// The guided setup window's default size and the height its scroll area is computed from:
/// (W - 24 within 340..900) x (H - 24 within 460..740).
ImVec2 guided_setup_window_size(ImVec2 screen);

}  // namespace merovan
