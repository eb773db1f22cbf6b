/*
 * Checks the steps around loading the configuration: entering its folder, handing on PATH, and
 * wording a start error. The folder tests change the current folder of the whole process, so they
 * share a fixture that puts it back and captures the log. The remaining tests compare plain values
 * and need no fixture.
 */
#include "main/start_up.hpp"

#include "support/log_capture.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

namespace merovan {
namespace {

namespace fs = std::filesystem;

// Restores the process's current folder after a test that changes it.
class ConfigFolder : public ::testing::Test {
protected:
    ConfigFolder() : before(fs::current_path()) {}
    // The body of a destructor runs before the members are destroyed, so the process has left the
    // temporary folder by the time dir goes.
    ~ConfigFolder() override { fs::current_path(before); }

    fs::path before;
    testing::TempDir dir;
    testing::LogCapture capture;
};

TEST_F(ConfigFolder, a_relative_path_with_a_folder_is_made_absolute_before_the_folder_changes) {
    fs::create_directories(dir / "boards");
    // The second argument is the folder that relative paths start from. The kept path must be
    // absolute, because "boards/lobby.toml" would point to boards/boards/lobby.toml once the
    // process is inside boards.
    const fs::path kept = enter_config_folder("boards/lobby.toml", dir.path());
    EXPECT_EQ(kept, dir / "boards/lobby.toml");
    EXPECT_EQ(fs::current_path(), fs::canonical(dir / "boards"));
    EXPECT_TRUE(capture.events().empty());
}

TEST_F(ConfigFolder, an_absolute_path_moves_into_its_folder) {
    fs::create_directories(dir / "etc");
    // The start folder plays no part for an absolute path, so "/unused" need not exist.
    EXPECT_EQ(enter_config_folder(dir / "etc/config.toml", "/unused"), dir / "etc/config.toml");
    EXPECT_EQ(fs::current_path(), fs::canonical(dir / "etc"));
}

TEST_F(ConfigFolder, a_bare_file_name_stays_as_it_is) {
    EXPECT_EQ(enter_config_folder("config.toml", dir.path()), fs::path("config.toml"));
    EXPECT_EQ(fs::current_path(), before);
}

TEST_F(ConfigFolder, a_folder_that_cannot_be_entered_is_logged_and_start_up_goes_on) {
    // A regular file stands where the folder should be, so entering it fails with "Not a
    // directory" whatever the user's rights are.
    dir.write("plain-file", "");
    const fs::path kept = enter_config_folder(dir / "plain-file/config.toml", "/unused");
    EXPECT_EQ(kept, dir / "plain-file/config.toml");
    EXPECT_EQ(fs::current_path(), before);
    const auto events = capture.events("merovan");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].level, log::Level::warn);
    EXPECT_EQ(events[0].message,
              "failed to set current dir to config dir " + (dir / "plain-file").string() + ": Not a directory");
}

// Outside programs are looked for in the PATH the board was started with, byte for byte.
TEST(StartEnvironment, the_program_environment_is_the_path_variable_as_it_was_set) {
    StartEnvironment env;
    // No PATH at all and an empty PATH are different values, and the difference must survive.
    EXPECT_EQ(env.process_environment(), ProcessEnvironment{});
    env.variables["PATH"] = "";
    EXPECT_EQ(env.process_environment(), ProcessEnvironment{""});
    env.variables["PATH"] = "/opt/b\xE9ta/bin:/usr/bin";  // a folder name that is not UTF-8
    EXPECT_EQ(env.process_environment(), ProcessEnvironment{"/opt/b\xE9ta/bin:/usr/bin"});
}

TEST(StartError, the_error_text_lists_its_causes_after_a_blank_line) {
    // Without causes the "Caused by" section is left out, along with its blank line.
    EXPECT_EQ(format_start_error({"failed to create the board window: no screen", {}}),
              "Error: failed to create the board window: no screen\n");
    EXPECT_EQ(format_start_error({"configuration config.toml is invalid", {"line 3: expected a value", "bad"}}),
              "Error: configuration config.toml is invalid\n\nCaused by:\n    line 3: expected a value\n    bad\n");
}

TEST(StartError, quoted_control_characters_are_escaped_and_the_layout_kept) {
    // Line feeds stay because they form the layout, while a carriage return is escaped like ESC
    // and BEL. The cause is written as two literals because "\x9B31m" would take the digits 3 and
    // 1 into the escape.
    EXPECT_EQ(format_start_error({"TOML parse error\n1 | a = \"\x1B]0;x\x07\x1B[2J\"\r",
                                  {"\x9B"
                                   "31m"}}),
              "Error: TOML parse error\n1 | a = \"\\x1B]0;x\\x07\\x1B[2J\"\\r\n\nCaused by:\n    \\x9B31m\n");
}

}  // namespace
}  // namespace merovan
