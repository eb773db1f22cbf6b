#pragma once
// Noticing that the configuration file changed on disk. The file's modification time is compared
// for equality with a baseline (a time that moves backwards is a change too), at most every 750 ms.
// The baseline moves before the file is loaded, so a file that does not load is not tried again
// until it changes again.

#include "config/app_config.hpp"

#include <chrono>
#include <filesystem>
#include <optional>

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
class HotReload {
public:
    HotReload(std::filesystem::path config_path, std::chrono::steady_clock::time_point now);

    /// The configuration to apply when the file changed and loaded (its last-known-good copy when
    /// it is broken), with one INFO line naming the file it came from; nothing otherwise. A file that
    /// loads neither way is logged once (WARN); a file that appears truncated (blank, or the start of
    /// its last-known-good copy: a write in progress or cut short) is never applied, and is logged
    /// once as an ERROR naming it.
    std::optional<AppConfig> poll(std::chrono::steady_clock::time_point now);

    /// The board itself wrote the file: its modification time now becomes the baseline (none when
    /// it cannot be read), so the write is not loaded back.
    void note_written();

    const ConfigWatch& watch() const { return watch_; }

private:
    ConfigWatch watch_;
};

}  // namespace merovan
