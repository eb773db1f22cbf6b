/*
 * Keeps the editor's state and the System Status flag, changes them from keys, menu flags and new
 * configurations, and draws the windows they call for. handle_keys and handle_menu decide what is
 * open, poll_workers brings worker results into the same state, and draw returns what the board
 * has to apply. The clock is shared with the board: day keys and test mode edits both change it.
 * handle_keys also decides whether the next draw shows the focus mark.
 */
#include "app/owner_center_host.hpp"

#include "app/board_keys.hpp"
#include "app/latest_shema_row.hpp"
#include "common/time_zone.hpp"
#include "owner_center/system_status_model.hpp"
#include "owner_center/worker_polling.hpp"
#include "owner_center_view/keyboard_navigation.hpp"
#include "owner_center_view/owner_center_window.hpp"
#include "owner_center_view/system_status_window.hpp"

#include <imgui.h>

#include <algorithm>
#include <utility>

namespace merovan {
OwnerCenterHost::OwnerCenterHost(const AppConfig& config, std::filesystem::path config_path,
                                 ProcessEnvironment programs)
    : state_(make_owner_center_state(config, std::move(config_path), std::move(programs))) {}

void OwnerCenterHost::rebuild(const AppConfig& live) {
    // The path and the programs come from the old state, which is replaced only once the new one
    // is complete.
    state_ = make_owner_center_state(live, state_.config_path, state_.file_dialog.programs);
}

void OwnerCenterHost::remote_config_changed(const AppConfig& live) {
    if (state_.open) {
        adopt_saved_credential(state_, live.remote_management);
        return;
    }
    // What the service sent never opens the guided setup over the board by itself: the editor
    // stays closed, as it was.
    const bool guided_setup = state_.guided_setup;
    // Replaces the whole state, both flags included, so guided_setup is read before it and the
    // flags are set after it.
    rebuild(live);
    state_.open = false;
    state_.guided_setup = guided_setup;
}

int OwnerCenterHost::handle_keys(const FrameInput& input, const AppConfig& live, BoardClock& clock) {
    int escapes_left = 0;
    for (const KeyPress& press : input.key_presses) {
        if (is_owner_center_shortcut(press)) {
            toggle_open(state_, live);
        } else if (press.key == BoardKey::escape) {
            // Example: two Escapes in one frame, with System Status focused over the open Owner
            // Center, close first the one and then the other; a third finds nothing open and is
            // counted.
            if (!close_topmost_window()) ++escapes_left;
        } else if (day_keys_reach_board({state_.open, status_open_, status_focused()})) {
            clock.handle_key(press.key);
        }
    }
    // Opened by a key: the owner goes on with keys, so the focus mark shows from the first frame.
    opened_by_key_ = state_.open && std::ranges::any_of(input.key_presses, is_owner_center_shortcut);
    return escapes_left;
}

bool OwnerCenterHost::status_focused() const {
    const std::string status_title(system_status_window_title);
    return status_open_ && window_has_focus(status_title.c_str());
}

bool OwnerCenterHost::close_topmost_window() {
    // System Status lies over the Owner Center only while it has the keyboard's focus.
    if (status_open_ && (!state_.open || status_focused())) {
        status_open_ = false;
        return true;
    }
    if (!state_.open) return false;
    close_owner_center(state_);
    return true;
}

void OwnerCenterHost::handle_menu(bool open_settings, bool open_status, const AppConfig& live) {
    if (open_settings) toggle_open(state_, live);
    // Sets the flag rather than toggling it: a second click leaves the window showing.
    if (open_status) status_open_ = true;
}

void OwnerCenterHost::poll_workers() {
    if (state_.open) poll_owner_center_workers(state_);
}

OwnerWindowsOutcome OwnerCenterHost::draw(const OwnerUi& ui, const AppConfig& live,
                                          const std::optional<DisplayData>& data, BoardClock& clock, Instant now,
                                          const std::optional<std::string>& file_error) {
    OwnerWindowsOutcome outcome;
    const TestMode& mode = clock.test_mode();
    if (status_open_) {
        // Without data the first field is null. The date is today's in the system's time zone,
        // while the editor's pages below get the zone of the live configuration.
        StatusInputs inputs{data ? &*data : nullptr, mode.test_day_offset, mode.time_override,
                            to_local(system_time_zone(), now).date};
        inputs.now = now;
        if (file_error) inputs.file_not_loaded = compute_file_not_loaded_notice(state_.config_path, *file_error);
        outcome.refresh = show_system_status_window(ui, status_open_, live, inputs);
    }
    if (!state_.open) return outcome;

    // The flag is cleared as it is read, so one opening asks for the mark once.
    if (std::exchange(opened_by_key_, false)) show_focus_mark();
    // The pages edit these copies; the comparisons after the windows find what changed, so a frame
    // without an edit sets nothing on the clock.
    TestingSettings testing{mode.test_day_offset, mode.time_override, mode.time_override_text};
    const std::optional<std::chrono::nanoseconds> latest_shema =
        data ? find_latest_shema_row(data->zmanim) : std::nullopt;
    OwnerPageContext context{testing, latest_shema, now, board_time_zone(live.timezone)};
    if (file_error) context.file_error = &*file_error;
    outcome.saved = state_.guided_setup ? show_guided_setup_window(ui, state_, ImGui::GetIO().DisplaySize, context)
                                        : show_owner_center_window(ui, state_, context);
    if (testing.test_day_offset != mode.test_day_offset) clock.set_day_offset(testing.test_day_offset);
    if (testing.time_override != mode.time_override || testing.time_override_text != mode.time_override_text)
        clock.set_time_override(testing.time_override, testing.time_override_text);
    return outcome;
}

}  // namespace merovan
