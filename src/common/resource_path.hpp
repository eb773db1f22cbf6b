#pragma once
// Where a file the configuration names is read from: a content file of a configured folder, a
// picture file. A relative folder or path (such as the default "content/days") is looked for under
// several base folders, in this order:
//   1. the folder as written (relative to the working folder)
//   2. the configuration file's folder
//   3. MEROVAN_RESOURCE_DIR, trimmed (ignored when blank or not UTF-8)
//   4. MEROVAN_CONFIG_DIR, the same way
//   5. the working folder
//   6. the folder of the running program
// A folder reached twice is tried once; an absolute folder is the only candidate. The first candidate
// holding the file wins; without one, the file is looked for in the folder as written.
//
// The process's environment, working folder and program folder come in as a record, so callers
// (and tests) decide where they come from.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace merovan {

/// The base folders of the search, as the process knows them; an absent one is left out.
struct ResourceSearchFolders {
    std::optional<std::filesystem::path> config_dir;   // folder of the configuration file; skipped when empty
    std::optional<std::string> resource_dir_variable;  // MEROVAN_RESOURCE_DIR as set, untrimmed
    std::optional<std::string> config_dir_variable;    // MEROVAN_CONFIG_DIR as set, untrimmed
    std::optional<std::filesystem::path> working_dir;
    std::optional<std::filesystem::path> executable_dir;  // folder holding the running program
};

/// The configuration file's folder: the parent of its path when it has one ("" for a bare file name).
std::optional<std::filesystem::path> configuration_folder(const std::optional<std::filesystem::path>& config_file);

/// The search folders of this process: the two variables, the working folder and the program's folder
/// as they are now (each left out when it cannot be read), with the given configuration folder.
ResourceSearchFolders process_search_folders(std::optional<std::filesystem::path> config_dir);

/// The candidate folders for a configured folder, in search order, duplicates dropped; empty when
/// the configured folder is blank.
std::vector<std::filesystem::path> resource_candidates(const ResourceSearchFolders& folders,
                                                       std::string_view configured_dir);

/// The path to read `file_name` of the configured folder from: the first candidate holding a file or
/// folder of that name (links followed), else the trimmed configured folder joined with the name.
/// Absent only for a blank configured folder. Logs the choice at DEBUG (target merovan::data), naming
/// the `label` ("overrides", "hayom_yom_dataset", "day_raw").
std::optional<std::filesystem::path> resolve_resource_path(const ResourceSearchFolders& folders,
                                                           std::string_view configured_dir, std::string_view file_name,
                                                           std::string_view label);

/// A path as log lines show it: its bytes, with ill-formed UTF-8 replaced by U+FFFD.
std::string display_path(const std::filesystem::path& path);

}  // namespace merovan
