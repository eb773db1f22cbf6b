#pragma once
// Runs a program as a child process with a chosen environment and collects what it writes.

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace merovan::testing {

struct ChildResult {
    int exit_status = -1;  // the exit status, or -1 when the child was ended by a signal
    int signal = 0;        // the signal that ended it, or 0
    std::string standard_output;
    std::string standard_error;
    bool timed_out = false;  // the deadline passed and the child was killed
};

struct ChildOptions {
    std::filesystem::path program;
    std::filesystem::path working_dir;  // empty: the test's own
    /// Changes to the test's own environment: a value sets the variable, nothing removes it.
    std::map<std::string, std::optional<std::string>> environment;
    /// Called with the standard output read so far, each time more arrives; returning true sends
    /// SIGTERM to the child once (it is then waited for as usual).
    std::function<bool(std::string_view standard_output)> stop_when;
    /// How long the child may run; then it is killed (SIGKILL) and `timed_out` is set, so a hung
    /// program fails its test instead of hanging the suite.
    std::chrono::milliseconds deadline{std::chrono::seconds{60}};
};

/// Starts the program without arguments, reads its standard output and error until it ends (or
/// the deadline passes) and waits for it.
ChildResult run_child(const ChildOptions& options);

}  // namespace merovan::testing
