#include "weather/weather_cache.hpp"

#include "common/file_io.hpp"
#include "common/log.hpp"
#include "common/white_space.hpp"

#include <system_error>

namespace merovan {

namespace {

constexpr std::string_view log_target = "merovan::data";

}  // namespace

void save_weather_cache(const std::filesystem::path& config_folder, std::string_view text) {
    std::error_code error;
    // The empty folder (a configuration file named without one) is the working folder, which exists.
    if (!config_folder.empty()) std::filesystem::create_directories(config_folder, error);
    // Each failure names the file of the step that failed and the system's reason.
    const auto failed = [](const std::string& what) { log::warn(log_target, "unable to save weather cache: " + what); };
    if (error) return failed("cannot create the folder " + config_folder.string() + ": " + error.message());
    const auto path = config_folder / weather_cache_file_name;
    auto temp_path = path;
    temp_path += ".tmp";
    if (const auto written = write_new_file_synced(temp_path, text, 0644); !written)
        return failed("cannot write the temporary file " + temp_path.string() + ": " + written.error().message);
    if (const auto replaced = replace_file(temp_path, path); !replaced)
        failed("cannot replace " + path.string() + " with " + temp_path.string() + ": " + replaced.error().message);
}

std::optional<std::string> load_weather_cache(const std::filesystem::path& config_folder) {
    const auto content = read_utf8_file(config_folder / weather_cache_file_name, max_weather_cache_bytes);
    if (!content) return std::nullopt;
    const auto text = trim(*content);
    if (text.empty()) return std::nullopt;
    return std::string(text);
}

}  // namespace merovan
