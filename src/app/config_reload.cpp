/*
 * Polls the configuration file's modification time and turns a change into a configuration to
 * apply. HotReload owns the watch: poll asks config_file_changed first and loads only on a change,
 * while note_written moves the same baseline so that the board's own write does not come back
 * through poll.
 */
#include "app/config_reload.hpp"

#include "common/log.hpp"
#include "config/config_file.hpp"

#include <system_error>
#include <utility>

namespace merovan {
namespace {

constexpr std::string_view log_target = "merovan::app";

}  // namespace

std::optional<std::filesystem::file_time_type> read_modification_time(const std::filesystem::path& path) {
    std::error_code ec;
    const auto time = std::filesystem::last_write_time(path, ec);
    if (ec) return std::nullopt;
    return time;
}

ConfigWatch start_config_watch(std::filesystem::path config_path, std::chrono::steady_clock::time_point now) {
    // Read before the path is moved into the watch.
    auto mtime = read_modification_time(config_path);
    return ConfigWatch{std::move(config_path), mtime, now};
}

bool config_file_changed(ConfigWatch& watch, std::chrono::steady_clock::time_point now) {
    // With a look at 0 ms, a call at 740 ms returns here; one at 760 ms looks, and the next look
    // is then due at 1510 ms.
    if (now - watch.last_reload_check < config_reload_interval) return false;
    watch.last_reload_check = now;
    const auto mtime = read_modification_time(watch.config_path);
    if (!mtime) return false;  // looked at again 750 ms later, without a message
    // An empty baseline equals no readable time, so a file that first appears after the start
    // counts as changed.
    if (watch.config_mtime == mtime) return false;
    watch.config_mtime = mtime;
    return true;
}

HotReload::HotReload(std::filesystem::path config_path, std::chrono::steady_clock::time_point now)
    : watch_(start_config_watch(std::move(config_path), now)) {}

void HotReload::note_written() {
    // Taken before the read-back, so a later write that changes the time is still noticed by poll.
    watch_.config_mtime = read_modification_time(watch_.config_path);
    // The text just written was validated, so it loads: the read-back only refreshes the copy.
    auto loaded = reload_config(watch_.config_path);
    if (!loaded)
        file_error_ = loaded.error().text();
    else
        file_error_ = std::move(loaded->file_error);
}

std::optional<AppConfig> HotReload::poll(std::chrono::steady_clock::time_point now) {
    if (!config_file_changed(watch_, now)) return std::nullopt;
    auto loaded = reload_config(watch_.config_path);
    if (!loaded) {
        const ConfigError& error = loaded.error();
        file_error_ = error.text();
        if (error.appears_truncated)
            log::error(log_target, "config hot-reload failed: " + error.text() + "; keeping the running configuration");
        else
            log::warn(log_target, "config hot-reload failed: " + error.text());
        return std::nullopt;
    }
    // Empty after a clean load, which clears an older error; set when the configuration returned
    // is the fallback copy.
    file_error_ = std::move(loaded->file_error);
    log::info(log_target, "config reloaded from " + loaded->source.string());
    return std::move(loaded->config);
}

}  // namespace merovan
