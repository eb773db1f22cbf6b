#pragma once
// The Owner Center's host in the board: the editor's state, the System Status window's flag, the
// keys and buttons that open and close them, the editor's worker results, and the windows.
//
//   input                                   effect
//   -------------------------------------   -------------------------------------------------------
//   F1, Ctrl+Comma, SETTINGS (menu flag)    the Owner Center opens with the live configuration, or
//                                           closes, dropping its workers and messages
//   Page Up, Page Down, Home                the board's day moves while none of its windows has
//                                           the keyboard (board_keys.hpp); else they are the window's
//   Escape the GUI toolkit left to the      the topmost window closes: System Status when it has the
//   board (no drop-down, field or tooltip   keyboard's focus or the Owner Center is closed, else the
//   took it)                                Owner Center (or the guided setup); nothing is saved
//   STATUS (menu flag)                      the System Status window shows until its close button
//                                           or an Escape
//   every frame while it is open            the workers' results are taken; the hot reload and the
//                                           remote exchange wait (BoardApp asks is_open)
//   SAVE & APPLY, FINISH & START DISPLAY    the saved configuration comes back to be applied
//   Refresh data sources                    the live configuration is applied again

#include "app/board_clock.hpp"
#include "app/frame_input.hpp"
#include "board/display_data.hpp"
#include "config/app_config.hpp"
#include "owner_center/owner_center_state.hpp"
#include "process/process_environment.hpp"

#include <filesystem>
#include <optional>
#include <string>

namespace merovan {

struct OwnerUi;

/// What the windows of one frame hand back to the board.
struct OwnerWindowsOutcome {
    std::optional<AppConfig> saved;  // a configuration saved by the Owner Center or the guided setup
    bool refresh = false;            // "Refresh data sources" was clicked
};

class OwnerCenterHost {
public:
    /// The editor for the configuration the board starts with; the guided setup is open from the
    /// first frame when onboarding is not completed. Its file dialogs start where `programs` says.
    OwnerCenterHost(const AppConfig& config, std::filesystem::path config_path, ProcessEnvironment programs);

    /// The Owner Center (or the guided setup) is shown.
    bool is_open() const { return state_.open; }
    /// The System Status window is shown.
    bool status_open() const { return status_open_; }

    /// A fresh editor after the live configuration was replaced from outside (a changed file, a
    /// remote configuration); unsaved edits are dropped.
    void rebuild(const AppConfig& live);

    /// The remote exchange replaced `live` (a received configuration, a rotated credential): a closed
    /// editor starts again from it and stays closed; an open one keeps the owner's edits and takes
    /// the credential.
    void remote_config_changed(const AppConfig& live);

    /// F1 or Ctrl+Comma opens or closes; Escape closes the topmost window (the editor without
    /// saving); Page Up, Page Down and Home go to `clock` while no window has the keyboard. Each
    /// press of the frame acts in turn, on the windows as the presses before it left them. Returns
    /// the Escapes that found no window.
    int handle_keys(const FrameInput& input, const AppConfig& live, BoardClock& clock);

    /// The display controls' SETTINGS and STATUS buttons, as the flags of one frame.
    void handle_menu(bool open_settings, bool open_status, const AppConfig& live);

    /// Takes the results of the editor's workers while it is open (a closed editor's workers are
    /// never looked at). The board draws a frame every 16 ms, so an awaited worker needs no repaint
    /// request of its own.
    void poll_workers();

    /// Draws this frame's windows (inside a GUI frame): System Status while its flag is set, then
    /// the guided setup or the Owner Center while open. Test mode edits go straight to `clock`.
    /// `file_error` says why the file on disk did not load, while the board runs on the last good
    /// settings (System Status, the Owner Center and the guided setup show it).
    OwnerWindowsOutcome draw(const OwnerUi& ui, const AppConfig& live, const std::optional<DisplayData>& data,
                             BoardClock& clock, Instant now, const std::optional<std::string>& file_error);

    const OwnerCenterState& state() const { return state_; }
    /// For the Remote and Donations pages' workers and for tests.
    OwnerCenterState& state() { return state_; }

private:
    /// Closes System Status or the editor, whichever is on top; false when neither is open.
    bool close_topmost_window();
    /// True when System Status is shown and has the keyboard's focus.
    bool status_focused() const;

    OwnerCenterState state_;
    bool status_open_ = false;
    bool opened_by_key_ = false;  // the last keys opened the editor: its first frame shows the focus mark
};

}  // namespace merovan
