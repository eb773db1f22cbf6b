#include "process/child_process.hpp"

#include "support/stub_program.hpp"
#include "support/temp_dir.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <sstream>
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

TEST(ChildProcess, an_argument_holding_a_nul_byte_is_refused_and_nothing_starts) {
    testing::TempDir dir;
    testing::write_stub_program(dir / "bin", "stub-tool", "touch \"$0.ran\"");
    SpawnOptions options;
    options.search_path = (dir / "bin").string();
    const std::vector<std::string> args{"-i", std::string("http://example.test/live.m3u8\0-evil", 36)};
    const auto child = ChildProcess::spawn("stub-tool", args, options);
    ASSERT_FALSE(child);
    EXPECT_EQ(child.error(), "argument holds a NUL byte");
    EXPECT_FALSE(std::filesystem::exists(dir / "bin/stub-tool.ran"));
}

/// Reads one line (a pid) the child printed on its standard output.
int read_pid_line(UniqueFd& fd) {
    std::string line;
    char c = 0;
    while (::read(fd.get(), &c, 1) == 1 && c != '\n') line += c;
    return line.empty() ? -1 : std::stoi(line);
}

TEST(ChildProcess, kill_also_ends_what_the_child_started_itself) {
    SpawnOptions options;
    options.pipe_stdout = true;
    // A shell that starts a program of its own and waits for it, as a wrapper script would.
    const std::vector<std::string> args{"-c", "sleep 30 & echo $!; wait"};
    auto child = ChildProcess::spawn("sh", args, options);
    ASSERT_TRUE(child) << child.error();
    const int grandchild = read_pid_line(child->standard_output());
    ASSERT_GT(grandchild, 0);
    child->kill();
    ASSERT_TRUE(child->wait());
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds{10};
    while (!ended(grandchild) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds{5});
    EXPECT_TRUE(ended(grandchild));
    if (!ended(grandchild)) ::kill(grandchild, SIGKILL);
}

// The exit of the board, in a forked stand-in (end_child_processes is final for its process). Its
// children: one that ignores TERM, one that never writes, one that has already ended and waits to be
// reaped, one whose own child ignores TERM, and an outside player meant to stay open. The stand-in
// reports every pid and what it saw afterwards on a pipe.
TEST(EndChildProcesses, every_child_that_ends_with_the_board_is_ended_and_reaped_and_no_new_one_starts) {
    testing::TempDir dir;
    // The search path holds only the stubs: they name every other program by its full path.
    testing::write_stub_program(dir / "bin", "deaf", "trap '' TERM\necho $$\nwhile :; do /bin/sleep 1; done");
    testing::write_stub_program(dir / "bin", "silent", "echo $$\nexec /bin/sleep 30");
    testing::write_stub_program(dir / "bin", "quick", "echo $$");
    testing::write_stub_program(dir / "bin", "wrapper", "/bin/sh -c \"trap '' TERM; /bin/sleep 30\" &\necho $!\nwait");
    testing::write_stub_program(dir / "bin", "player", "echo $$\nexec /bin/sleep 30");
    int report[2];
    // Close-on-exec: a child of the stand-in that held the write end would keep the report open.
    ASSERT_EQ(::pipe2(report, O_CLOEXEC), 0);
    const pid_t board = ::fork();
    ASSERT_GE(board, 0);
    if (board == 0) {
        ::close(report[0]);
        std::string out;
        SpawnOptions options;
        options.search_path = (dir / "bin").string();
        options.pipe_stdout = true;
        std::vector<ChildProcess> children;
        for (const char* name : {"deaf", "silent", "quick", "wrapper"}) {
            auto child = ChildProcess::spawn(name, {}, options);
            if (!child) ::_exit(10);
            out += std::to_string(read_pid_line(child->standard_output())) + " ";
            children.push_back(std::move(*child));
        }
        options.ends_with_board = false;
        auto player = ChildProcess::spawn("player", {}, options);
        if (!player) ::_exit(11);
        out += std::to_string(read_pid_line(player->standard_output())) + " ";
        // "quick" has ended by now; nobody has reaped it.
        while (!ended(children[2].pid())) std::this_thread::sleep_for(std::chrono::milliseconds{1});

        end_child_processes(std::chrono::milliseconds{200});
        for (ChildProcess& child : children) {
            out += std::to_string(child.pid()) + (::kill(child.pid(), 0) == 0 ? ":alive " : ":reaped ");
            const auto after = child.try_wait();  // the owner finds it gone and never signals it
            out += after ? "waited " : "gone ";
        }
        options.ends_with_board = true;
        const auto late = ChildProcess::spawn("silent", {}, options);
        out += late ? "started" : late.error();
        const auto player_state = player->try_wait();
        out += !player_state ? " " + player_state.error() : *player_state ? " player-ended" : " player-runs";
        (void)!::write(report[1], out.data(), out.size());
        ::_exit(0);
    }
    ::close(report[1]);
    std::string out;
    char buffer[512];
    for (ssize_t got; (got = ::read(report[0], buffer, sizeof buffer)) > 0;) out.append(buffer, got);
    ::close(report[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(board, &status, 0), board);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

    std::istringstream words(out);
    int deaf = 0, silent = 0, quick = 0, grandchild = 0, player = 0;
    words >> deaf >> silent >> quick >> grandchild >> player;
    std::string rest;
    std::getline(words, rest);
    // Each reaped by the stand-in (kill(pid, 0) failed there); afterwards the owner's wait finds the
    // child gone (ECHILD) instead of signalling a pid that is no longer ours.
    const std::string children_gone = " " + std::to_string(deaf) + ":reaped gone " + std::to_string(silent) +
                                      ":reaped gone " + std::to_string(quick) + ":reaped gone ";
    EXPECT_TRUE(rest.starts_with(children_gone)) << out;
    EXPECT_TRUE(rest.ends_with("the board is exiting player-runs")) << out;
    // The wrapper's own child ignored TERM: KILL to the wrapper's group ended it as well.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds{10};
    while (!ended(grandchild) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds{5});
    EXPECT_TRUE(ended(grandchild)) << out;
    if (!ended(grandchild)) ::kill(grandchild, SIGKILL);
    // The outside player stays open; the stand-in is gone, so it is nobody's child now.
    EXPECT_FALSE(ended(player)) << out;
    ::kill(player, SIGKILL);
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
