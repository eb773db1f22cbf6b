#pragma once
// What start-up reads from outside the program, gathered once so that the choice of the
// configuration file can be made (and tested) from a given environment.

#include "process/process_environment.hpp"

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace merovan {

/// True when the existing file at `path` can be opened for writing (it is not created or truncated).
bool is_writable(const std::filesystem::path& path);

struct StartEnvironment {
    std::map<std::string, std::string, std::less<>> variables;  // environment variables, raw bytes
    std::filesystem::path current_dir;                          // absolute; the folder current at start-up
    std::optional<std::filesystem::path> executable_dir;        // folder of the running program, when known
    std::filesystem::path system_config_path = "/etc/merovan/config.toml";
    std::function<bool(const std::filesystem::path&)> writable = &is_writable;

    /// The variable's value when it is set and valid UTF-8; otherwise nothing.
    std::optional<std::string> variable(std::string_view name) const;

    /// A relative path taken from the start-up folder; an absolute one unchanged.
    std::filesystem::path on_disk(const std::filesystem::path& path) const;

    /// Where the board's outside programs are looked for: the PATH variable as it is, bytes that
    /// are not UTF-8 included (a folder name need not be text); none when it is not set.
    ProcessEnvironment process_environment() const;

    /// The environment of this process.
    static StartEnvironment from_process();
};

}  // namespace merovan
