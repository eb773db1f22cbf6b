#include "app/board_app.hpp"

#include <algorithm>
#include <utility>

namespace merovan {

BoardApp::BoardApp(AppConfig config, std::filesystem::path config_path, std::chrono::steady_clock::time_point now,
                   ProviderFactory make_provider, std::string path_variable)
    : config_(std::move(config)),
      reload_(std::move(config_path), now),
      content_(std::move(make_provider), config_, reload_.watch().config_path),
      activity_{now},
      owner_(config_, reload_.watch().config_path, std::move(path_variable)) {}

void BoardApp::apply_config(AppConfig config) {
    config_ = std::move(config);
    ++config_generation_;
    content_.rebuild(config_, config_path());
}

FrameRequest BoardApp::update(const FrameInput& input) {
    const Instant effective = clock_.update(input.now, config_.timezone);
    if (!owner_.is_open()) reload_if_changed(input);
    content_.update(effective, config_.ticker_text);
    clock_.handle_keys(input);
    owner_.handle_keys(input, config_);
    activity_.update(input);
    owner_.poll_workers();
    return FrameRequest{};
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

void BoardApp::draw_windows(const OwnerUi& ui, const FrameInput& input) {
    OwnerWindowsOutcome outcome = owner_.draw(ui, config_, content_.data(), clock_, input.now);
    if (outcome.refresh) apply_config(config_);
    if (outcome.saved) apply_config(std::move(*outcome.saved));
}

void BoardApp::reload_if_changed(const FrameInput& input) {
    auto loaded = reload_.poll(input.monotonic);
    if (!loaded) return;
    apply_config(std::move(*loaded));
    owner_.rebuild(config_);
}

}  // namespace merovan
