// Runs the merovan program itself, as a child process with a chosen environment.

#include "support/child_process.hpp"
#include "support/gui_test_environment.hpp"
#include "support/stub_program.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/wait.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>

namespace merovan {
namespace {

namespace fs = std::filesystem;
using testing::ChildOptions;
using testing::run_child;

ChildOptions program_in(const testing::TempDir& dir) {
    ChildOptions options;
    options.program = MEROVAN_PROGRAM;
    options.working_dir = dir.path();
    options.environment = {
        {"MEROVAN_CONFIG", std::nullopt},  {"MEROVAN_USER_CONFIG", std::nullopt},       {"APPDATA", std::nullopt},
        {"XDG_CONFIG_HOME", std::nullopt}, {"HOME", (dir / "home").string()},           {"NO_COLOR", "1"},
        {"SPDLOG_LEVEL", std::nullopt},    {"LSAN_OPTIONS", testing::gui_leak_options},
    };
    return options;
}

// The program in `dir` with no display to open its window on, so that it cannot run on should it
// get past the step a test expects it to stop at.
ChildOptions program_without_display(const testing::TempDir& dir) {
    ChildOptions options = program_in(dir);
    options.environment["SDL_VIDEODRIVER"] = "x11";
    options.environment["DISPLAY"] = std::nullopt;
    return options;
}

TEST(Program, a_configuration_that_cannot_load_ends_with_error_and_status_1) {
    testing::TempDir dir;
    dir.write("config.toml", "window_title = \"unterminated\n");
    // Should the file load after all, the window must not open and run on.
    const ChildOptions options = program_without_display(dir);
    const auto result = run_child(options);
    ASSERT_FALSE(result.timed_out) << result.standard_output;
    EXPECT_EQ(result.exit_status, 1);
    // The file and the reason, on standard error and in the log (all a service manager keeps).
    EXPECT_TRUE(result.standard_error.starts_with(
        "Error: configuration config.toml did not load: TOML parse error at line 1, column 29\n"))
        << result.standard_error;
    EXPECT_EQ(result.standard_error.find("SDL"), std::string::npos) << result.standard_error;
    EXPECT_NE(result.standard_output.find(" INFO merovan: using config: config.toml\n"), std::string::npos)
        << result.standard_output;
    EXPECT_NE(result.standard_output.find(" ERROR merovan: the board cannot start: configuration config.toml did "
                                          "not load: TOML parse error at line 1, column 29\\n"),
              std::string::npos)
        << result.standard_output;
    // The window was never opened, and nothing was written.
    EXPECT_EQ(result.standard_output.find("video driver"), std::string::npos) << result.standard_output;
    EXPECT_EQ(testing::read_file(dir / "config.toml"), "window_title = \"unterminated\n");
    EXPECT_FALSE(fs::exists(dir / "config.toml.last-good"));
}

// An editor set to Latin-1 or saving "Unicode" must not leave the screen black while a good copy lies
// beside the file: the board gets past loading (here to the window, which has no display to open on)
// and logs which file did not load, and where.
TEST(Program, a_file_in_another_encoding_starts_on_the_last_good_copy) {
    using namespace std::string_literals;
    const std::pair<std::string, std::string> cases[] = {
        {"window_title = \"Caf\xE9\"\n", "TOML parse error at line 1, column 20"},
        {"\xFF\xFEw\0i\0n\0d\0o\0w\0"s, "the text is UTF-16, not UTF-8: save the file as UTF-8"},
    };
    for (const auto& [bytes, error] : cases) {
        SCOPED_TRACE(error);
        testing::TempDir dir;
        dir.write("config.toml", bytes);
        dir.write("config.toml.last-good", "window_title = \"Good\"\n");
        const auto result = run_child(program_without_display(dir));
        ASSERT_FALSE(result.timed_out) << result.standard_output;
        EXPECT_EQ(result.standard_error, "Error: failed to start SDL video: x11 not available\n");
        EXPECT_NE(result.standard_output.find(" ERROR merovan::config: configuration config.toml is invalid (" + error),
                  std::string::npos)
            << result.standard_output;
        EXPECT_EQ(testing::read_file(dir / "config.toml"), bytes);
    }
}

TEST(Program, control_characters_of_the_file_reach_neither_the_terminal_nor_the_log_raw) {
    testing::TempDir dir;
    // ESC and OSC sequences in a line of the file: the line is quoted by the error on standard error,
    // and by the ERROR line in the log when the last-known-good copy is used instead.
    const std::string hostile = "window_title = \"\x1B]0;pwned\x07\x1B[2J\r\n";
    dir.write("config.toml", hostile);
    const ChildOptions options = program_without_display(dir);
    const auto failed = run_child(options);
    ASSERT_FALSE(failed.timed_out) << failed.standard_output;
    EXPECT_EQ(failed.exit_status, 1);
    EXPECT_EQ(failed.standard_error.find('\x1B'), std::string::npos) << failed.standard_error;
    EXPECT_EQ(failed.standard_error.find('\r'), std::string::npos) << failed.standard_error;
    EXPECT_NE(failed.standard_error.find("1 | window_title = \"\\x1B]0;pwned\\x07\\x1B[2J\n"), std::string::npos)
        << failed.standard_error;
    EXPECT_GE(std::count(failed.standard_error.begin(), failed.standard_error.end(), '\n'), 5);  // the layout stays

    dir.write("config.toml.last-good", "window_title = \"Good\"\n");
    const auto fell_back = run_child(options);
    ASSERT_FALSE(fell_back.timed_out) << fell_back.standard_output;
    EXPECT_EQ(fell_back.standard_output.find('\x1B'), std::string::npos) << fell_back.standard_output;
    const auto error_at = fell_back.standard_output.find("ERROR merovan::config: configuration ");
    ASSERT_NE(error_at, std::string::npos) << fell_back.standard_output;
    const std::string error_line =
        fell_back.standard_output.substr(error_at, fell_back.standard_output.find('\n', error_at) - error_at);
    EXPECT_NE(error_line.find("1 | window_title = \"\\x1B]0;pwned\\x07\\x1B[2J\\n"), std::string::npos) << error_line;
    EXPECT_NE(error_line.find("; using last-known-good "), std::string::npos) << error_line;
}

TEST(Program, a_credential_behind_a_mistyped_separator_reaches_neither_standard_error_nor_the_log) {
    const std::string token = "tok-7c1e-NEVER-SHOWN-0042";
    for (const std::string separator : {" : ", " ", " == "}) {
        SCOPED_TRACE("board_token" + separator);
        testing::TempDir dir;
        dir.write("config.toml", "[remote_management]\nboard_token" + separator + "\"" + token + "\"\n");
        const ChildOptions options = program_without_display(dir);
        const auto failed = run_child(options);
        ASSERT_FALSE(failed.timed_out) << failed.standard_output;
        EXPECT_EQ(failed.exit_status, 1);
        EXPECT_NE(failed.standard_error.find("2 | board_token" + separator + "\"" + std::string(token.size(), '*')),
                  std::string::npos)
            << failed.standard_error;
        EXPECT_EQ(failed.standard_error.find(token), std::string::npos) << failed.standard_error;

        // With a last-known-good copy the board starts on it and logs why: masked there too.
        dir.write("config.toml.last-good", "window_title = \"Good\"\n");
        const auto fell_back = run_child(options);
        ASSERT_FALSE(fell_back.timed_out) << fell_back.standard_output;
        EXPECT_NE(fell_back.standard_output.find("ERROR merovan::config: configuration "), std::string::npos)
            << fell_back.standard_output;
        EXPECT_EQ(fell_back.standard_output.find(token), std::string::npos) << fell_back.standard_output;
        EXPECT_EQ(fell_back.standard_error.find(token), std::string::npos) << fell_back.standard_error;
    }
}

TEST(Program, a_window_that_cannot_open_ends_with_error_and_status_1) {
    testing::TempDir dir;
    const ChildOptions options = program_without_display(dir);
    const auto result = run_child(options);
    ASSERT_FALSE(result.timed_out) << result.standard_output;
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_EQ(result.standard_error, "Error: failed to start SDL video: x11 not available\n");
    EXPECT_NE(result.standard_output.find(" INFO merovan: using config: config.toml\n"), std::string::npos)
        << result.standard_output;
    EXPECT_NE(
        result.standard_output.find(" ERROR merovan: the board cannot start: failed to start SDL video: x11 not available\n"),
        std::string::npos)
        << result.standard_output;
    EXPECT_FALSE(fs::exists(dir / "config.toml"));  // the built-in defaults were used; nothing was written
}

TEST(Program, the_board_runs_from_a_named_relative_file_until_asked_to_stop) {
    testing::TempDir dir;
    dir.write("boards/lobby.toml", "window_title = \"Lobby\"\nsample_mode = true\n");
    ChildOptions options = program_in(dir);
    options.environment["SDL_VIDEODRIVER"] = "offscreen";
    options.environment["MEROVAN_CONFIG"] = "boards/lobby.toml";
    // SDL turns the termination signal into a request to close the window.
    options.stop_when = [](std::string_view out) {
        return out.find("renderer merovan-board: ") != std::string_view::npos;
    };
    const auto result = run_child(options);
    ASSERT_FALSE(result.timed_out) << result.standard_output;
    EXPECT_EQ(result.exit_status, 0) << result.standard_error;
    EXPECT_EQ(result.standard_error, "");
    EXPECT_NE(
        result.standard_output.find(" INFO merovan: using config: " + (dir / "boards/lobby.toml").string() + "\n"),
        std::string::npos)
        << result.standard_output;
    EXPECT_NE(result.standard_output.find(" INFO merovan::app: video driver: offscreen\n"), std::string::npos);
}

TEST(Program, a_first_start_from_the_source_folder_copies_the_shipped_template_to_the_per_user_file) {
    // As scripts/run starts it: from the repository's root, here with an empty home folder.
    const fs::path source = MEROVAN_SOURCE_DIR;
    for (const fs::path& earlier : {source / "config.toml", fs::path("/etc/merovan/config.toml")})
        if (fs::exists(earlier)) GTEST_SKIP() << earlier << " comes before the template";
    testing::TempDir dir;
    ChildOptions options = program_in(dir);
    options.working_dir = source;
    options.environment["SDL_VIDEODRIVER"] = "offscreen";
    options.stop_when = [](std::string_view out) {
        return out.find("renderer merovan-board: ") != std::string_view::npos;
    };
    const auto result = run_child(options);
    ASSERT_FALSE(result.timed_out) << result.standard_output;
    EXPECT_EQ(result.exit_status, 0) << result.standard_error;
    EXPECT_EQ(result.standard_error, "");
    const fs::path copy = dir / "home/.config/merovan/config.toml";
    const std::string& out = result.standard_output;
    EXPECT_NE(
        out.find(" INFO merovan: created writable local config " + copy.string() + " from config.standard.toml\n"),
        std::string::npos)
        << out;
    EXPECT_NE(out.find(" INFO merovan: using config: " + copy.string() + "\n"), std::string::npos) << out;
    EXPECT_EQ(testing::read_file(copy), testing::read_file(source / "config.standard.toml"));
    EXPECT_EQ(out.find("ERROR"), std::string::npos) << out;  // it loaded as it is, no last-known-good copy
}

// The live-stream card's outside programs stay silent: an ffmpeg that never answers the probe of
// its version or never writes a frame, a yt-dlp that never answers. The silent one records its pid
// and sends the board SIGTERM, as a service manager stopping it would. This test process takes the
// board's orphans (a subreaper), so a child the board left behind, running or unreaped, shows up
// here as a process of ours.
TEST(Program, a_board_stopped_while_its_stream_programs_are_silent_leaves_no_child) {
    ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    struct Case {
        std::string name;
        std::string address;
        std::string ffmpeg;  // the stubs' scripts; "silent" is the silent one's
        std::string yt_dlp;
    };
    const std::string answers = "case \"$1\" in -version|--version) exit 0;; esac\n";
    const Case cases[] = {
        {"an ffmpeg that never answers its probe", "https://streams.example/live/index.m3u8", "silent", "exit 1"},
        {"an ffmpeg that never writes a frame", "https://streams.example/live/index.m3u8", answers + "silent",
         "exit 1"},
        {"a yt-dlp that never answers", "https://www.youtube.com/watch?v=abc", answers + "exit 1", answers + "silent"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::TempDir dir;
        const std::string pid_file = (dir / "silent.pid").string();
        const std::string silent = "echo $$ > '" + pid_file + "'\nkill -TERM $PPID\nexec sleep 600";
        const auto script = [&](std::string body) {
            if (const auto at = body.find("silent"); at != std::string::npos) body.replace(at, 6, silent);
            return body;
        };
        testing::write_stub_program(dir / "bin", "ffmpeg", script(c.ffmpeg));
        testing::write_stub_program(dir / "bin", "yt-dlp", script(c.yt_dlp));
        dir.write("config.toml",
                  "onboarding_completed = true\n[experimental]\nweb_embed_enabled = true\n"
                  "web_embed_preset = \"custom\"\nweb_embed_url = \"" +
                      c.address + "\"\nweb_embed_kind = \"iframe\"\n");
        ChildOptions options = program_in(dir);
        options.environment["SDL_VIDEODRIVER"] = "offscreen";
        options.environment["PATH"] = (dir / "bin").string() + ":" + std::getenv("PATH");
        const auto result = run_child(options);
        ASSERT_FALSE(result.timed_out) << result.standard_output;
        EXPECT_EQ(result.exit_status, 0) << result.standard_error;

        const std::string recorded = testing::read_file(pid_file);
        ASSERT_FALSE(recorded.empty()) << result.standard_output;
        const int pid = std::stoi(recorded);
        // Reaped by the board: no process, not even a zombie, has that pid any more.
        const bool left = std::filesystem::exists("/proc/" + std::to_string(pid));
        EXPECT_FALSE(left) << testing::read_file("/proc/" + std::to_string(pid) + "/stat");
        if (left) {
            ::kill(pid, SIGKILL);
            (void)::waitpid(pid, nullptr, 0);
        }
    }
}

TEST(ChildProcess, a_child_that_hangs_is_killed_at_its_deadline) {
    testing::TempDir dir;
    dir.write("hang.sh", "#!/bin/sh\necho started\nexec sleep 60\n");
    fs::permissions(dir / "hang.sh", fs::perms::owner_all);
    ChildOptions options;
    options.program = dir / "hang.sh";
    options.deadline = std::chrono::milliseconds{300};
    const auto result = run_child(options);
    EXPECT_TRUE(result.timed_out);
    EXPECT_EQ(result.signal, SIGKILL);
    EXPECT_EQ(result.standard_output, "started\n");
}

}  // namespace
}  // namespace merovan
