#pragma once
// Running an outside program as a child process: an argument vector (never a line a shell reads),
// standard input from /dev/null, standard output collected up to a cap, standard error dropped.
// Every descriptor the board opens is close-on-exec, so the child inherits none of them.
// run_program blocks until the child ends: call it on a worker, never on the UI thread.

#include <cstddef>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace merovan {

/// How a child process ended and what it wrote to its standard output.
struct ChildExit {
    int exit_status = -1;         // its exit status; -1 when a signal ended it
    std::string standard_output;  // at most the cap; what came after it was read and dropped
};

/// The first executable regular file called `name` in the folders of `path_variable` (a PATH
/// value: folders separated by ":", an empty entry meaning the current folder). A name that holds
/// "/" or is empty is never searched for.
std::optional<std::filesystem::path> find_program(std::string_view name, std::string_view path_variable);

/// Runs `program` with `arguments` (argv[1] onwards; argv[0] is the program's path) in the board's
/// environment and waits for it to end. The error says why it could not be started.
std::expected<ChildExit, std::string> run_program(const std::filesystem::path& program,
                                                  const std::vector<std::string>& arguments, std::size_t output_cap);

}  // namespace merovan
