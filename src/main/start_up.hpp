#pragma once
// The life of the process around the window: choose the configuration file (and its writable
// copy), move into its folder, load it and run the board window until it closes.

#include "main/start_environment.hpp"

#include <expected>
#include <filesystem>
#include <string>
#include <vector>

namespace merovan {

/// Why the board could not start: a message and the failures that caused it, outermost first.
struct StartError {
    std::string message;
    std::vector<std::string> causes;
};

/// The configuration file to use: the search, then the writable copy when one is needed.
std::filesystem::path choose_config_file(const StartEnvironment& env);

/// Makes the configuration file's folder the current folder (a failure is logged) and returns the
/// path every later use takes: a relative path with a folder part is made absolute against
/// `start_dir` first; a bare file name is returned unchanged.
std::filesystem::path enter_config_folder(const std::filesystem::path& config_path,
                                          const std::filesystem::path& start_dir);

/// Everything after logging is installed: choose, enter, load, run the window. A configuration that
/// does not load, when no last-known-good copy stands in, fails with "configuration <path> did not
/// load: " and the reason.
std::expected<void, StartError> run_board(const StartEnvironment& env);

/// Tells why the board could not start, in both places an owner may look: one ERROR line on the
/// `merovan` target ("the board cannot start: " + the message and its causes) and
/// format_start_error on standard error (a board started by a service manager has only the log).
void report_start_error(const StartError& error);

/// The text written on standard error for a failed start: "Error: " and the message, then, when
/// there are causes, a blank line, "Caused by:" and each cause on its own line. Control characters
/// other than line feeds are escaped (escape_control_characters_keeping_lines).
std::string format_start_error(const StartError& error);

}  // namespace merovan
