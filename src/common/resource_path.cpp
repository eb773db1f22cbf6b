/*
 * Turns a configured folder and file name into the path to read, by trying base folders in turn. A
 * ResourceSearchFolders record comes first, filled by process_search_folders or by the caller;
 * resource_candidates joins the configured folder to its bases, and resolve_resource_path probes
 * the results in that order. Bases that cannot be read are left out rather than reported, so a
 * search can run with few or none of them.
 */
#include "common/resource_path.hpp"

#include "common/log.hpp"
#include "common/utf8.hpp"
#include "common/white_space.hpp"

#include <algorithm>
#include <cstdlib>
#include <system_error>

namespace merovan {
namespace {

constexpr std::string_view log_target = "merovan::data";

std::optional<std::string> environment_variable(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

// A variable names a base folder when it is UTF-8 and not blank; it is trimmed before use.
std::optional<std::filesystem::path> variable_folder(const std::optional<std::string>& value) {
    if (!value || !is_valid_utf8(*value)) return std::nullopt;
    const std::string_view trimmed = trim(*value);
    if (trimmed.empty()) return std::nullopt;
    return std::filesystem::path(trimmed);
}

// The list order is the search priority, so a duplicate is dropped in favour of the earlier entry
// and nothing is sorted.
void add_candidate(std::vector<std::filesystem::path>& candidates, std::filesystem::path candidate) {
    // path equality compares element by element ("a//b" equals "a/b"); a relative and an absolute
    // form of one folder stay two candidates.
    if (std::find(candidates.begin(), candidates.end(), candidate) == candidates.end())
        candidates.push_back(std::move(candidate));
}

}  // namespace

std::optional<std::filesystem::path> configuration_folder(const std::optional<std::filesystem::path>& config_file) {
    if (!config_file || !config_file->has_parent_path()) {
        // A bare "config.toml" gives an empty path, an absent or empty one gives nothing;
        // resource_candidates skips both, since "" joined with the folder would only repeat the
        // first candidate.
        if (config_file && !config_file->empty()) return std::filesystem::path();
        return std::nullopt;
    }
    return config_file->parent_path();
}

ResourceSearchFolders process_search_folders(std::optional<std::filesystem::path> config_dir) {
    ResourceSearchFolders folders;
    folders.config_dir = std::move(config_dir);
    folders.resource_dir_variable = environment_variable("MEROVAN_RESOURCE_DIR");
    folders.config_dir_variable = environment_variable("MEROVAN_CONFIG_DIR");
    // One error object serves both calls: each clears it on success, so a failed working-folder
    // lookup does not cost the program folder.
    std::error_code error;
    if (auto cwd = std::filesystem::current_path(error); !error) folders.working_dir = std::move(cwd);
    // /proc/self/exe is Linux's link to the running binary; where it cannot be read,
    // executable_dir stays absent.
    if (auto exe = std::filesystem::read_symlink("/proc/self/exe", error); !error && exe.has_parent_path())
        folders.executable_dir = exe.parent_path();
    return folders;
}

std::vector<std::filesystem::path> resource_candidates(const ResourceSearchFolders& folders,
                                                       std::string_view configured_dir) {
    const std::string_view trimmed = trim(configured_dir);
    if (trimmed.empty()) return {};
    const std::filesystem::path configured(trimmed);
    std::vector<std::filesystem::path> candidates{configured};
    // Joining an absolute path to a base yields the absolute path itself, so the bases could add
    // nothing.
    if (configured.is_absolute()) return candidates;

    if (folders.config_dir && !folders.config_dir->empty()) add_candidate(candidates, *folders.config_dir / configured);
    if (auto base = variable_folder(folders.resource_dir_variable)) add_candidate(candidates, *base / configured);
    if (auto base = variable_folder(folders.config_dir_variable)) add_candidate(candidates, *base / configured);
    if (folders.working_dir) add_candidate(candidates, *folders.working_dir / configured);
    if (folders.executable_dir) add_candidate(candidates, *folders.executable_dir / configured);
    return candidates;
}

std::optional<std::filesystem::path> resolve_resource_path(const ResourceSearchFolders& folders,
                                                           std::string_view configured_dir, std::string_view file_name,
                                                           std::string_view label) {
    const std::vector<std::filesystem::path> candidates = resource_candidates(folders, configured_dir);
    if (candidates.empty()) return std::nullopt;
    const std::string shown_dir(trim(configured_dir));

    for (const auto& folder : candidates) {
        std::filesystem::path path = folder / file_name;
        std::error_code error;
        // Anything whose metadata can be read counts, a folder of that name too.
        const auto status = std::filesystem::status(path, error);
        // A missing entry shows as not_found, other failures (such as a folder that may not be
        // searched) as an error; either moves on to the next candidate.
        if (error || status.type() == std::filesystem::file_type::not_found) continue;
        log::debug(log_target, "resolved " + std::string(label) + " path " + display_path(path) +
                                   " from configured dir '" + shown_dir + "'");
        return path;
    }
    // The list is not empty here, so front() is valid. The file was not found at this path, so
    // callers must expect opening it to fail.
    std::filesystem::path fallback = candidates.front() / file_name;
    log::debug(log_target, "using fallback " + std::string(label) + " path " + display_path(fallback) +
                               " (file not found in resolved candidates)");
    return fallback;
}

// Each ill-formed byte becomes one U+FFFD, so the result is for reading only and may no longer
// name the file.
std::string display_path(const std::filesystem::path& path) { return encode_utf8(decode_utf8(path.native())); }

}  // namespace merovan
