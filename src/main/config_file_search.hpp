#pragma once
// Which configuration file this board uses: the first that exists of
//   1. MEROVAN_CONFIG (as given)           4. /etc/merovan/config.toml
//   2. config.toml in the current folder   5. config.toml beside the program
//   3. the per-user file                   6. config.standard.toml in the current folder
// and otherwise config.toml in the current folder (which need not exist).

#include "main/start_environment.hpp"

#include <filesystem>
#include <optional>

namespace merovan {

/// Where the per-user configuration file lives: MEROVAN_USER_CONFIG, else APPDATA/Merovan/config.toml,
/// else XDG_CONFIG_HOME/merovan/config.toml, else HOME/.config/merovan/config.toml. Variables that
/// are blank or not UTF-8 are passed over; the path keeps the value untrimmed.
std::optional<std::filesystem::path> user_config_path(const StartEnvironment& env);

/// True when the file system can report the entry's status (links followed); relative paths are
/// taken from the start-up folder.
bool config_candidate_exists(const StartEnvironment& env, const std::filesystem::path& path);

/// The first existing candidate, or "config.toml" (relative) when none exists.
std::filesystem::path find_config_candidate(const StartEnvironment& env);

}  // namespace merovan
