#pragma once
// A child process started from an argument vector (posix_spawn, never a shell line).
//
// - Every pipe the board makes is close-on-exec, so a child started at the same time by another
//   thread never inherits the write end of someone else's pipe (the reader would never see its end).
// - The child's streams that are not piped are connected to /dev/null; it starts with the default
//   signal dispositions and an empty signal mask, whatever the board's own.
// - Only the owner of a `ChildProcess` waits for it, and it sends a signal only while the child has
//   not been reaped: an unreaped pid cannot be reused, so a signal never reaches a stranger.
// - A `ChildProcess` dropped while its child runs kills and reaps it, so no worker leaves a child
//   behind. A child whose output pipe the board reads also ends with the board: when the board's
//   process ends, the read end closes and the child's next write fails.
// - Each child leads a process group of its own, and its signals go to that group, so what it
//   started itself (a shell script's programs) ends with it.
// - The board ends every child it started when it exits, silent ones and ended-but-unreaped ones
//   included (end_child_processes): TERM, a short wait, KILL, then each is reaped. Children are
//   the process's own (waitpid and the exit are process-wide), so the record of living children is
//   the process's one shared record; the owner of a `ChildProcess` and the exit reap through it, and
//   a pid leaves it only when it is reaped, so no signal ever reaches a pid that was reused.
// - An argument holding a NUL byte is refused: the program would see it cut at that byte.

#include <chrono>
#include <expected>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace merovan {

/// A file descriptor closed with its owner.
class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : fd_(fd) {}
    ~UniqueFd() { reset(); }
    UniqueFd(UniqueFd&& other) noexcept : fd_(other.release()) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept {
        if (this != &other) reset(other.release());
        return *this;
    }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;

    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    /// Gives the descriptor up without closing it.
    int release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }
    /// Closes the held descriptor (if any) and holds `fd`.
    void reset(int fd = -1);

private:
    int fd_ = -1;
};

/// How a child ended: an exit code, or the signal that ended it.
struct ExitStatus {
    int code = 0;    // meaningful when signal is 0
    int signal = 0;  // the ending signal, or 0

    bool success() const { return signal == 0 && code == 0; }
    bool operator==(const ExitStatus&) const = default;
};

/// The status as a shell shows it: "1" for an exit code, "signal 9 (SIGKILL)" for a signal.
std::string exit_status_text(ExitStatus status);

/// The text of an operating-system error number ("No such file or directory").
std::string os_error_text(int error_number);

/// The program as execvp would find it in `search_path` (a PATH value: an empty entry is the current
/// folder): a name holding "/" as it is, otherwise the first executable regular file of that name;
/// ENOENT when there is none.
std::expected<std::string, int> find_program(std::string_view program, std::string_view search_path);

struct SpawnOptions {
    /// Folders to look the program up in, written like PATH; the child gets it as its PATH too.
    /// None: this process's own PATH (posix_spawnp). Tests point it at stub programs.
    std::optional<std::string> search_path;
    bool pipe_stdout = false;  // otherwise /dev/null
    bool pipe_stderr = false;  // otherwise /dev/null
    /// False for a window the owner opens (an outside player, the browser): it stays open after the
    /// board exits, and end_child_processes leaves it alone.
    bool ends_with_board = true;
};

/// How long end_child_processes waits after TERM before it sends KILL.
inline constexpr std::chrono::milliseconds child_exit_grace{2000};

/// The text of a spawn refused because the board is exiting.
inline constexpr std::string_view board_exiting_text = "the board is exiting";

/// Ends every child that ends with the board and has not been reaped: TERM to each one's process
/// group, up to `grace` for them to exit, then KILL to every group (what a child left in it goes
/// too) and each child reaped. From then on every spawn fails with board_exiting_text. Called once,
/// as the program ends; blocks for at most `grace` and the reaping of killed children.
void end_child_processes(std::chrono::milliseconds grace = child_exit_grace);

class ChildProcess {
public:
    /// Starts `program` (looked up like a shell would) with `args` after the program name.
    /// The error is the operating system's text, e.g. "No such file or directory", or
    /// "argument holds a NUL byte", or board_exiting_text.
    static std::expected<ChildProcess, std::string> spawn(std::string_view program, std::span<const std::string> args,
                                                          const SpawnOptions& options);

    ChildProcess(ChildProcess&& other) noexcept;
    ChildProcess& operator=(ChildProcess&& other) noexcept;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    /// Kills and reaps a child that has not been reaped yet.
    ~ChildProcess();

    int pid() const { return pid_; }
    /// The read end of the child's standard output or error (empty when not piped or taken).
    UniqueFd& standard_output() { return out_; }
    UniqueFd& standard_error() { return err_; }

    /// The exit status when the child has ended (it is then reaped), none while it runs.
    std::expected<std::optional<ExitStatus>, std::string> try_wait();
    /// Waits for the child to end and reaps it.
    std::expected<ExitStatus, std::string> wait();
    /// SIGKILL to the child's process group, only while the child has not been reaped; an
    /// already-ended child is left alone.
    void kill();
    /// True once the child has been reaped.
    bool reaped() const { return status_.has_value(); }

private:
    ChildProcess() = default;
    void finish();
    std::string lost_child(int error_number);
    /// The lock of the record of living children for a child in it; an empty lock otherwise.
    std::unique_lock<std::mutex> lock_record() const;

    int pid_ = -1;
    UniqueFd out_;
    UniqueFd err_;
    std::optional<ExitStatus> status_;
    bool ends_with_board_ = true;  // recorded among the children end_child_processes ends
};

}  // namespace merovan
