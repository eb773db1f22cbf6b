#pragma once
// BoardApp: the program's one application state, created once the window exists and updated once
// per frame on the UI thread. It owns the live configuration and one record per feature; each
// feature keeps its own state and is reached through its own methods.
//
// The per-frame update, in this order (a later step sees what an earlier one changed):
//   1. board clock      the effective instant of this frame (board_clock.hpp)
//   2. hot reload       apply config.toml again when it changed on disk, while the Owner Center is
//                       closed (config_reload.hpp)
//   3. remote           screenshots, command workers, the exchange with the remote-management
//                       service and its commands, paused while the Owner Center is open; what they
//                       ask of the board (RemoteEffects) applied at once (remote_commands.hpp)
//   4. board content    a new DisplayData when the effective instant entered a new second (board_content.hpp)
//   5. sound alert      a beep for each new second of the latest-Shema countdown (sound_alert.hpp)
//   6. keys             Page Up / Page Down step the test day, Home resets it, while none of the
//                       board's windows has the keyboard (board_keys.hpp); F1 or Ctrl+Comma opens
//                       or closes the Owner Center; an Escape the GUI toolkit left to the board
//                       closes the topmost window, else collapses the display controls' menu
//                       (owner_center_host.hpp)
//   7. user activity    the time of the last input that shows a user at the board
//   8. owner workers    the Owner Center's worker results, while it is open
//
// After the frame is drawn, next_frame says when the next one is due (frame_schedule.hpp): at the
// frame interval while something moves or a window is open, else at the end of a rest, when the
// display controls hide, or at the next whole second.
//
// After the update the window has the board drawn (draw_board): BoardApp lends it the board's
// contents (board_app_contents.hpp: the live-stream card and its player, the donation card) and keeps
// what the frame reported, which stops the live stream's player when no slot has drawn it for 2 s;
// after the board is drawn the frame's payment impression is reported when one is due. Then, inside the
// same GUI frame, show_display_controls: the MENU button and its five buttons while a user was at the
// board in the last 10 s and the Owner Center is closed (display_controls_host.hpp; SETTINGS and
// STATUS open the windows); then draw_windows: System Status and the Owner Center over the board, and
// the configuration they hand back applied. Once the frame is drawn, the window asks
// take_screenshot_requests which screenshots to capture.

#include "app/board_app_contents.hpp"
#include "app/board_clock.hpp"
#include "app/board_content.hpp"
#include "app/config_reload.hpp"
#include "app/display_controls_host.hpp"
#include "app/frame_input.hpp"
#include "app/frame_schedule.hpp"
#include "app/owner_center_host.hpp"
#include "app/remote_commands.hpp"
#include "app/sound_alert.hpp"
#include "config/app_config.hpp"
#include "panels/board_contents.hpp"
#include "panels/draw_board.hpp"
#include "process/process_environment.hpp"
#include "remote/remote_protocol.hpp"
#include "render/painter.hpp"
#include "sound/beeper.hpp"
#include "ui/font_atlas.hpp"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace merovan {

/// What a frame asks of the window.
struct FrameRequest {
    std::chrono::steady_clock::time_point due;  // draw the next frame by then, even without input
};

/// What the board reaches outside itself through; tests replace each.
struct BoardAppServices {
    ProcessEnvironment programs;       // where outside programs (file dialog, stream players) are looked for
    RemoteTransport remote_transport;  // how the remote-management service is reached
    std::unique_ptr<Beeper> beeper;    // sounds the latest-Shema alert; none: the SDL beeper
};

class BoardApp {
public:
    /// `now` is the monotonic clock at creation (the first hot-reload check and the first user
    /// activity count from it). Never fails: a file whose status cannot be read leaves no baseline.
    /// `make_provider` builds the board's data provider for a configuration.
    BoardApp(AppConfig config, std::filesystem::path config_path, std::chrono::steady_clock::time_point now,
             ProviderFactory make_provider = make_display_data_provider, BoardAppServices services = {});

    /// One frame's update (the steps listed above). Never fails.
    void update(const FrameInput& input);

