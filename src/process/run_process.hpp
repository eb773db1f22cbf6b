#pragma once
// Running an outside program to its end and collecting what it printed: standard output and error
// are read together with poll (a child that fills one pipe while the board waits on the other would
// hang otherwise), each capped, and a deadline kills a child that takes too long. Blocks: call it
// from a worker, never from the UI thread.

#include "process/child_process.hpp"

#include <chrono>
#include <cstddef>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace merovan {

struct RunOptions {
    std::optional<std::string> search_path;             // as in SpawnOptions
    bool capture = true;                                // false: all three streams on /dev/null
    std::size_t max_output_bytes = 1024 * 1024;         // per stream; more is read and dropped
    std::optional<std::chrono::milliseconds> deadline;  // then SIGKILL; none: no limit
};

struct RunResult {
    ExitStatus status;
    std::string standard_output;
    std::string standard_error;
    bool output_cut = false;  // a stream passed max_output_bytes
    bool timed_out = false;   // killed at the deadline
};

/// Runs `program` with `args` and standard input on /dev/null until it ends. The error (the
/// operating system's text) means it could not be started.
std::expected<RunResult, std::string> run_process(std::string_view program, std::span<const std::string> args,
                                                  const RunOptions& options);

/// True when `program` with `args` starts and exits with success before the deadline (its three
/// streams on /dev/null): the check that an outside program is installed and works.
bool program_answers(std::string_view program, std::span<const std::string> args,
                     const std::optional<std::string>& search_path, std::chrono::milliseconds deadline);

/// Starts `program` with its three streams on /dev/null and does not wait for it; a detached
/// thread reaps it when it ends. For windows of their own that the owner opens (outside players,
/// the browser), which are meant to stay after the board closes (end_child_processes leaves them
/// alone). The error is the operating system's text.
std::expected<void, std::string> launch_process(std::string_view program, std::span<const std::string> args,
                                                const std::optional<std::string>& search_path = std::nullopt);

}  // namespace merovan
