#pragma once
// BoardApp: the program's one application state, created once the window exists and updated once
// per frame on the UI thread. It owns the live configuration and one record per feature; each
// feature keeps its own state and is reached through its own methods.
//
// The per-frame update, in this order (a later step sees what an earlier one changed):
//   1. board clock      the effective instant of this frame (board_clock.hpp)
//   2. hot reload       apply config.toml again when it changed on disk (config_reload.hpp)
//   3. board content    a new DisplayData when the effective instant entered a new second (board_content.hpp)
//   4. keys             Page Up / Page Down step the test day, Home resets it
//   5. user activity    the time of the last input that shows a user at the board
//   6. repaint          ask for the next frame 16 ms ahead
//
// After the update the window has the board drawn (draw_board): BoardApp lends it the board's
// contents and keeps what the frame reported.

#include "app/board_clock.hpp"
#include "app/board_content.hpp"
#include "app/config_reload.hpp"
#include "app/frame_input.hpp"
#include "config/app_config.hpp"
#include "panels/board_contents.hpp"
#include "panels/board_panels.hpp"
#include "panels/draw_board.hpp"
#include "render/painter.hpp"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>

namespace merovan {

/// What a frame asks of the window.
struct FrameRequest {
    std::chrono::milliseconds repaint_after{16};  // draw the next frame this soon, even without input
};

class BoardApp {
public:
    /// `now` is the monotonic clock at creation (the first hot-reload check and the first user
    /// activity count from it). Never fails: a file whose status cannot be read leaves no baseline.
    BoardApp(AppConfig config, std::filesystem::path config_path, std::chrono::steady_clock::time_point now,
             ProviderFactory make_provider = make_display_data_provider);

    /// One frame's update (the steps listed above). Never fails.
    FrameRequest update(const FrameInput& input);

    /// Draws this frame's board through `painter` (after `update`, with the same input):
    /// `window_size` is the window's content area in points, `background` the background picture.
    /// Draws nothing before the first board content.
    void draw(Painter& painter, Vec2 window_size, const FrameInput& input, std::optional<TextureHandle> background,
              std::optional<TextureHandle> logo = std::nullopt);

    /// Makes `config` the live configuration: a new provider, no board content (the next frame
    /// builds it). Test mode, the hot-reload baseline and the user-activity time stay as they are.
    void apply_config(AppConfig config);

    const AppConfig& config() const { return config_; }
    /// How many configurations were applied since creation (0: none yet); the window installs the
    /// fonts, style and pictures again whenever it changes.
    std::uint64_t config_generation() const { return config_generation_; }
    const std::filesystem::path& config_path() const { return reload_.watch().config_path; }
    const HotReload& hot_reload() const { return reload_; }
    const BoardContent& content() const { return content_; }
    const UserActivity& user_activity() const { return activity_; }
    const BoardClock& clock() const { return clock_; }
    /// Test mode for the places that change it besides the keys (testing page, remote commands).
    BoardClock& clock() { return clock_; }
    /// What the last drawn frame reported (whether a slot drew the live stream).
    const BoardReport& board_report() const { return board_report_; }

private:
    AppConfig config_;
    std::uint64_t config_generation_ = 0;
    HotReload reload_;
    BoardContent content_;
    BoardClock clock_;
    UserActivity activity_;
    BoardPanels board_contents_;  // what the cells show, with what they keep between frames
    BoardReport board_report_;
};

}  // namespace merovan
