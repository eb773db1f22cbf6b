#include "process/child_process.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

extern char** environ;

namespace merovan {
namespace {

ExitStatus decode_wait_status(int raw) {
    if (WIFSIGNALED(raw)) return ExitStatus{0, WTERMSIG(raw)};
    return ExitStatus{WEXITSTATUS(raw), 0};
}

bool is_executable_file(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

/// This process's environment with PATH replaced.
std::vector<std::string> environment_with_path(std::string_view path) {
    std::vector<std::string> out;
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        if (std::strncmp(*entry, "PATH=", 5) != 0) out.emplace_back(*entry);
    }
    out.push_back("PATH=" + std::string(path));
    return out;
}

/// posix_spawn's attributes and file actions, released with the object.
struct SpawnSetup {
    posix_spawnattr_t attributes{};
    posix_spawn_file_actions_t actions{};

    SpawnSetup() {
        posix_spawnattr_init(&attributes);
        posix_spawn_file_actions_init(&actions);
        sigset_t none;
        sigemptyset(&none);
        posix_spawnattr_setsigmask(&attributes, &none);
        // Every signal back to its default action (the board may ignore SIGPIPE; its children must not).
        sigset_t all;
        sigfillset(&all);
        posix_spawnattr_setsigdefault(&attributes, &all);
        // A process group of its own, led by the child: its signals reach what it starts itself.
        posix_spawnattr_setpgroup(&attributes, 0);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);
    }
    ~SpawnSetup() {
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;
};

// The children that end with the board and have not been reaped. A pid is added when its child is
// started and removed only when it is reaped, both under the lock, so a pid found here is still
// reserved (a child's pid and group id are not reused before it is reaped) and may be signalled.
struct LiveChildren {
    std::mutex mutex;
    std::vector<pid_t> pids;
    bool exiting = false;  // end_child_processes ran: no child may start any more
};

// One per process: children belong to the process, not to an object. Never destroyed, since
// detached workers may still reap their children while the program's statics are torn down.
LiveChildren& live_children() {
    static auto* const children = new LiveChildren;
    return *children;
}

bool is_recorded(const LiveChildren& children, pid_t pid) {
    return std::ranges::find(children.pids, pid) != children.pids.end();
}

// The child and the process group it leads (the child may have left that group: then it alone).
void signal_child(pid_t pid, int signal) {
    ::kill(-pid, signal);
    ::kill(pid, signal);
}

// True once the child has exited (it is not reaped); also for a pid that is not our child.
bool has_exited(pid_t pid) {
    siginfo_t info{};
    if (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0) return errno != EINTR;
    return info.si_pid == pid;
}

}  // namespace

void end_child_processes(std::chrono::milliseconds grace) {
    LiveChildren& children = live_children();
    // Held throughout: no owner reaps a child meanwhile, so every pid here stays ours to signal.
    std::lock_guard lock(children.mutex);
    children.exiting = true;
    for (const pid_t pid : children.pids) signal_child(pid, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + grace;
    while (std::chrono::steady_clock::now() < deadline && !std::ranges::all_of(children.pids, has_exited))
        std::this_thread::sleep_for(std::chrono::milliseconds{10});
    // Also to the groups of children that have exited: what they left running in them goes too.
    for (const pid_t pid : children.pids) signal_child(pid, SIGKILL);
    for (const pid_t pid : children.pids) {
        int raw = 0;
        while (::waitpid(pid, &raw, 0) < 0 && errno == EINTR) {
        }
    }
    children.pids.clear();
}

std::expected<std::string, int> find_program(std::string_view program, std::string_view search_path) {
    if (program.empty()) return std::unexpected(ENOENT);
    if (program.find('/') != std::string_view::npos) return std::string(program);
    std::size_t begin = 0;
    while (begin <= search_path.size()) {
        std::size_t end = search_path.find(':', begin);
        if (end == std::string_view::npos) end = search_path.size();
        const std::string_view folder = search_path.substr(begin, end - begin);
        std::string candidate = folder.empty() ? std::string(".") : std::string(folder);
        candidate += '/';
        candidate += program;
        if (is_executable_file(candidate)) return candidate;
        begin = end + 1;
    }
    return std::unexpected(ENOENT);
}

void UniqueFd::reset(int fd) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
}

std::string exit_status_text(ExitStatus status) {
    if (status.signal == 0) return std::to_string(status.code);
    std::string text = "signal " + std::to_string(status.signal);
    if (const char* name = ::sigabbrev_np(status.signal)) text += std::string(" (SIG") + name + ")";
    return text;
}

std::string os_error_text(int error_number) {
    std::array<char, 256> buffer{};
    // The GNU strerror_r returns the text, which may or may not live in the buffer.
    return ::strerror_r(error_number, buffer.data(), buffer.size());
}

std::expected<ChildProcess, std::string> ChildProcess::spawn(std::string_view program,
                                                             std::span<const std::string> args,
                                                             const SpawnOptions& options) {
    // execve takes C strings: an argument would reach the program cut at its first NUL.
    if (program.find('\0') != std::string_view::npos ||
        std::ranges::any_of(args, [](const std::string& arg) { return arg.find('\0') != std::string::npos; }))
        return std::unexpected(std::string("argument holds a NUL byte"));
    std::string resolved(program);
    std::vector<std::string> environment;
    if (options.search_path) {
        const auto found = find_program(program, *options.search_path);
        if (!found) return std::unexpected(os_error_text(found.error()));
        resolved = *found;
        environment = environment_with_path(*options.search_path);
    }

    ChildProcess child;
    UniqueFd out_write;
    UniqueFd err_write;
    const auto make_pipe = [](UniqueFd& read_end, UniqueFd& write_end) -> bool {
        int ends[2];
        // Close-on-exec from birth: no other child may inherit either end.
        if (::pipe2(ends, O_CLOEXEC) != 0) return false;
        read_end.reset(ends[0]);
        write_end.reset(ends[1]);
        return true;
    };
    if (options.pipe_stdout && !make_pipe(child.out_, out_write)) return std::unexpected(os_error_text(errno));
    if (options.pipe_stderr && !make_pipe(child.err_, err_write)) return std::unexpected(os_error_text(errno));

    SpawnSetup setup;
    posix_spawn_file_actions_addopen(&setup.actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (out_write)
        posix_spawn_file_actions_adddup2(&setup.actions, out_write.get(), STDOUT_FILENO);
    else
        posix_spawn_file_actions_addopen(&setup.actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    if (err_write)
        posix_spawn_file_actions_adddup2(&setup.actions, err_write.get(), STDERR_FILENO);
    else
        posix_spawn_file_actions_addopen(&setup.actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    std::vector<char*> argv;
    std::string name(program);
    argv.push_back(name.data());
    std::vector<std::string> arg_copies(args.begin(), args.end());
    for (auto& arg : arg_copies) argv.push_back(arg.data());
    argv.push_back(nullptr);

    std::vector<char*> envp;
    for (auto& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);

    LiveChildren& children = live_children();
    std::unique_lock record(children.mutex, std::defer_lock);
    if (options.ends_with_board) {
        // Held until the child is recorded, so end_child_processes never misses one.
        record.lock();
        if (children.exiting) return std::unexpected(std::string(board_exiting_text));
    }
    pid_t pid = -1;
    const int failed =
        options.search_path
            ? ::posix_spawn(&pid, resolved.c_str(), &setup.actions, &setup.attributes, argv.data(), envp.data())
            : ::posix_spawnp(&pid, resolved.c_str(), &setup.actions, &setup.attributes, argv.data(), environ);
    if (failed != 0) return std::unexpected(os_error_text(failed));
    child.pid_ = pid;
    child.ends_with_board_ = options.ends_with_board;
    if (options.ends_with_board) children.pids.push_back(pid);
    return child;
}

ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : pid_(std::exchange(other.pid_, -1)),
      out_(std::move(other.out_)),
      err_(std::move(other.err_)),
      status_(std::exchange(other.status_, std::nullopt)),
      ends_with_board_(other.ends_with_board_) {}

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept {
    if (this != &other) {
        finish();
        pid_ = std::exchange(other.pid_, -1);
        out_ = std::move(other.out_);
        err_ = std::move(other.err_);
        status_ = std::exchange(other.status_, std::nullopt);
        ends_with_board_ = other.ends_with_board_;
    }
    return *this;
}

ChildProcess::~ChildProcess() { finish(); }

void ChildProcess::finish() {
    // Close our ends first: a child blocked writing to a full pipe gets EPIPE instead of hanging.
    out_.reset();
    err_.reset();
    if (pid_ > 0 && !status_) {
        kill();
        (void)wait();
    }
    pid_ = -1;
}

std::unique_lock<std::mutex> ChildProcess::lock_record() const {
    if (!ends_with_board_) return {};
    return std::unique_lock(live_children().mutex);
}

std::expected<std::optional<ExitStatus>, std::string> ChildProcess::try_wait() {
    if (status_) return status_;
    if (pid_ <= 0) return std::unexpected(std::string("no child process"));
    const std::unique_lock record = lock_record();
    for (;;) {
        int raw = 0;
        const pid_t got = ::waitpid(pid_, &raw, WNOHANG);
        if (got == pid_) {
            status_ = decode_wait_status(raw);
            if (record) std::erase(live_children().pids, pid_);
            return status_;
        }
        if (got == 0) return std::optional<ExitStatus>{};
        // ECHILD here for a recorded child: end_child_processes reaped it.
        if (errno != EINTR) return std::unexpected(lost_child(errno));
    }
}

std::expected<ExitStatus, std::string> ChildProcess::wait() {
    if (status_) return *status_;
    if (pid_ <= 0) return std::unexpected(std::string("no child process"));
    for (;;) {
        // Waits for the end without reaping (nothing is locked meanwhile); try_wait reaps.
        siginfo_t info{};
        if (::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOWAIT) != 0) {
            if (errno == EINTR) continue;
            return std::unexpected(lost_child(errno));
        }
        auto ended = try_wait();
        if (!ended) return std::unexpected(std::move(ended.error()));
        if (*ended) return **ended;
    }
}

std::string ChildProcess::lost_child(int error_number) {
    // Without the child to wait for (ECHILD: reaped elsewhere), its pid may already belong to
    // another process: never signal it again.
    if (error_number == ECHILD) status_ = ExitStatus{-1, 0};
    return os_error_text(error_number);
}

void ChildProcess::kill() {
    const std::unique_lock record = lock_record();
    if (pid_ <= 0 || status_) return;
    // Reaped by end_child_processes: the pid is no longer ours.
    if (record && !is_recorded(live_children(), pid_)) return;
    signal_child(pid_, SIGKILL);
}

}  // namespace merovan
