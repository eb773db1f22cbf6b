#pragma once
// The configuration file on disk: loading with the last-known-good fallback, and saving so that the file
// is at every moment either the complete old text or the complete new one.
//
// Three files lie side by side, all readable and writable by the board's account only (0600):
//   config.toml             the configuration (any name the start-up chose)
//   config.toml.last-good   a copy of the last file that loaded cleanly
//   .config.toml.tmp        the new text of a save, before it is renamed over the file
// The board's remote-management credential lives in the file, so its value never reaches a log line.

#include "config/app_config.hpp"

#include <expected>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace merovan {

/// The largest configuration file read, in bytes: the limit of a configuration received from the
/// remote-management service. A file on disk is read whole on the UI thread (start-up, hot reload).
inline constexpr std::size_t max_config_file_bytes = 64 * 1024 * 1024;

/// Why a configuration could not be loaded, read or saved.
struct ConfigError {
    std::string message;
    std::vector<std::string> causes;  // further detail, shown after the message

    /// The message followed by each cause after ": ".
    std::string text() const;
};

/// Reads a configuration text, migrates it and validates it. A reading error's text form (which quotes
/// the faulty line) never shows the board_token value: a quoted line naming the key is masked after its
/// "=", and the value itself is masked wherever it stands (the section's array form, a multi-line string).
std::expected<AppConfig, ConfigError> parse_config(std::string_view text);

/// The configuration at `path`: the built-in defaults when the file does not exist (nothing written);
/// the file's configuration, refreshing the last-known-good copy; when the text does not read or validate,
/// the last-known-good copy's configuration (one ERROR line on merovan::config, nothing written);
/// otherwise the error. A file that cannot be read (a folder, bytes that are not UTF-8) is an error
/// without fallback.
std::expected<AppConfig, ConfigError> load_config(const std::filesystem::path& path);

/// Validates and writes the configuration's file text through the temporary file. The old file, if it
/// still loads, becomes the last-known-good copy just before the rename.
std::expected<void, ConfigError> save_config(const AppConfig& config, const std::filesystem::path& path);

/// The last-known-good copy of a configuration path: same folder, file name + ".last-good"
/// ("config.toml.last-good" when the path has no usable file name).
std::filesystem::path last_good_path(const std::filesystem::path& path);

/// The temporary file of a save: same folder, "." + file name + ".tmp".
std::filesystem::path config_temp_path(const std::filesystem::path& path);

}  // namespace merovan
