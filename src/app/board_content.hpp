#pragma once
// The board content feature: the provider a configuration asks for and the DisplayData of the
// effective instant's current second, built at most once per whole second.

#include "board/display_data.hpp"
#include "board/display_data_provider.hpp"
#include "config/app_config.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace merovan {

/// Builds the content provider for a configuration and its file's path.
using ProviderFactory =
    std::function<std::unique_ptr<DisplayDataProvider>(const AppConfig& config, const std::filesystem::path& path)>;

/// The provider a configuration asks for: the sample provider when `sample_mode` is set, else the
/// live provider for the configuration and its file.
std::unique_ptr<DisplayDataProvider> make_display_data_provider(const AppConfig& config,
                                                                const std::filesystem::path& path);

class BoardContent {
public:
    BoardContent(ProviderFactory make_provider, const AppConfig& config, const std::filesystem::path& config_path);

    /// A new provider for the configuration; the content is dropped, so the next update builds it.
    void rebuild(const AppConfig& config, const std::filesystem::path& config_path);

    /// Builds the content when there is none or the effective instant entered another whole second.
    void update(Instant effective, const std::string& ticker_text);

    const std::optional<DisplayData>& data() const { return data_; }
    /// Numbers the content: 1 for the first DisplayData built, one more for each built after it,
    /// so it changes exactly when data() does (0: none built yet).
    std::uint64_t generation() const { return generation_; }
    /// The whole second of the instant the content was built for.
    std::optional<std::int64_t> last_second() const { return last_second_; }

private:
    ProviderFactory make_provider_;
    std::unique_ptr<DisplayDataProvider> provider_;
    std::optional<DisplayData> data_;
    std::optional<std::int64_t> last_second_;
    std::uint64_t generation_ = 0;
};

}  // namespace merovan
