#include "process/child_process.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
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
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    }
    ~SpawnSetup() {
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;
};

}  // namespace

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

    pid_t pid = -1;
    const int failed =
        options.search_path
            ? ::posix_spawn(&pid, resolved.c_str(), &setup.actions, &setup.attributes, argv.data(), envp.data())
            : ::posix_spawnp(&pid, resolved.c_str(), &setup.actions, &setup.attributes, argv.data(), environ);
    if (failed != 0) return std::unexpected(os_error_text(failed));
    child.pid_ = pid;
    return child;
}

ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : pid_(std::exchange(other.pid_, -1)),
      out_(std::move(other.out_)),
      err_(std::move(other.err_)),
      status_(std::exchange(other.status_, std::nullopt)) {}

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept {
    if (this != &other) {
        finish();
        pid_ = std::exchange(other.pid_, -1);
        out_ = std::move(other.out_);
        err_ = std::move(other.err_);
        status_ = std::exchange(other.status_, std::nullopt);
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

std::expected<std::optional<ExitStatus>, std::string> ChildProcess::try_wait() {
    if (status_) return status_;
    if (pid_ <= 0) return std::unexpected(std::string("no child process"));
    for (;;) {
        int raw = 0;
        const pid_t got = ::waitpid(pid_, &raw, WNOHANG);
        if (got == pid_) {
            status_ = decode_wait_status(raw);
            return status_;
        }
        if (got == 0) return std::optional<ExitStatus>{};
        if (errno != EINTR) return std::unexpected(lost_child(errno));
    }
}

std::expected<ExitStatus, std::string> ChildProcess::wait() {
    if (status_) return *status_;
    if (pid_ <= 0) return std::unexpected(std::string("no child process"));
    for (;;) {
        int raw = 0;
        const pid_t got = ::waitpid(pid_, &raw, 0);
        if (got == pid_) {
            status_ = decode_wait_status(raw);
            return *status_;
        }
        if (errno != EINTR) return std::unexpected(lost_child(errno));
    }
}

std::string ChildProcess::lost_child(int error_number) {
    // Without the child to wait for (ECHILD: reaped elsewhere), its pid may already belong to
    // another process: never signal it again.
    if (error_number == ECHILD) status_ = ExitStatus{-1, 0};
    return os_error_text(error_number);
}

void ChildProcess::kill() {
    if (pid_ > 0 && !status_) ::kill(pid_, SIGKILL);
}

}  // namespace merovan
