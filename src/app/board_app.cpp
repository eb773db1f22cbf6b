#include "app/board_app.hpp"

#include "ui/display_controls_view.hpp"

#include <algorithm>
#include <utility>

namespace merovan {

BoardApp::BoardApp(AppConfig config, std::filesystem::path config_path, std::chrono::steady_clock::time_point now,
                   ProviderFactory make_provider, std::unique_ptr<Beeper> beeper)
    : config_(std::move(config)),
      reload_(std::move(config_path), now),
      content_(std::move(make_provider), config_, reload_.watch().config_path),
      sound_(std::move(beeper)),
      activity_{now} {}

void BoardApp::apply_config(AppConfig config) {
    config_ = std::move(config);
    ++config_generation_;
    controls_.config_changed();
    content_.rebuild(config_, config_path());
}

FrameRequest BoardApp::update(const FrameInput& input) {
    const Instant effective = clock_.update(input.now, config_.timezone);
    if (auto loaded = reload_.poll(input.monotonic)) apply_config(std::move(*loaded));
    content_.update(effective, config_.ticker_text);
    sound_.update(config_.alerts, content_.data() ? content_.data()->sof_zman_alert_seconds : std::nullopt);
    clock_.handle_keys(input);
    activity_.update(input);
    return FrameRequest{};
}

void BoardApp::show_display_controls(const FontAtlas& fonts, const FrameInput& input) {
    // Nothing hosts the Owner Center yet, so only time hides the controls.
    constexpr bool owner_center_open = false;
    if (!controls_.begin_frame(input.monotonic, activity_.last, owner_center_open)) return;
    const DisplayControlsActions actions = display_controls_overlay(
        controls_.menu_open(), clock_.test_mode().test_day_offset, controls_.problem_count(config_), fonts);
    controls_.act(actions, clock_);
}

void BoardApp::draw(Painter& painter, Vec2 window_size, const FrameInput& input,
                    std::optional<TextureHandle> background) {
    const auto& data = content_.data();
    if (!data) return;
    const TestMode& test = clock_.test_mode();
    BoardInputs inputs{window_size,
                       input.running_seconds,
                       static_cast<float>(std::max(input.frame_seconds, 0.0)),
                       test.test_day_offset,
                       test.time_override,
                       background};
    board_report_ = draw_board(painter, *data, config_, inputs, board_contents_);
}

}  // namespace merovan
