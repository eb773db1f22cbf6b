#pragma once
// Noticing that the configuration file changed on disk. The file's modification time is compared
// for equality with a baseline (a time that moves backwards is a change too), at most every 750 ms.
// The baseline moves before the file is loaded, so a file that does not load is not tried again
// until it changes again.

#include "config/app_config.hpp"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace merovan {

/// The hot-reload baseline of the configuration file.
struct ConfigWatch {
    std::filesystem::path config_path;                            // never changes
    std::optional<std::filesystem::file_time_type> config_mtime;  // when last loaded or written by the board
    std::chrono::steady_clock::time_point last_reload_check;      // when the file was last looked at
};

/// Time between two looks at the file.
inline constexpr std::chrono::milliseconds config_reload_interval{750};

/// The file's last-write time, or nothing when its status cannot be read (missing, no access).
std::optional<std::filesystem::file_time_type> read_modification_time(const std::filesystem::path& path);

/// A watch whose baseline is the file's modification time now (none when it cannot be read).
ConfigWatch start_config_watch(std::filesystem::path config_path, std::chrono::steady_clock::time_point now);

/// True when the file should be loaded again: 750 ms or more since the last look, the modification
/// time readable and different from the baseline. Moves `last_reload_check` on every look and the
/// baseline on a change.
bool config_file_changed(ConfigWatch& watch, std::chrono::steady_clock::time_point now);

/// The hot-reload feature: looks at the file on the frames it is due and loads it when it changed.
///
/// Every save leaves the last-known-good copy equal to what was saved, through a second load of the
/// file (a clean load refreshes the copy):
///   save by                               baseline          second load
///   ------------------------------------  ----------------  ------------------------------------------
///   the Owner Center, the guided setup    left as it was    the next check, once the window is closed:
///                                                           loaded and applied again, a fresh editor
///   a received configuration, a rotated   the file's time   note_written, at once: read back, not
///   credential                            after the write   applied again
///
/// While the file does not load, file_error says why (System Status shows it): from the load that
/// failed, or that fell back to the copy, until the file itself loads.
class HotReload {
public:
    HotReload(std::filesystem::path config_path, std::chrono::steady_clock::time_point now);

    /// The configuration to apply when the file changed and loaded (its last-known-good copy when
    /// it is broken), with one INFO line naming the file it came from; nothing otherwise. A file that
    /// loads neither way is logged once (WARN); a file that appears truncated (blank, or the start of
    /// its last-known-good copy: a write in progress or cut short) is never applied, and is logged
    /// once as an ERROR naming it.
    std::optional<AppConfig> poll(std::chrono::steady_clock::time_point now);

    /// The board itself wrote the file with the configuration it runs on: its modification time now
    /// becomes the baseline (none when it cannot be read), so the write is not applied again, and the
    /// file is read back as a load reads it, which leaves the last-known-good copy equal to it.
    void note_written();

    /// The Owner Center or the guided setup saved a validated configuration over the file: it loads
    /// now, so file_error is cleared at once (the window that saved may stay open, and the file's
    /// second load waits for it to close). The baseline stays.
    void note_saved() { file_error_.reset(); }

    /// The start-up ran on the last-known-good copy because the file did not load, for `error`.
    void note_start_error(std::string error) { file_error_ = std::move(error); }

    const ConfigWatch& watch() const { return watch_; }
    /// Why the file on disk did not load (the text its log line gives), while the board runs on the
    /// last good settings; nothing once the file has loaded.
    const std::optional<std::string>& file_error() const { return file_error_; }

private:
    ConfigWatch watch_;
    std::optional<std::string> file_error_;
};

}  // namespace merovan
