#include "app/board_app.hpp"

#include <algorithm>
#include <utility>

namespace merovan {

BoardApp::BoardApp(AppConfig config, std::filesystem::path config_path, std::chrono::steady_clock::time_point now,
                   ProviderFactory make_provider)
    : config_(std::move(config)),
      reload_(std::move(config_path), now),
      content_(std::move(make_provider), config_, reload_.watch().config_path),
      activity_{now} {}

void BoardApp::apply_config(AppConfig config) {
    config_ = std::move(config);
    ++config_generation_;
    content_.rebuild(config_, config_path());
}

FrameRequest BoardApp::update(const FrameInput& input) {
    const Instant effective = clock_.update(input.now, config_.timezone);
    if (auto loaded = reload_.poll(input.monotonic)) apply_config(std::move(*loaded));
    content_.update(effective, config_.ticker_text);
    clock_.handle_keys(input);
    activity_.update(input);
    return FrameRequest{};
}

void BoardApp::draw(Painter& painter, Vec2 window_size, const FrameInput& input,
                    std::optional<TextureHandle> background, std::optional<TextureHandle> logo) {
    const auto& data = content_.data();
    if (!data) return;
    const TestMode& test = clock_.test_mode();
    BoardInputs inputs{window_size,
                       input.running_seconds,
                       static_cast<float>(std::max(input.frame_seconds, 0.0)),
                       test.test_day_offset,
                       test.time_override,
                       background,
                       logo};
    board_report_ = draw_board(painter, *data, config_, inputs, board_contents_);
}

}  // namespace merovan
