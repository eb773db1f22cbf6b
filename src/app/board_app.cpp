#include "app/board_app.hpp"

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

}  // namespace merovan
