/*
 * Starts outside programs as ChildProcess objects and follows them in one of two ways. run_process
 * blocks: it spawns, fixes one deadline, lets read_outputs collect the pipes, closes them and
 * leaves the child's end to wait_until, which kills it when time is up. Both phases measure
 * against the same time point. program_answers is run_process without capture, reduced to yes or
 * no, while launch_process gives its child to a detached thread and returns at once.
 */
#include "process/run_process.hpp"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <system_error>
#include <thread>

namespace merovan {
namespace {

using Clock = std::chrono::steady_clock;

// While a child's pipes are open, how often to look whether it has ended anyway (a grandchild it
// left behind may hold the pipes open for ever).
constexpr std::chrono::milliseconds exit_check_interval{50};

// Rounds up, so that 0.3 ms left waits 1 ms and not 0, which would make the calling loops spin
// until the deadline. With 120 ms left and `most` at 50 the answer is 50. A deadline already
// behind gives 0, not a negative number, which poll would take as no limit.
int poll_timeout(std::optional<Clock::time_point> deadline, std::chrono::milliseconds most) {
    if (!deadline) return static_cast<int>(most.count());
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - Clock::now());
    return static_cast<int>(std::clamp(left, std::chrono::milliseconds{0}, most).count());
}

bool passed(std::optional<Clock::time_point> deadline) { return deadline && Clock::now() >= *deadline; }

// Borrowed pointers into the child and the result: resetting `fd` closes the child's own pipe end,
// which is how read_outputs marks a stream as finished.
struct Capture {
    UniqueFd* fd;
    std::string* text;
};

/// Reads what is waiting on `fd` into `text` up to the cap; false at end of file or error.
bool read_some(Capture& capture, std::size_t cap, bool& cut) {
    std::array<char, 16384> buffer{};
    const ssize_t got = ::read(capture.fd->get(), buffer.data(), buffer.size());
    // A signal is no end of file: the pipe stays open and is polled again.
    if (got < 0 && errno == EINTR) return true;
    if (got <= 0) return false;
    const auto size = static_cast<std::size_t>(got);
    // With a cap of 100, 90 bytes kept and 20 read, 10 are appended and `cut` is set. Reading goes
    // on when room is 0, because a child facing a full pipe would block and not end.
    const std::size_t room = cap > capture.text->size() ? cap - capture.text->size() : 0;
    capture.text->append(buffer.data(), std::min(room, size));
    if (size > room) cut = true;
    return true;
}

/// Reads both pipes until they close, the child ends (then what is already waiting), or the deadline.
void read_outputs(ChildProcess& child, RunResult& result, const RunOptions& options,
                  std::optional<Clock::time_point> deadline) {
    std::array<Capture, 2> captures{Capture{&child.standard_output(), &result.standard_output},
                                    Capture{&child.standard_error(), &result.standard_error}};
    bool child_ended = false;
    for (;;) {
        std::array<pollfd, 2> fds{};
        nfds_t count = 0;
        std::array<Capture*, 2> polled{};
        for (auto& capture : captures) {
            // Closed streams are left out, so fds and polled fill up side by side and polled[i]
            // belongs to fds[i].
            if (!*capture.fd) continue;
            fds[count] = pollfd{capture.fd->get(), POLLIN, 0};
            polled[count++] = &capture;
        }
        if (count == 0) return;
        if (passed(deadline)) return;
        const int timeout = child_ended ? 0 : poll_timeout(deadline, exit_check_interval);
        const int ready = ::poll(fds.data(), count, timeout);
        // An interrupted poll falls through: the revents are still zero, so nothing is read and
        // the loop starts over.
        if (ready < 0 && errno != EINTR) return;
        if (ready == 0) {
            if (child_ended) return;  // drained: what a leftover grandchild writes later is not ours
            const auto ended = child.try_wait();
            // A failed try_wait counts as ended too, so reading stops after the drain; wait_until
            // then asks again and reports the error.
            child_ended = !ended || ended->has_value();
            continue;
        }
        for (nfds_t i = 0; i < count; ++i) {
            // A hang-up can come while bytes are still in the pipe, so it leads to a read as well;
            // the stream is closed when a read returns 0 or fails.
            if ((fds[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
            if (!read_some(*polled[i], options.max_output_bytes, result.output_cut)) polled[i]->fd->reset();
        }
    }
}

/// Waits for the child's end until the deadline; then kills it and waits.
std::expected<ExitStatus, std::string> wait_until(ChildProcess& child, std::optional<Clock::time_point> deadline,
                                                  bool& timed_out) {
    if (!deadline) return child.wait();
    for (;;) {
        const auto ended = child.try_wait();
        if (!ended) return std::unexpected(ended.error());
        if (*ended) return **ended;
        // Checked after try_wait, so a child already found ended keeps its own status and is not
        // reported as timed out.
        if (passed(deadline)) {
            timed_out = true;
            child.kill();
            return child.wait();
        }
        ::poll(nullptr, 0, poll_timeout(deadline, std::chrono::milliseconds{10}));
    }
}

}  // namespace

std::expected<RunResult, std::string> run_process(std::string_view program, std::span<const std::string> args,
                                                  const RunOptions& options) {
    SpawnOptions spawn_options;
    spawn_options.search_path = options.search_path;
    spawn_options.pipe_stdout = options.capture;
    spawn_options.pipe_stderr = options.capture;
    auto child = ChildProcess::spawn(program, args, spawn_options);
    if (!child) return std::unexpected(child.error());

    std::optional<Clock::time_point> deadline;
    // Counted from after the spawn. Of a 5 s limit, 4 s spent reading leave 1 s for wait_until.
    if (options.deadline) deadline = Clock::now() + *options.deadline;

    RunResult result;
    if (options.capture) read_outputs(*child, result, options, deadline);
    // Must come before the wait: read_outputs can return with the child still running, and one
    // writing to a full pipe nobody reads would block for ever. With the reading end closed its
    // write fails instead.
    child->standard_output().reset();
    child->standard_error().reset();
    const auto status = wait_until(*child, deadline, result.timed_out);
    if (!status) return std::unexpected(status.error());
    result.status = *status;
    return result;
}

bool program_answers(std::string_view program, std::span<const std::string> args,
                     const std::optional<std::string>& search_path, std::chrono::milliseconds deadline) {
    RunOptions options;
    options.search_path = search_path;
    options.capture = false;
    options.deadline = deadline;
    const auto result = run_process(program, args, options);
    return result && result->status.success();
}

std::expected<void, std::string> launch_process(std::string_view program, std::span<const std::string> args,
                                                const std::optional<std::string>& search_path) {
    SpawnOptions spawn_options;
    spawn_options.search_path = search_path;
    spawn_options.ends_with_board = false;
    auto child = ChildProcess::spawn(program, args, spawn_options);
    if (!child) return std::unexpected(child.error());
    try {
        // The thread outlives this call, so it has to own the child. Its wait is there to reap the
        // process, which would otherwise stay a zombie; the status is dropped.
        std::thread([child = std::move(*child)]() mutable { (void)child.wait(); }).detach();
    } catch (const std::system_error& error) {
        // No thread to reap it: the lambda, and with it the child, is gone (killed and reaped).
        return std::unexpected(std::string(error.what()));
    }
    return {};
}

}  // namespace merovan
