/*
 * Picks the provider for a configuration and caches what it builds; frames within one whole second
 * share the result, so new ticker text alone waits for the next second or a rebuild.
 */
#include "app/board_content.hpp"

#include "app/board_clock.hpp"
#include "board/live_data_provider.hpp"
#include "board/sample_data_provider.hpp"
#include "common/time_zone.hpp"

#include <utility>

namespace merovan {

std::unique_ptr<DisplayDataProvider> make_display_data_provider(const AppConfig& config,
                                                                const std::filesystem::path& path) {
    // The sample content reads local time in the computer's own zone, never the configured one.
    if (config.sample_mode) return std::make_unique<SampleDataProvider>(system_time_zone());
    return std::make_unique<LiveDataProvider>(config, path);
}

// make_provider_ is declared before provider_, so it is already set when the second initialiser
// calls it.
BoardContent::BoardContent(ProviderFactory make_provider, const AppConfig& config,
                           const std::filesystem::path& config_path)
    : make_provider_(std::move(make_provider)), provider_(make_provider_(config, config_path)) {}

void BoardContent::rebuild(const AppConfig& config, const std::filesystem::path& config_path) {
    provider_ = make_provider_(config, config_path);
    // generation_ is not reset, so content from the new provider never reuses an earlier number.
    data_.reset();
    last_second_.reset();
}

void BoardContent::update(Instant effective, const std::string& ticker_text) {
    if (!provider_) return;
    const std::int64_t second = whole_second(effective);
    if (data_ && last_second_ == second) return;
    data_ = provider_->display_data(effective, ticker_text);
    // Set only after the build: if display_data throws, the next update tries again.
    last_second_ = second;
    ++generation_;
}

}  // namespace merovan
