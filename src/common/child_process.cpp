/*
 * Looks up an executable in a colon-separated folder list, and runs a program to its end while
 * collecting its standard output. A run makes a pipe, spawns the child with its output on the
 * writing end, closes the parent's copy of that end, reads to the end of the stream and only then
 * waits for the exit status. The calling thread blocks throughout. Descriptors and spawn settings
 * are released by scope, so each early error return cleans up too.
 */
#include "common/child_process.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>

extern char** environ;

namespace merovan {
namespace {

std::string system_message(int code) { return std::strerror(code); }

// Closes a descriptor once, at the end of the scope.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { reset(); }
    int get() const { return fd_; }
    void reset() {
        if (fd_ >= 0) ::close(fd_);
        // Forgetting the number makes a second call harmless; otherwise the destructor could close
        // an unrelated descriptor that had since been given the same number.
        fd_ = -1;
    }

private:
    int fd_;
};

// The spawn settings of one child, released at the end of the scope.
struct SpawnSetup {
    posix_spawn_file_actions_t actions{};
    posix_spawnattr_t attributes{};
    // Each flag is set only after its init call succeeds, so the destructor never destroys an
    // uninitialised object.
    bool actions_ready = false;
    bool attributes_ready = false;

    SpawnSetup() = default;
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;
    ~SpawnSetup() {
        if (actions_ready) posix_spawn_file_actions_destroy(&actions);
        if (attributes_ready) posix_spawnattr_destroy(&attributes);
    }
};

// Reaps the child and gives its exit code, or -1 when a signal ended it or the wait failed. A wait
// interrupted by a signal is repeated.
int wait_for(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

std::optional<std::filesystem::path> find_program(std::string_view name, std::string_view path_variable) {
    if (name.empty() || name.find('/') != std::string_view::npos) return std::nullopt;
    std::size_t start = 0;
    // The bound is inclusive so that an empty last entry counts as the current folder: for "/bin:"
    // the second round starts at 5, the size, and the third would start at 6.
    while (start <= path_variable.size()) {
        std::size_t end = path_variable.find(':', start);
        if (end == std::string_view::npos) end = path_variable.size();
        const std::string_view folder = path_variable.substr(start, end - start);
        std::filesystem::path candidate = folder.empty() ? std::filesystem::path(".") : std::filesystem::path(folder);
        candidate /= name;
        struct stat info {};
        // Folders can pass the X_OK test as well, hence the check for a regular file.
        if (::stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    return std::nullopt;
}

std::expected<ChildExit, std::string> run_program(const std::filesystem::path& program,
                                                  const std::vector<std::string>& arguments, std::size_t output_cap) {
    std::array<int, 2> pipe_ends{-1, -1};
    if (::pipe2(pipe_ends.data(), O_CLOEXEC) != 0)
        return std::unexpected("cannot make a pipe: " + system_message(errno));
    Descriptor read_end(pipe_ends[0]);
    Descriptor write_end(pipe_ends[1]);

    SpawnSetup setup;
    if (posix_spawn_file_actions_init(&setup.actions) != 0) return std::unexpected(std::string("out of memory"));
    setup.actions_ready = true;
    if (posix_spawnattr_init(&setup.attributes) != 0) return std::unexpected(std::string("out of memory"));
    setup.attributes_ready = true;
    // The copy made by dup2 loses close-on-exec; the original descriptors close in the child.
    posix_spawn_file_actions_addopen(&setup.actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&setup.actions, write_end.get(), STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&setup.actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // The child starts with no blocked signals and with SIGPIPE at its default, whatever the
    // board's threads set for themselves.
    sigset_t signals;
    sigemptyset(&signals);
    posix_spawnattr_setsigmask(&setup.attributes, &signals);
    // SIGPIPE joins the set only after the empty set was stored as the mask; the other order would
    // block it in the child.
    sigaddset(&signals, SIGPIPE);
    posix_spawnattr_setsigdefault(&setup.attributes, &signals);
    posix_spawnattr_setflags(&setup.attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    std::vector<std::string> argv_texts;
    argv_texts.reserve(arguments.size() + 1);
    argv_texts.push_back(program.string());
    argv_texts.insert(argv_texts.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    argv.reserve(argv_texts.size() + 1);
    // These pointers refer into argv_texts, which must not change from here until the spawn.
    for (std::string& text : argv_texts) argv.push_back(text.data());
    argv.push_back(nullptr);

    pid_t pid = 0;
    // The error comes back as the return value, not in errno.
    const int spawned = posix_spawn(&pid, program.c_str(), &setup.actions, &setup.attributes, argv.data(), environ);
    if (spawned != 0) return std::unexpected("cannot start " + program.string() + ": " + system_message(spawned));
    write_end.reset();  // the child holds the only writing end now: its exit ends the reading

    ChildExit result;
    std::array<char, 4096> buffer{};
    for (;;) {
        const ssize_t got = ::read(read_end.get(), buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        const auto size = static_cast<std::size_t>(got);
        // Output beyond the cap is read and dropped, so the child never stalls on a full pipe.
        // With a cap of 5000 and two full reads, 4096 and then 904 bytes are kept.
        if (result.standard_output.size() < output_cap)
            result.standard_output.append(buffer.data(), std::min(size, output_cap - result.standard_output.size()));
    }
    read_end.reset();
    result.exit_status = wait_for(pid);
    return result;
}

}  // namespace merovan
