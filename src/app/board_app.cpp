#include "app/board_app.hpp"

#include "common/log.hpp"
#include "common/time_zone.hpp"
#include "config/config_file.hpp"
#include "board/live_data_provider.hpp"
#include "board/sample_data_provider.hpp"

#include <algorithm>
#include <utility>

namespace merovan {

std::unique_ptr<DisplayDataProvider> make_display_data_provider(const AppConfig& config,
                                                                const std::filesystem::path& path) {
    // The sample content reads local time in the computer's own zone, never the configured one.
    if (config.sample_mode) return std::make_unique<SampleDataProvider>(system_time_zone());
    return std::make_unique<LiveDataProvider>(config, path);
}

BoardApp::BoardApp(AppConfig config, std::filesystem::path config_path, std::chrono::steady_clock::time_point now,
                   ProviderFactory make_provider)
    : config_(std::move(config)),
      watch_(start_config_watch(std::move(config_path), now)),
      make_provider_(std::move(make_provider)),
      data_provider_(make_provider_(config_, watch_.config_path)),
      last_activity_(now) {}

void BoardApp::apply_config(AppConfig config) {
    config_ = std::move(config);
    auto provider = make_provider_(config_, watch_.config_path);
    data_provider_ = std::move(provider);
    board_data_.reset();
    last_data_second_.reset();
}

FrameRequest BoardApp::update(const FrameInput& input) {
    // 2. Board clock: one effective instant for the whole frame. The zone is looked up only when
    // an override needs it.
    const Instant effective =
        effective_instant(input.now, test_mode_.test_day_offset, test_mode_.time_override,
                          test_mode_.time_override ? board_time_zone(config_.timezone) : nullptr);
    effective_ = effective;

    // 3. Hot reload.
    check_config_reload(input.monotonic);

    // 8. Board content, at most once per whole second of the effective instant.
    update_board_data(effective);

    // 14. Keys.
    handle_test_day_keys(input);

    // 15. User activity.
    if (std::ranges::any_of(input.events, counts_as_activity)) last_activity_ = input.monotonic;

    // 20. Repaint.
    return FrameRequest{};
}

void BoardApp::check_config_reload(std::chrono::steady_clock::time_point now) {
    if (!config_file_changed(watch_, now)) return;
    auto loaded = load_config(watch_.config_path);
    if (!loaded) {
        log::warn("merovan::app", "config hot-reload failed: " + loaded.error().text());
        return;
    }
    apply_config(std::move(*loaded));
}

void BoardApp::update_board_data(Instant effective) {
    if (!data_provider_) return;
    const std::int64_t second = whole_second(effective);
    if (board_data_ && last_data_second_ == second) return;
    board_data_ = data_provider_->display_data(effective, config_.ticker_text);
    last_data_second_ = second;
}

void BoardApp::handle_test_day_keys(const FrameInput& input) {
    if (was_pressed(input, BoardKey::page_up)) test_mode_.test_day_offset = step_day_offset(test_mode_.test_day_offset, 1);
    if (was_pressed(input, BoardKey::page_down)) test_mode_.test_day_offset = step_day_offset(test_mode_.test_day_offset, -1);
    if (was_pressed(input, BoardKey::home)) test_mode_.test_day_offset = 0;  // the time override stays
}

}  // namespace merovan
