#include "process/run_process.hpp"

#include "support/stub_program.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace merovan {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

std::expected<RunResult, std::string> run_sh(const std::string& script, RunOptions options = {}) {
    const std::vector<std::string> args{"-c", script};
    return run_process("sh", args, options);
}

TEST(RunProcess, both_outputs_are_read_together_so_a_full_pipe_never_hangs_the_child) {
    // 300 kB on standard error before a byte on standard output: far more than a pipe holds.
    const auto result = run_sh("head -c 300000 /dev/zero >&2; echo done; exit 4");
    ASSERT_TRUE(result) << result.error();
    EXPECT_EQ(result->standard_output, "done\n");
    EXPECT_EQ(result->standard_error.size(), 300000U);
    EXPECT_EQ(result->status, (ExitStatus{4, 0}));
    EXPECT_FALSE(result->output_cut);
    EXPECT_FALSE(result->timed_out);
}

TEST(RunProcess, output_beyond_the_cap_is_read_and_dropped) {
    RunOptions options;
    options.max_output_bytes = 1000;
    const auto result = run_sh("head -c 2000000 /dev/zero; echo tail >&2", options);
    ASSERT_TRUE(result) << result.error();
    EXPECT_EQ(result->standard_output.size(), 1000U);
    EXPECT_EQ(result->standard_error, "tail\n");
    EXPECT_TRUE(result->output_cut);
    // Still drained to the end, so the child finished normally instead of dying of a full pipe.
    EXPECT_TRUE(result->status.success());
}

TEST(RunProcess, the_deadline_kills_a_child_that_runs_too_long) {
    RunOptions options;
    options.deadline = 200ms;
    const auto start = Clock::now();
    const auto result = run_sh("echo started; exec sleep 30", options);
    ASSERT_TRUE(result) << result.error();
    EXPECT_LT(Clock::now() - start, 5s);
    EXPECT_TRUE(result->timed_out);
    EXPECT_EQ(result->status, (ExitStatus{0, SIGKILL}));
    EXPECT_EQ(result->standard_output, "started\n");
}

TEST(RunProcess, the_deadline_also_holds_for_a_child_that_closed_its_outputs) {
    RunOptions options;
    options.deadline = 200ms;
    const auto start = Clock::now();
    const auto result = run_sh("exec >/dev/null 2>&1; exec sleep 30", options);
    ASSERT_TRUE(result) << result.error();
    EXPECT_LT(Clock::now() - start, 5s);
    EXPECT_TRUE(result->timed_out);
}

TEST(RunProcess, a_grandchild_holding_the_pipes_does_not_keep_the_run_waiting) {
    const auto start = Clock::now();
    const auto result = run_sh("sleep 3 & echo parent done");
    ASSERT_TRUE(result) << result.error();
    EXPECT_LT(Clock::now() - start, 2s);
    EXPECT_EQ(result->standard_output, "parent done\n");
    EXPECT_TRUE(result->status.success());
}

TEST(RunProcess, without_capture_the_program_writes_to_nothing) {
    RunOptions options;
    options.capture = false;
    const auto result = run_sh("echo ignored; echo ignored >&2; exit 2", options);
    ASSERT_TRUE(result) << result.error();
    EXPECT_EQ(result->status, (ExitStatus{2, 0}));
    EXPECT_EQ(result->standard_output, "");
    EXPECT_EQ(result->standard_error, "");
}

TEST(RunProcess, a_child_spawned_meanwhile_never_holds_another_childs_output_open) {
    // One thread keeps starting long-lived children while the other runs short ones and reads their
    // output to its end. Were a pipe inheritable, a sleeper would keep a short child's pipe open
    // and its run would last as long as the sleep.
    std::atomic<bool> done{false};
    std::thread spawner([&] {
        const std::vector<std::string> args{"5"};
        std::vector<ChildProcess> sleepers;
        while (!done && sleepers.size() < 200) {
            auto child = ChildProcess::spawn("sleep", args, {});
            if (child) sleepers.push_back(std::move(*child));
        }
    });  // the sleepers are killed and reaped as the vector goes
    for (int i = 0; i < 40; ++i) {
        const auto start = Clock::now();
        const auto result = run_sh("echo x");
        ASSERT_TRUE(result) << result.error();
        EXPECT_EQ(result->standard_output, "x\n");
        EXPECT_LT(Clock::now() - start, 3s) << "run " << i;
    }
    done = true;
    spawner.join();
}

TEST(LaunchProcess, starts_without_waiting_and_reports_a_missing_program) {
    testing::TempDir dir;
    // The search path holds only the stub, so the stub uses shell built-ins alone.
    testing::write_stub_program(dir / "bin", "viewer", "echo \"$1\" > '" + (dir / "opened").string() + "'");
    const std::vector<std::string> args{"https://example.test/a b"};
    ASSERT_TRUE(launch_process("viewer", args, (dir / "bin").string()));
    const auto until = Clock::now() + 10s;
    while (testing::read_file(dir / "opened").empty() && Clock::now() < until) std::this_thread::sleep_for(10ms);
    EXPECT_EQ(testing::read_file(dir / "opened"), "https://example.test/a b\n");

    const auto missing = launch_process("no-such-viewer", args, (dir / "bin").string());
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error(), "No such file or directory");
}

}  // namespace
}  // namespace merovan
