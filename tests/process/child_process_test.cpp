#include "process/child_process.hpp"

#include "support/stub_program.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace merovan {
namespace {

std::string read_all(UniqueFd& fd) {
    std::string out;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got <= 0) return out;
        out.append(buffer, static_cast<std::size_t>(got));
    }
}

TEST(ChildProcess, a_dropped_running_child_is_killed_and_reaped) {
    int pid = -1;
    {
        const std::vector<std::string> args{"30"};
        auto child = ChildProcess::spawn("sleep", args, {});
        ASSERT_TRUE(child) << child.error();
        pid = child->pid();
        ASSERT_EQ(::kill(pid, 0), 0);
    }
    // Reaped, not a zombie: the pid no longer names any process of ours.
    EXPECT_EQ(::kill(pid, 0), -1);
    EXPECT_EQ(errno, ESRCH);
}

TEST(ChildProcess, kill_after_the_child_was_reaped_sends_nothing) {
    auto child = ChildProcess::spawn("true", {}, {});
    ASSERT_TRUE(child) << child.error();
    const auto status = child->wait();
    ASSERT_TRUE(status) << status.error();
    EXPECT_TRUE(status->success());
    EXPECT_TRUE(child->reaped());
    child->kill();  // the pid may belong to anyone by now; nothing may reach it
    EXPECT_EQ(child->wait(), *status);
}

TEST(ChildProcess, programs_are_found_only_on_the_given_search_path) {
    testing::TempDir dir;
    testing::write_stub_program(dir / "bin", "stub-tool", "echo \"$PATH|$1|$2\"");
    SpawnOptions options;
    options.search_path = (dir / "bin").string();
    options.pipe_stdout = true;
    const std::vector<std::string> args{"--", "--looks-like-an-option"};
    auto child = ChildProcess::spawn("stub-tool", args, options);
    ASSERT_TRUE(child) << child.error();
    // The child gets the search path as its PATH; every argument arrives as one word.
    EXPECT_EQ(read_all(child->standard_output()), (dir / "bin").string() + "|--|--looks-like-an-option\n");
    EXPECT_TRUE(child->wait()->success());

    const auto missing = ChildProcess::spawn("sleep", {}, options);
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error(), "No such file or directory");
}

TEST(ChildProcess, a_program_missing_from_the_own_path_is_an_error_not_a_child) {
    const auto missing = ChildProcess::spawn("merovan-no-such-program", {}, {});
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error(), "No such file or directory");
}

TEST(ChildProcess, children_start_with_sigpipe_at_its_default_action) {
    // The board may ignore SIGPIPE; a child must not inherit that (ffmpeg would not end at once
    // when its reader goes away).
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction previous {};
    ASSERT_EQ(::sigaction(SIGPIPE, &ignore, &previous), 0);
    SpawnOptions options;
    options.pipe_stdout = true;
    const std::vector<std::string> args{"-c", "grep SigIgn /proc/self/status"};
    auto child = ChildProcess::spawn("sh", args, options);
    ::sigaction(SIGPIPE, &previous, nullptr);
    ASSERT_TRUE(child) << child.error();
    const std::string line = read_all(child->standard_output());
    ASSERT_EQ(line.rfind("SigIgn:\t", 0), 0U) << line;
    const unsigned long long ignored = std::stoull(line.substr(8), nullptr, 16);
    EXPECT_EQ(ignored & (1ULL << (SIGPIPE - 1)), 0U) << line;
    EXPECT_TRUE(child->wait()->success());
}

/// True once `pid` has ended: gone, or a zombie waiting for a parent that is not us.
bool ended(int pid) {
    const std::string stat = testing::read_file("/proc/" + std::to_string(pid) + "/stat");
    if (stat.empty()) return true;
    const auto state = stat.find(") ");
    return state != std::string::npos && stat[state + 2] == 'Z';
}

TEST(ChildProcess, a_child_writing_to_the_board_ends_when_the_board_dies) {
    // A stand-in for the board forks, starts a child that writes for ever into a pipe the stand-in
    // reads, and dies at once without any clean-up. The child must not live on as an orphan: its
    // next write fails, and SIGPIPE ends it even though the stand-in ignores that signal itself.
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    const pid_t board = ::fork();
    ASSERT_GE(board, 0);
    if (board == 0) {
        ::close(report[0]);
        ::signal(SIGPIPE, SIG_IGN);
        SpawnOptions options;
        options.pipe_stdout = true;
        const std::vector<std::string> args{"-c", "while :; do echo frame; done"};
        auto child = ChildProcess::spawn("sh", args, options);
        const int pid = child ? child->pid() : -1;
        (void)!::write(report[1], &pid, sizeof pid);
        ::_exit(0);  // no destructors: as if the board had crashed
    }
    ::close(report[1]);
    int child_pid = -1;
    ASSERT_EQ(::read(report[0], &child_pid, sizeof child_pid), static_cast<ssize_t>(sizeof child_pid));
    ::close(report[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(board, &status, 0), board);
    ASSERT_GT(child_pid, 0);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds{10};
    while (!ended(child_pid) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds{5});
    EXPECT_TRUE(ended(child_pid));
    if (!ended(child_pid)) ::kill(child_pid, SIGKILL);
}

TEST(ExitStatusText, codes_and_signals_read_as_a_shell_shows_them) {
    struct Case {
        ExitStatus status;
        std::string text;
    };
    const Case cases[] = {
        {{0, 0}, "0"},
        {{3, 0}, "3"},
        {{0, SIGKILL}, "signal 9 (SIGKILL)"},
        {{0, SIGTERM}, "signal 15 (SIGTERM)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(exit_status_text(c.status), c.text);
    }
}

}  // namespace
}  // namespace merovan
