#pragma once
// BoardApp: the program's one application state, created once the window exists and updated once
// per frame on the UI thread. It owns the live configuration and what is built from it.
//
// The per-frame update, in this order (a later step sees what an earlier one changed):
//    1. frame step          the time since the previous frame (for the board's animations)
//    2. board clock         the effective instant of this frame (board_clock.hpp)
//    3. hot reload          apply config.toml again when it changed on disk (config_reload.hpp)
//    4-7. remote service    screenshot and credential workers, the remote exchange and its commands
//    8. board content       a new DisplayData when the effective instant entered a new second
//    9-10. latest Shema     the row for the Owner Center's testing page; the alert's beeps
//   11. board               draw_board
//   12. payment impressions
//   13. System Status window
//   14. keys                Page Up / Page Down step the test day, Home resets it; the Owner Center shortcut
//   15. user activity       the time of the last input that shows a user at the board
//   16-19. display controls, Escape, status refresh, Owner Center windows
//   20. repaint             ask for the next frame 16 ms ahead
// FIXME: steps 1, 4-7, 9-13 and 16-19 and the Owner Center shortcut belong to subsystems that are
// not built yet (drawing, remote management, sound alert, donations, Owner Center); until the board
// is drawn the window shows the default theme's board colour. The hot reload is to pause while the
// Owner Center is open, which does not exist yet.

#include "app/board_clock.hpp"
#include "app/config_reload.hpp"
#include "app/frame_input.hpp"
#include "config/app_config.hpp"
#include "board/display_data.hpp"
#include "board/display_data_provider.hpp"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

namespace merovan {

/// Builds the content provider for a configuration and its file's path.
using ProviderFactory =
    std::function<std::unique_ptr<DisplayDataProvider>(const AppConfig& config, const std::filesystem::path& path)>;

/// The provider a configuration asks for: the sample provider when `sample_mode` is set, else the
/// live provider for the configuration and its file.
std::unique_ptr<DisplayDataProvider> make_display_data_provider(const AppConfig& config,
                                                                const std::filesystem::path& path);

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

    /// Makes `config` the live configuration: a new provider, no board content (the next frame
    /// builds it). Test mode, the hot-reload baseline and the user-activity time stay as they are.
    void apply_config(AppConfig config);

    const AppConfig& config() const { return config_; }
    const std::filesystem::path& config_path() const { return watch_.config_path; }
    const ConfigWatch& config_watch() const { return watch_; }
    const std::optional<DisplayData>& board_data() const { return board_data_; }
    std::optional<std::int64_t> last_data_second() const { return last_data_second_; }
    /// The effective instant of the last frame (none before the first frame).
    std::optional<Instant> effective() const { return effective_; }
    const TestMode& test_mode() const { return test_mode_; }
    /// Test mode for the places that change it besides the keys (testing page, remote commands).
    TestMode& test_mode() { return test_mode_; }
    std::chrono::steady_clock::time_point last_activity() const { return last_activity_; }

private:
    void check_config_reload(std::chrono::steady_clock::time_point now);
    void update_board_data(Instant effective);
    void handle_test_day_keys(const FrameInput& input);

    AppConfig config_;
    ConfigWatch watch_;
    ProviderFactory make_provider_;
    std::unique_ptr<DisplayDataProvider> data_provider_;
    std::optional<DisplayData> board_data_;
    std::optional<std::int64_t> last_data_second_;  // whole second of the instant board_data_ was built for
    std::optional<Instant> effective_;
    TestMode test_mode_;
    std::chrono::steady_clock::time_point last_activity_;
};

}  // namespace merovan
