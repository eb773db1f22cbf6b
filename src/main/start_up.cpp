/*
 * Carries the process from a captured environment to a running window and reports a start that
 * failed. run_board chooses the file, moves into its folder, loads it and hands the result to the
 * window; a failed load or window comes back as a StartError, which report_start_error writes to
 * the log and to standard error. The choice must come before the move, because the search takes
 * relative names from the start-up folder.
 */
#include "main/start_up.hpp"

#include "common/escaped_text.hpp"
#include "common/log.hpp"
#include "config/config_file.hpp"
#include "main/config_file_search.hpp"
#include "main/writable_config.hpp"
#include "window/board_window.hpp"

#include <cstdio>
#include <system_error>
#include <utility>

namespace merovan {

namespace fs = std::filesystem;

fs::path choose_config_file(const StartEnvironment& env) {
    // The search result may be replaced by a copy elsewhere, so use the path returned here from
    // now on.
    return make_config_writable(env, find_config_candidate(env));
}

fs::path enter_config_folder(const fs::path& config_path, const fs::path& start_dir) {
    if (config_path.parent_path().empty()) return config_path;  // a bare name is already in the current folder
    // With start folder /a, conf/x.toml becomes /a/conf/x.toml. Left relative, it would mean
    // /a/conf/conf/x.toml after the move.
    const fs::path kept = config_path.is_absolute() ? config_path : start_dir / config_path;
    const fs::path folder = kept.parent_path();
    std::error_code ec;
    fs::current_path(folder, ec);
    // A failed move does not end the start, as `kept` does not depend on the current folder.
    if (ec) log::warn("merovan", "failed to set current dir to config dir " + folder.string() + ": " + ec.message());
    return kept;
}

std::expected<void, StartError> run_board(const StartEnvironment& env) {
    const fs::path config_path = enter_config_folder(choose_config_file(env), env.current_dir);
    log::info("merovan", "using config: " + config_path.string());
    auto loaded = load_config_and_source(config_path);
    if (!loaded) {
        // Neither the file nor its last-known-good copy loads: the owner must be told which file and why.
        return std::unexpected(StartError{"configuration " + config_path.string() + " did not load: " +
                                              loaded.error().message,
                                          loaded.error().causes});
    }
    // Whatever file_error the load brought along goes to the window instead of ending the start.
    if (auto ran = run_window(std::move(loaded->config), config_path, env.process_environment(),
                              std::move(loaded->file_error));
        !ran)
        return std::unexpected(StartError{ran.error(), {}});
    return {};
}

void report_start_error(const StartError& error) {
    std::string logged = "the board cannot start: " + error.message;
    // Message M with causes A and B is logged as "the board cannot start: M: A: B".
    for (const auto& cause : error.causes) logged += ": " + cause;
    while (logged.ends_with('\n')) logged.pop_back();
    log::error("merovan", logged);
    std::fputs(format_start_error(error).c_str(), stderr);
}

std::string format_start_error(const StartError& error) {
    std::string text = "Error: " + error.message + "\n";
    if (!error.causes.empty()) {
        text += "\nCaused by:\n";
        for (const auto& cause : error.causes) text += "    " + cause + "\n";
    }
    // The message may quote the configuration file: its control characters must not reach the terminal.
    return escape_control_characters_keeping_lines(text);
}

}  // namespace merovan
