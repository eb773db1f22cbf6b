#pragma once
// The configuration file on disk: loading with the last-known-good fallback, and saving so that the file
// is at every moment either the complete old text or the complete new one.
//
// These files lie side by side, all readable and writable by the board's account only (0600):
//   config.toml               the configuration (any name the start-up chose)
//   config.toml.last-good     a copy of the last file that loaded cleanly
//   .config.toml.tmp          the new text of a save, before it is renamed over the file
//   config.toml.did-not-load  the file as it was when a save replaced it while it did not load: the
//                             owner's hand edits, kept byte for byte (the latest such file only)
// The board's remote-management credential lives in the file, so its value never reaches a log line.
//
// Every save (SAVE & APPLY, the guided setup's FINISH, a received configuration, a rotated
// credential) goes through save_config, which decides what the old file becomes:
//   old file at the path                  last-known-good copy      did-not-load copy
//   ------------------------------------  ------------------------  --------------------------------
//   missing, not a file (a folder), or    unchanged                 unchanged
//   blank (nothing of the owner's)
//   loads (reads, validates, not cut)     the old file              unchanged
//   does not load (also: cut short, not   unchanged                 the old file, before the rename;
//   UTF-8)                                                          the save fails when it cannot be
//                                                                   kept (the file cannot be read or
//                                                                   is over the size limit, the disk
//                                                                   is full): nothing is replaced
//
// A text cut short still reads: an empty file is a valid configuration, and so is nearly every
// prefix of one. A file that is blank, or a strict prefix of the last-known-good copy (an outside
// editor's torn write, a file truncated by a full disk), "appears truncated": it is never taken as
// the configuration and never replaces the last-known-good copy.
//
//   file at the path                     | load_config (start-up)        | reload_config (hot reload)
//   -------------------------------------+-------------------------------+---------------------------
//   missing                              | the built-in defaults         | the built-in defaults
//   unreadable (a folder), too large     | the error                     | the error
//   appears truncated                    | last-known-good + ERROR line  | the error (appears_truncated)
//   reads and validates                  | it; copy refreshed            | it; copy refreshed
//   does not read (bytes that are not    | last-known-good + ERROR line  | last-known-good + ERROR line
//   UTF-8 too) or validate               |                               |
//     and no usable last-known-good copy | the error                     | the error
//
// Bytes that are not UTF-8 are a reading error like a typo, at the line and column of the first such
// byte ("byte 0xE9 is not valid UTF-8: save the file as UTF-8"), or, for a file saved as UTF-16,
// "the text is UTF-16, not UTF-8: save the file as UTF-8": one wrong byte never stops a board that
// has good settings to show.

#include "config/app_config.hpp"

#include <cstddef>
#include <expected>
#include <filesystem>
#include <optional>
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
    bool appears_truncated = false;   // the file is blank or a strict prefix of its last-known-good copy

    /// The message followed by each cause after ": ".
    std::string text() const;
};

/// A configuration loaded from a file, and the file it came from (the file or its last-known-good copy).
struct LoadedConfig {
    AppConfig config;
    std::filesystem::path source;
    // Why the file itself did not load when its last-known-good copy stood in (the text the ERROR
    // line quotes, with the line and column of a reading error); nothing when the file loaded.
    std::optional<std::string> file_error;
};

/// Reads a configuration text, migrates it and validates it. A reading error's text form quotes at most
/// a bounded part of the faulty line and never shows the board_token value (credential_mask.hpp).
std::expected<AppConfig, ConfigError> parse_config(std::string_view text);

/// The configuration at `path` for the start-up: the built-in defaults when the file does not exist
/// (nothing written); the file's configuration, refreshing the last-known-good copy; when the text does
/// not read (bytes that are not UTF-8 included) or validate, or appears truncated, the last-known-good
/// copy's configuration (one ERROR line on merovan::config, nothing written); otherwise the error. A
/// file that cannot be read (a folder, more than max_config_file_bytes) is an error without fallback.
std::expected<AppConfig, ConfigError> load_config(const std::filesystem::path& path);

/// load_config, telling also which file the configuration came from and, when the last-known-good
/// copy stood in, why the file itself did not load (the start-up hands that on to the board).
std::expected<LoadedConfig, ConfigError> load_config_and_source(const std::filesystem::path& path);

/// The same for the hot reload, except that a file that appears truncated is an error (with
/// `appears_truncated` set, naming the file) rather than a reason to use the last-known-good copy.
std::expected<LoadedConfig, ConfigError> reload_config(const std::filesystem::path& path);

/// What a save did besides writing the file.
struct SavedConfig {
    /// Where the old file, which did not load, was kept before the save replaced it (the message
    /// after the save names it); nothing when there was no such file.
    std::optional<std::filesystem::path> kept_unloaded;
};

/// Validates and writes the configuration's file text through the temporary file. Just before the
/// rename, the old file becomes the last-known-good copy when it still loads, and is kept as the
/// did-not-load copy (one WARN line on merovan::config naming both files) when it does not.
/// A failed file operation names the file and the system's reason.
std::expected<SavedConfig, ConfigError> save_config(const AppConfig& config, const std::filesystem::path& path);

/// The last-known-good copy of a configuration path: same folder, file name + ".last-good"
/// ("config.toml.last-good" when the path has no usable file name).
std::filesystem::path last_good_path(const std::filesystem::path& path);

/// Where a save keeps a file that did not load: same folder, file name + ".did-not-load".
std::filesystem::path did_not_load_path(const std::filesystem::path& path);

/// The temporary file of a save: same folder, "." + file name + ".tmp".
std::filesystem::path config_temp_path(const std::filesystem::path& path);

}  // namespace merovan
