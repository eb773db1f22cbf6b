/*
 * Starts a child with `posix_spawn`, its output and error each tied to a pipe, and gathers both
 * until the pipes close or the deadline passes. One loop polls the two pipes together, so a child
 * that fills one while the other is quiet cannot block. The child is reaped only after that loop,
 * so the pid stays valid for the signals sent from inside it. Failure to create the pipes or to
 * spawn throws; how the child itself ended is reported in the result.
 */
#include "support/child_process.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <stdexcept>

extern char** environ;

namespace merovan::testing {
namespace {

// Lays the requested changes over a copy of this process's environment. An empty string sets an
// empty variable, while an absent value removes the name.
std::vector<std::string> child_environment(const ChildOptions& options) {
    std::map<std::string, std::string> merged;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string_view text(*entry);
        // Splits at the first equals sign only, so `A=b=c` gives the name `A` and the value `b=c`.
        const auto equals = text.find('=');
        if (equals != std::string_view::npos)
            merged[std::string(text.substr(0, equals))] = std::string(text.substr(equals + 1));
    }
    for (const auto& [name, value] : options.environment) {
        if (value)
            merged[name] = *value;
        else
            merged.erase(name);
    }
    std::vector<std::string> out;
    for (const auto& [name, value] : merged) out.push_back(name + "=" + value);
    return out;
}

}  // namespace

ChildResult run_child(const ChildOptions& options) {
    int out_pipe[2];
    int err_pipe[2];
    // Close-on-exec keeps the original pipe ends out of the child. The copies made by dup2 below
    // do not carry the flag, so they survive as its output and error.
    if (::pipe2(out_pipe, O_CLOEXEC) != 0 || ::pipe2(err_pipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out_pipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err_pipe[1], STDERR_FILENO);
    // The directory changes before the program is executed, so a relative program path is resolved
    // from the new directory.
    if (!options.working_dir.empty()) posix_spawn_file_actions_addchdir_np(&actions, options.working_dir.c_str());

    // `envp` points into these strings, so they must live, unchanged, until the spawn call
    // returns.
    const auto environment = child_environment(options);
    std::vector<char*> envp;
    for (const auto& entry : environment) envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);
    const std::string program = options.program.string();
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};

    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
    // The parent's write ends are closed straight after the spawn; while it held them, the reads
    // below would never see end of file.
    posix_spawn_file_actions_destroy(&actions);
    ::close(out_pipe[1]);
    ::close(err_pipe[1]);
    if (spawned != 0) {
        ::close(out_pipe[0]);
        ::close(err_pipe[0]);
        // `posix_spawn` returns the error number instead of setting errno.
        throw std::runtime_error(std::string("posix_spawn failed: ") + std::strerror(spawned));
    }

    ChildResult result;
    bool stop_sent = false;
    const auto deadline = std::chrono::steady_clock::now() + options.deadline;
    pollfd fds[2] = {{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}};
    int open_pipes = 2;
    char buffer[4096];
    while (open_pipes > 0) {
        // Rounds up, so 0.4 ms left becomes 1 ms rather than 0, which would count as a time-out
        // too early.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            ::kill(pid, SIGKILL);
            result.timed_out = true;
            break;
        }
        const int ready = ::poll(fds, 2, static_cast<int>(std::min<std::int64_t>(left.count(), 1000)));
        if (ready < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (int i = 0; i < 2; ++i) {
            // A closed pipe has its descriptor set to -1, which poll skips, so the other can still
            // be drained.
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            const ssize_t got = ::read(fds[i].fd, buffer, sizeof buffer);
            if (got <= 0) {
                ::close(fds[i].fd);
                fds[i].fd = -1;
                --open_pipes;
                continue;
            }
            (i == 0 ? result.standard_output : result.standard_error).append(buffer, static_cast<std::size_t>(got));
            // Passes the whole output so far rather than the latest chunk, so a marker split over
            // two reads is still found.
            if (i == 0 && !stop_sent && options.stop_when && options.stop_when(result.standard_output)) {
                ::kill(pid, SIGTERM);
                stop_sent = true;
            }
        }
    }
    for (const auto& fd : fds)
        if (fd.fd >= 0) ::close(fd.fd);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // Only one of these two can hold, so the other field keeps its default.
    if (WIFEXITED(status)) result.exit_status = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
    return result;
}

}  // namespace merovan::testing