    /// Draws this frame's board through `painter` (after `update`, with the same input):
    /// `window_size` is the window's content area in points, `background` the background picture,
    /// `logo` the ticker's logo, `payment_textures` the payment slots' pictures. Draws nothing
    /// before the first board content.
    void draw(Painter& painter, Vec2 window_size, const FrameInput& input, std::optional<TextureHandle> background,
              std::optional<TextureHandle> logo = std::nullopt, const PaymentTextures& payment_textures = {});

    /// The display controls of this frame, drawn with `fonts` inside the GUI frame after draw, in
    /// front of every window. Their day buttons change test mode at once; SETTINGS and STATUS open
    /// the Owner Center and System Status (and raise their flags for this frame only, menu_actions).
    void show_display_controls(const FontAtlas& fonts, const FrameInput& input);

    /// The frame's windows over the board, drawn inside the GUI frame after the display controls:
    /// System Status and the Owner Center. A configuration they saved, or a refresh of the data
    /// sources, is applied here.
    void draw_windows(const OwnerUi& ui, const FrameInput& input);

    /// Makes `config` the live configuration: a new provider, no board content (the next frame
    /// builds it). Test mode, the hot-reload baseline and the user-activity time stay as they are.
    void apply_config(AppConfig config);

    /// The start-up ran on the last-known-good copy because the file did not load, for `error`:
    /// System Status says so until the file loads.
    void note_start_error(std::string error) { reload_.note_start_error(std::move(error)); }

    /// The tags of the screenshots to capture from the frame just drawn.
    std::vector<std::string> take_screenshot_requests();

    /// After the frame was drawn (update, draw, the controls and the windows with the same input):
    /// when the next frame is due.
    FrameRequest next_frame(const FrameInput& input) const;

    const AppConfig& config() const { return config_; }
    /// How many configurations were applied since creation (0: none yet); the window installs the
    /// fonts, style and pictures again whenever it changes.
    std::uint64_t config_generation() const { return config_generation_; }
    const std::filesystem::path& config_path() const { return reload_.watch().config_path; }
    const HotReload& hot_reload() const { return reload_; }
    const BoardContent& content() const { return content_; }
    const UserActivity& user_activity() const { return activity_; }
    const SoundAlert& sound_alert() const { return sound_; }
    const DisplayControlsHost& display_controls() const { return controls_; }
    /// The display controls' menu for the places that open it besides its MENU button (tests).
    DisplayControlsHost& display_controls() { return controls_; }
    /// What the display controls' buttons asked in this frame; all false in every other frame.
    const DisplayControlsActions& menu_actions() const { return controls_.actions(); }
    const BoardClock& clock() const { return clock_; }
    /// Test mode for the places that change it besides the keys and the board's own features (tests).
    BoardClock& clock() { return clock_; }
    const OwnerCenterHost& owner_center() const { return owner_; }
    /// For the display controls' SETTINGS and STATUS flags (handle_menu).
    OwnerCenterHost& owner_center() { return owner_; }
    const RemoteCommands& remote() const { return remote_; }
    /// What the last drawn frame reported (whether a slot drew the live stream).
    const BoardReport& board_report() const { return board_report_; }
    /// The board's inline player of the live stream.
    const InlinePlayer& live_stream() const { return board_contents_.live_stream(); }
    /// The donation card and its impression reports.
    const DonationPanel& donations() const { return board_contents_.donations(); }

private:
    /// Hot reload: applies the file when it changed and gives the Owner Center a fresh editor.
    void reload_if_changed(const FrameInput& input);
    /// Does what the remote step asked, in the record's order.
    void apply_remote_effects(RemoteEffects effects);

    AppConfig config_;
    std::uint64_t config_generation_ = 0;
    HotReload reload_;
    BoardContent content_;
    BoardClock clock_;
    SoundAlert sound_;
    UserActivity activity_;
    OwnerCenterHost owner_;
    bool owner_center_drawn_ = false;  // whether the last drawn frame showed the Owner Center
    RemoteCommands remote_;
    DisplayControlsHost controls_;
    BoardAppContents board_contents_;  // what the cells show, with what they keep between frames
    BoardReport board_report_;
    std::optional<std::chrono::steady_clock::time_point> last_input_;  // the last input event of any kind
};

}  // namespace merovan
