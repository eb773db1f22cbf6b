/*
 * Runs small shell scripts through the program runner and checks what comes back: exit status,
 * capped standard output, or an error text when the program cannot start. A last test covers the
 * search for a program along a colon-separated path.
 */
#include "common/child_process.hpp"

#include "support/temp_dir.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace merovan {
namespace {

const std::filesystem::path shell = "/bin/sh";

// A failed start is recorded as a test failure, then a default ChildExit is returned so the caller
// can go on without reading an absent value.
ChildExit run_shell(const std::string& script, std::size_t cap = 1 << 20) {
    auto ran = run_program(shell, {"-c", script}, cap);
    EXPECT_TRUE(ran.has_value()) << ran.error();
    return ran.value_or(ChildExit{});
}

TEST(ChildProcess, arguments_reach_the_program_one_by_one_without_a_shell_reading_them) {
    const ChildExit ran = run_shell("printf '[%s]' \"$@\"; exit 3", 1 << 20);
    EXPECT_EQ(ran.exit_status, 3);
    // With "sh -c", the first argument after the script becomes $0. The extra "sh" fills that
    // place, so "$@" starts at "a b".
    auto with_args = run_program(shell, {"-c", "printf '[%s]' \"$@\"", "sh", "a b", "$HOME", "; rm -rf /", "--"}, 1024);
    ASSERT_TRUE(with_args.has_value());
    EXPECT_EQ(with_args->standard_output, "[a b][$HOME][; rm -rf /][--]");
    EXPECT_EQ(with_args->exit_status, 0);
}

TEST(ChildProcess, output_beyond_the_cap_is_read_and_dropped_so_the_child_can_finish) {
    // 1 MiB of output against a 10-byte cap: the child must not block on a full pipe.
    const ChildExit ran = run_shell("head -c 1048576 /dev/zero | tr '\\0' x; exit 0", 10);
    EXPECT_EQ(ran.exit_status, 0);
    EXPECT_EQ(ran.standard_output, "xxxxxxxxxx");
}

TEST(ChildProcess, standard_input_is_empty_and_standard_error_is_dropped) {
    // cat returns at once because its input is already at the end; otherwise it would wait and
    // "done" would not follow.
    const ChildExit ran = run_shell("cat; echo done; echo noise >&2");
    EXPECT_EQ(ran.standard_output, "done\n");
}

TEST(ChildProcess, a_child_ended_by_a_signal_has_no_exit_status) {
    // $$ is the shell's own process id, so the shell ends itself by the signal.
    EXPECT_EQ(run_shell("kill -TERM $$").exit_status, -1);
}

TEST(ChildProcess, a_program_that_cannot_start_is_an_error_text) {
    auto ran = run_program("/nonexistent/program", {}, 10);
    ASSERT_FALSE(ran.has_value());
    EXPECT_EQ(ran.error(), "cannot start /nonexistent/program: No such file or directory");
}

TEST(ChildProcess, programs_are_found_on_the_given_path_only_as_executable_files) {
    testing::TempDir dir;
    const auto tool = dir.write("b/tool", "#!/bin/sh\n");
    ::chmod(tool.c_str(), 0755);
    dir.write("a/tool", "not executable");
    std::filesystem::create_directories(dir / "c/tool");
    // The usable tool comes last, so the search must pass over a file without execute permission
    // and a folder of the same name.
    const std::string path = (dir / "a").string() + ":" + (dir / "c").string() + ":" + (dir / "b").string();
    EXPECT_EQ(find_program("tool", path), dir / "b/tool");
    EXPECT_EQ(find_program("tool", (dir / "a").string()), std::nullopt);
    EXPECT_EQ(find_program("b/tool", dir.path().string()), std::nullopt);  // a name with "/" is no search
    EXPECT_EQ(find_program("", path), std::nullopt);
    EXPECT_EQ(find_program("tool", ""), std::nullopt);
}

}  // namespace
}  // namespace merovan
