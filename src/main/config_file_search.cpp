/*
 * Finds the configuration file by listing candidate paths in order and returning the first that
 * exists. Paths come back as written, relative ones included; the existence test alone resolves
 * them against the start-up folder. user_config_path names the per-user place without checking
 * that anything is there, so it serves both this search and the choice of where a writable copy
 * goes.
 */
#include "main/config_file_search.hpp"

#include "common/white_space.hpp"

#include <system_error>
#include <vector>

namespace merovan {
namespace {

std::optional<std::string> non_blank(const StartEnvironment& env, std::string_view name) {
    auto value = env.variable(name);
    if (!value || is_blank(*value)) return std::nullopt;
    return value;
}

}  // namespace

std::optional<std::filesystem::path> user_config_path(const StartEnvironment& env) {
    namespace fs = std::filesystem;
    if (auto own = non_blank(env, "MEROVAN_USER_CONFIG")) return fs::path(*own);
    if (auto appdata = non_blank(env, "APPDATA")) return fs::path(*appdata) / "Merovan" / "config.toml";
    if (auto xdg = non_blank(env, "XDG_CONFIG_HOME")) return fs::path(*xdg) / "merovan" / "config.toml";
    if (auto home = non_blank(env, "HOME")) return fs::path(*home) / ".config" / "merovan" / "config.toml";
    return std::nullopt;
}

bool config_candidate_exists(const StartEnvironment& env, const std::filesystem::path& path) {
    std::error_code ec;
    const auto status = std::filesystem::status(env.on_disk(path), ec);
    // A folder or a device of that name counts as existing too, since the entry's type is compared
    // with not_found alone.
    return !ec && status.type() != std::filesystem::file_type::not_found;
}

std::filesystem::path find_config_candidate(const StartEnvironment& env) {
    namespace fs = std::filesystem;
    std::vector<fs::path> candidates;
    // A named file that does not exist is no error: the search goes on to the next candidate.
    if (auto named = env.variable("MEROVAN_CONFIG")) candidates.emplace_back(*named);
    candidates.emplace_back("config.toml");
    if (auto user = user_config_path(env)) candidates.push_back(*user);
    candidates.push_back(env.system_config_path);
    if (env.executable_dir && !env.executable_dir->empty()) candidates.push_back(*env.executable_dir / "config.toml");
    candidates.emplace_back("config.standard.toml");
    for (const auto& candidate : candidates)
        if (config_candidate_exists(env, candidate)) return candidate;
    return "config.toml";
}

}  // namespace merovan
