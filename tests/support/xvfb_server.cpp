/*
 * Runs an X server as a child process and points the test's own process at it through environment
 * variables. The server's constructor spawns the child, then blocks on a pipe until a complete
 * display number arrives, so a constructed object has a usable display name. Its destructor ends
 * and reaps the child. The environment guard copies that name when built, so the server must exist
 * first and outlive whatever connects through it.
 */
#include "support/xvfb_server.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <vector>

extern char** environ;

namespace merovan::testing {
namespace {

constexpr int start_timeout_ms = 20000;  // Xvfb starts in well under a second; CI machines can be slow

void stop(pid_t pid) {
    ::kill(pid, SIGTERM);
    int status = 0;
    // A signal can interrupt the wait, so it is retried; giving up early would leave the child
    // unreaped.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

}  // namespace

XvfbServer::XvfbServer(int width, int height) {
    // Xvfb writes the display number it chose to this pipe once it takes clients (-displayfd).
    int number_pipe[2];
    if (::pipe2(number_pipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    const int child_end = 3;  // below any descriptor a test has open after its standard ones
    const std::string log_path = (folder_ / "xvfb.log").string();

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, number_pipe[1], child_end);  // dup2 clears close-on-exec
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Must follow the action that opens the log as standard output, since actions run in order and
    // this one copies that descriptor.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);

    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    const std::string fd_text = std::to_string(child_end);
    std::vector<std::string> args = {"Xvfb", "-displayfd", fd_text, "-screen", "0",
                                     screen, "-nolisten",  "tcp",   "-noreset"};
    // These pointers refer into the strings of args, which must stay unchanged until the spawn.
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);

    const int spawned = ::posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv.data(), environ);
    // The parent's write end is closed next, so that the read below sees end of file if Xvfb dies.
    posix_spawn_file_actions_destroy(&actions);
    ::close(number_pipe[1]);
    // posix_spawnp returns its error number, hence strerror(spawned) and not errno.
    if (spawned != 0) {
        ::close(number_pipe[0]);
        throw std::runtime_error(std::string("cannot start Xvfb (scripts/install-deps installs it): ") +
                                 std::strerror(spawned));
    }

    std::string number;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(start_timeout_ms);
    // The number may arrive in pieces; only the line feed proves it whole, so "1" could still
    // become "12".
    while (number.empty() || number.back() != '\n') {
        // Recomputed on each pass, so interruptions and partial reads never extend the deadline.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd fd{number_pipe[0], POLLIN, 0};
        const int ready = left.count() > 0 ? ::poll(&fd, 1, static_cast<int>(left.count())) : 0;
        if (ready < 0 && errno == EINTR) continue;
        char buffer[16];
        const ssize_t got = ready > 0 ? ::read(number_pipe[0], buffer, sizeof buffer) : 0;
        if (got <= 0) break;  // timed out, or Xvfb ended
        number.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(number_pipe[0]);
    if (number.empty() || number.back() != '\n') {
        // A throwing constructor gets no destructor call, so the child is ended here.
        stop(pid_);
        throw std::runtime_error("Xvfb did not start:\n" + read_file(log_path));
    }
    number.pop_back();
    display_ = ":" + number;
}

XvfbServer::~XvfbServer() { stop(pid_); }

XvfbEnvironment::XvfbEnvironment(const XvfbServer& server) {
    for (const char* name : {"DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* value = std::getenv(name);
        // An unset variable is kept apart from an empty one, and the value is copied before setenv
        // can replace it.
        saved_.emplace_back(name, value == nullptr ? std::nullopt : std::optional<std::string>(value));
    }
    ::setenv("DISPLAY", server.display().c_str(), 1);
    ::setenv("SDL_VIDEODRIVER", "x11", 1);
}

XvfbEnvironment::~XvfbEnvironment() {
    for (const auto& [name, value] : saved_) {
        if (value)
            ::setenv(name.c_str(), value->c_str(), 1);
        else
            ::unsetenv(name.c_str());
    }
}

}  // namespace merovan::testing
