#pragma once
// The weather cache ".weather-cache.txt" in the configuration folder: the last good weather text,
// exactly, without a line end, so a restarted board shows the last forecast at once.
// Both run on the UI thread (the file is small).

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace merovan {

inline constexpr std::string_view weather_cache_file_name = ".weather-cache.txt";
/// A larger cache file is ignored: a weather text is a few KiB.
inline constexpr std::size_t max_weather_cache_bytes = 1024 * 1024;

/// Writes the text through ".weather-cache.txt.tmp" and a rename, creating the folder first. A
/// failure is logged as a warning ("unable to save weather cache: " + the failed step, its file and
/// the system's text) and otherwise ignored.
void save_weather_cache(const std::filesystem::path& config_folder, std::string_view text);

/// The cached text, trimmed; nothing when the file is missing, unreadable, larger than
/// max_weather_cache_bytes, not UTF-8 or blank.
std::optional<std::string> load_weather_cache(const std::filesystem::path& config_folder);

}  // namespace merovan
