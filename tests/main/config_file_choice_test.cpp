/*
 * Checks how start-up picks its configuration file and tries to make it writable. The search
 * returns the first existing candidate; the copy step then keeps that path, switches to a per-user
 * file, or copies the template or a system file it cannot write, logging copies and failures. Both
 * steps read folders, variables and the write check from one environment object, so the cases
 * steer them through it and through temporary files. The search runs first because the copy step
 * decides by the candidate it is given.
 */
#include "main/config_file_search.hpp"
#include "main/start_environment.hpp"
#include "main/writable_config.hpp"
#include "support/log_capture.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <set>
#include <string>
#include <vector>

namespace merovan {
namespace {

namespace fs = std::filesystem;
using testing::CapturedEvent;

// A machine in a temporary folder: the start-up folder "work", the program in "bin", the
// system-wide file at "etc/merovan/config.toml", and nothing in the environment.
class ConfigChoice : public ::testing::Test {
protected:
    ConfigChoice() {
        fs::create_directories(root / "work");
        fs::create_directories(root / "bin");
        env.current_dir = root / "work";
        env.executable_dir = root / "bin";
        env.system_config_path = root / "etc/merovan/config.toml";
    }

    // Chooses like start-up does: the search, then the writable copy.
    fs::path choose() const { return make_config_writable(env, find_config_candidate(env)); }

    std::vector<std::string> messages() const {
        std::vector<std::string> out;
        for (const auto& e : capture.events("merovan")) out.push_back(e.message);
        return out;
    }

    // The system file exists and may not be written.
    void read_only_system_file() {
        root.write("etc/merovan/config.toml", "window_title = \"system\"\n");
        // The file's mode is left alone; only the injected check refuses it, which also works for
        // a user who bypasses permission bits. The lambda reads env.system_config_path when
        // called, and other paths still get the real check.
        env.writable = [this](const fs::path& p) { return p != env.system_config_path && is_writable(p); };
    }

    testing::TempDir root;
    StartEnvironment env;
    testing::LogCapture capture;
};

// The mask keeps the permission bits with set-user-ID, set-group-ID and sticky, and drops the file
// type, so a private file compares equal to 0600. If stat fails, the zeroed struct gives 0 and the
// test goes on after the recorded failure.
unsigned mode_of(const fs::path& p) {
    struct stat info {};
    EXPECT_EQ(::stat(p.c_str(), &info), 0) << p;
    return info.st_mode & 07777;
}

TEST_F(ConfigChoice, user_config_path_takes_the_first_usable_variable) {
    struct Case {
        const char* name;
        std::map<std::string, std::string, std::less<>> variables;
        std::optional<std::string> expected;
    };
    // The order is MEROVAN_USER_CONFIG, APPDATA, XDG_CONFIG_HOME, HOME. A blank value passes the
    // turn on, as does a first variable that is not UTF-8. The first variable names the file
    // itself and keeps its spaces; the others name a folder to which a fixed tail is added, so /x
    // becomes /x/merovan/config.toml.
    const Case cases[] = {
        {"none", {}, std::nullopt},
        {"own_file_untrimmed", {{"MEROVAN_USER_CONFIG", " /u/my.toml"}, {"HOME", "/h"}}, " /u/my.toml"},
        {"own_file_blank", {{"MEROVAN_USER_CONFIG", " \t\u00a0"}, {"APPDATA", "/ad"}}, "/ad/Merovan/config.toml"},
        {"own_file_not_utf8",
         {{"MEROVAN_USER_CONFIG", "/u/\xff.toml"}, {"HOME", "/h"}},
         "/h/.config/merovan/config.toml"},
        {"appdata", {{"APPDATA", "/ad"}, {"XDG_CONFIG_HOME", "/x"}}, "/ad/Merovan/config.toml"},
        {"xdg", {{"APPDATA", "  "}, {"XDG_CONFIG_HOME", "/x"}, {"HOME", "/h"}}, "/x/merovan/config.toml"},
        {"home", {{"XDG_CONFIG_HOME", ""}, {"HOME", "/h"}}, "/h/.config/merovan/config.toml"},
        {"home_blank", {{"HOME", "   "}}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        env.variables = c.variables;
        const auto path = user_config_path(env);
        ASSERT_EQ(path.has_value(), c.expected.has_value());
        if (path) {
            EXPECT_EQ(path->string(), *c.expected);
        }
    }
}

TEST_F(ConfigChoice, the_search_takes_the_first_candidate_that_exists) {
    struct Case {
        const char* name;
        std::vector<std::string> files;  // under the temporary root
        bool named = false;              // MEROVAN_CONFIG names root/named/config.toml
        bool user = false;               // MEROVAN_USER_CONFIG names root/user/config.toml
        std::string expected;            // "root:" + path under the root, or a relative path
    };
    // Priority runs from the file named by MEROVAN_CONFIG through config.toml in the current
    // folder, the per-user file, the system file and the one beside the program to the template.
    // The rows with two files pair neighbours in that order, so swapping two steps fails a row.
    // Hits in the current folder come back as bare names, and config.toml is also the answer when
    // nothing exists.
    const Case cases[] = {
        {"nothing", {}, true, true, "config.toml"},
        {"named_file", {"named/config.toml", "work/config.toml"}, true, true, "root:named/config.toml"},
        {"current_folder", {"work/config.toml", "user/config.toml"}, true, true, "config.toml"},
        {"user_file", {"user/config.toml", "etc/merovan/config.toml"}, false, true, "root:user/config.toml"},
        {"system_file", {"etc/merovan/config.toml", "bin/config.toml"}, false, true, "root:etc/merovan/config.toml"},
        {"beside_program", {"bin/config.toml", "work/config.standard.toml"}, false, true, "root:bin/config.toml"},
        {"template", {"work/config.standard.toml"}, false, false, "config.standard.toml"},
        {"a_folder_counts", {"user/config.toml/inside"}, false, true, "root:user/config.toml"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing::TempDir fresh;
        env.current_dir = fresh / "work";
        env.executable_dir = fresh / "bin";
        env.system_config_path = fresh / "etc/merovan/config.toml";
        fs::create_directories(env.current_dir);
        // Writing user/config.toml/inside makes user/config.toml a folder, which is enough because
        // the search asks for existence, not for a regular file.
        for (const auto& f : c.files) fresh.write(f, "");
        // The environment outlives the row; without this, MEROVAN_CONFIG from one row would still
        // be set in the next.
        env.variables.clear();
        if (c.named) env.variables["MEROVAN_CONFIG"] = (fresh / "named/config.toml").string();
        if (c.user) env.variables["MEROVAN_USER_CONFIG"] = (fresh / "user/config.toml").string();
        const std::string expected =
            c.expected.starts_with("root:") ? (fresh / c.expected.substr(5)).string() : c.expected;
        EXPECT_EQ(find_config_candidate(env).string(), expected);
    }
}

TEST_F(ConfigChoice, a_relative_named_file_is_looked_up_from_the_start_up_folder) {
    root.write("work/boards/lobby.toml", "");
    env.variables["MEROVAN_CONFIG"] = "boards/lobby.toml";
    // The lookup joins the name to env.current_dir, but the answer keeps the relative spelling.
    EXPECT_EQ(choose(), fs::path("boards/lobby.toml"));
}

TEST_F(ConfigChoice, a_named_file_that_is_not_utf8_counts_as_unset) {
    root.write("work/config.toml", "");
    env.variables["MEROVAN_CONFIG"] = (root / "\xff.toml").string();
    // The named file really exists, so only its encoding can be the reason that the search moves
    // on to config.toml.
    root.write("\xff.toml", "");
    EXPECT_EQ(find_config_candidate(env), fs::path("config.toml"));
}

TEST_F(ConfigChoice, nothing_anywhere_gives_config_toml_in_the_current_folder_without_a_copy) {
    EXPECT_EQ(choose(), fs::path("config.toml"));
    EXPECT_TRUE(messages().empty());
    EXPECT_FALSE(fs::exists(root / "work/config.toml"));
}

TEST_F(ConfigChoice, the_template_is_copied_to_the_current_folder_when_no_user_path_resolves) {
    root.write("work/config.standard.toml", "window_title = \"template\"\n");
    // With no variables set there is no per-user path, so the copy lands beside the template. The
    // result and the log use the relative name, while the file is written under env.current_dir.
    EXPECT_EQ(choose(), fs::path("config.toml"));
    EXPECT_EQ(messages(),
              std::vector<std::string>{"created writable local config config.toml from config.standard.toml"});
    EXPECT_EQ(testing::read_file(root / "work/config.toml"), "window_title = \"template\"\n");
    EXPECT_EQ(mode_of(root / "work/config.toml"), 0600u);
}

TEST_F(ConfigChoice, the_template_is_copied_into_a_new_private_per_user_folder) {
    root.write("work/config.standard.toml", "window_title = \"template\"\n");
    env.variables["APPDATA"] = (root / "appdata").string();
    const fs::path copy = root / "appdata/Merovan/config.toml";
    EXPECT_EQ(choose(), copy);
    EXPECT_EQ(messages(), std::vector<std::string>{"created writable local config " + copy.string() +
                                                   " from config.standard.toml"});
    // Neither folder existed, and both new levels must be closed to group and others, not just the
    // last one.
    EXPECT_EQ(mode_of(root / "appdata"), 0700u);
    EXPECT_EQ(mode_of(root / "appdata/Merovan"), 0700u);
    EXPECT_EQ(mode_of(copy), 0600u);
    // The next start finds the per-user file in the search itself.
    capture.clear();
    // The per-user file outranks the template, and the copy step passes it through, so a second
    // start neither copies nor logs.
    EXPECT_EQ(find_config_candidate(env), copy);
    EXPECT_EQ(choose(), copy);
    EXPECT_TRUE(messages().empty());
}

TEST_F(ConfigChoice, an_existing_per_user_file_replaces_the_template_without_a_copy) {
    root.write("work/config.standard.toml", "template");
    root.write("user/config.toml", "mine");
    // The search itself would find the per-user file first; the copy step checks it again all the same.
    env.variables["MEROVAN_USER_CONFIG"] = (root / "user/config.toml").string();
    EXPECT_EQ(make_config_writable(env, "config.standard.toml"), root / "user/config.toml");
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(testing::read_file(root / "user/config.toml"), "mine");
}

TEST_F(ConfigChoice, merovan_config_skips_the_copy_even_when_its_file_is_missing) {
    root.write("work/config.standard.toml", "template");
    env.variables["MEROVAN_CONFIG"] = (root / "missing.toml").string();
    // The missing file lets the search run on to the template, yet the variable being set is
    // enough to stop the copy; without it the template would be copied to work/config.toml.
    EXPECT_EQ(choose(), fs::path("config.standard.toml"));
    EXPECT_TRUE(messages().empty());
    EXPECT_FALSE(fs::exists(root / "work/config.toml"));
}

TEST_F(ConfigChoice, template_copy_failures_keep_the_template) {
    struct Case {
        const char* name;
        std::vector<std::string> files;
        std::string user_config;  // under the root
        std::string expected_message;
    };
    // Both rows fail in the file system itself, not on permission bits: a folder cannot be created
    // below a regular file, and a folder cannot be read as a file. The text after the last colon
    // is the system's own error message.
    const Case cases[] = {
        // A file stands where the per-user folder should be.
        {"folder_blocked",
         {"work/config.standard.toml", "blocked"},
         "blocked/merovan/config.toml",
         "failed to create config directory ROOT/blocked/merovan: Not a directory"},
        // The template is a folder: nothing to copy, and no partial copy is left.
        {"template_is_a_folder",
         {"work/config.standard.toml/x"},
         "user/config.toml",
         "failed to create writable config ROOT/user/config.toml from config.standard.toml: Is a directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing::TempDir fresh;
        env.current_dir = fresh / "work";
        env.system_config_path = fresh / "etc/merovan/config.toml";
        for (const auto& f : c.files) fresh.write(f, "");
        env.variables = {{"MEROVAN_USER_CONFIG", (fresh / c.user_config).string()}};
        capture.clear();
        EXPECT_EQ(choose(), fs::path("config.standard.toml"));
        std::string expected = c.expected_message;
        // ROOT must occur in each message: find would otherwise return npos and replace would
        // throw.
        expected.replace(expected.find("ROOT"), 4, fresh.path().string());
        if (const auto at = expected.find("ROOT"); at != std::string::npos)
            expected.replace(at, 4, fresh.path().string());
        ASSERT_EQ(capture.events("merovan").size(), 1u);
        EXPECT_EQ(capture.events("merovan")[0].level, log::Level::warn);
        EXPECT_EQ(messages()[0], expected);
        // A folder at this path would pass; what must not remain is a partly written regular file.
        EXPECT_FALSE(fs::exists(fresh / c.user_config) && fs::is_regular_file(fresh / c.user_config));
    }
}

TEST_F(ConfigChoice, a_writable_system_file_is_used_in_place) {
    root.write("etc/merovan/config.toml", "");
    env.variables["HOME"] = (root / "home").string();
    // HOME would give a usable per-user path, but a writable system file needs none, so not even
    // the folder is made.
    EXPECT_EQ(choose(), env.system_config_path);
    EXPECT_TRUE(messages().empty());
    EXPECT_FALSE(fs::exists(root / "home"));
}

TEST_F(ConfigChoice, a_read_only_system_file_is_copied_to_a_private_per_user_file) {
    read_only_system_file();
    env.variables["HOME"] = (root / "home").string();
    const fs::path copy = root / "home/.config/merovan/config.toml";
    // The per-user file does not exist yet, so the search reaches the system file; the refused
    // write check then sends the copy step to the path under HOME.
    EXPECT_EQ(choose(), copy);
    EXPECT_EQ(messages(),
              std::vector<std::string>{"system config is not writable; copied to user config " + copy.string()});
    EXPECT_EQ(testing::read_file(copy), "window_title = \"system\"\n");
    EXPECT_EQ(mode_of(copy), 0600u);
    EXPECT_EQ(mode_of(root / "home/.config/merovan"), 0700u);
}

TEST_F(ConfigChoice, a_read_only_system_file_falls_back_as_the_user_side_allows) {
    struct Case {
        const char* name;
        std::vector<std::string> files;          // under the root, besides the system file
        std::optional<std::string> user_config;  // under the root
        bool use_user_file;
        log::Level level;
        std::string message;  // ROOT stands for the temporary root
    };
    // The copy step resolves a per-user path, looks whether something exists there, and only if
    // not creates its folder. The rows stop at these points in turn. An existing writable file
    // replaces the system file; a folder at that path counts as existing but not writable, so it
    // is neither used nor overwritten. The failures keep the system path and warn.
    const Case cases[] = {
        {"no_user_path",
         {},
         std::nullopt,
         false,
         log::Level::warn,
         "config ROOT/etc/merovan/config.toml is not writable and no user config path could be resolved"},
        {"existing_writable_user_file",
         {"user/config.toml"},
         "user/config.toml",
         true,
         log::Level::info,
         "system config is not writable; using existing user config ROOT/user/config.toml"},
        {"existing_user_folder_in_the_way",
         {"user/config.toml/x"},
         "user/config.toml",
         false,
         log::Level::warn,
         "system config is not writable and user config ROOT/user/config.toml is also not writable"},
        {"user_folder_cannot_be_created",
         {"blocked"},
         "blocked/sub/config.toml",
         false,
         log::Level::warn,
         "failed to create user config directory ROOT/blocked/sub: Not a directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing::TempDir fresh;
        env.current_dir = fresh / "work";
        env.system_config_path = fresh / "etc/merovan/config.toml";
        fs::create_directories(env.current_dir);
        fresh.write("etc/merovan/config.toml", "");
        env.writable = [this](const fs::path& p) { return p != env.system_config_path && is_writable(p); };
        for (const auto& f : c.files) fresh.write(f, "");
        env.variables.clear();
        if (c.user_config) env.variables["MEROVAN_USER_CONFIG"] = (fresh / *c.user_config).string();
        capture.clear();
        // The search would find an existing per-user file first; the copy step checks it again all the same.
        const fs::path chosen = make_config_writable(env, env.system_config_path);
        EXPECT_EQ(chosen, c.use_user_file ? fresh / *c.user_config : env.system_config_path);
        std::string expected = c.message;
        expected.replace(expected.find("ROOT"), 4, fresh.path().string());
        const auto events = capture.events("merovan");
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].level, c.level);
        EXPECT_EQ(events[0].message, expected);
    }
}

TEST_F(ConfigChoice, a_failed_system_copy_keeps_the_system_file) {
    // A folder fails the write check without any override, so the copy is tried and then fails on
    // reading.
    fs::create_directories(root / "etc/merovan/config.toml");  // a folder: it cannot be read as a file
    env.variables["MEROVAN_USER_CONFIG"] = (root / "user/config.toml").string();
    EXPECT_EQ(choose(), env.system_config_path);
    EXPECT_EQ(messages(), std::vector<std::string>{"failed to copy system config " + env.system_config_path.string() +
                                                   " to " + (root / "user/config.toml").string() + ": Is a directory"});
    // A failed copy must not leave an empty target, which the next search would take as the
    // per-user file.
    EXPECT_FALSE(fs::exists(root / "user/config.toml"));
}

// A FIFO must not stall start-up: nothing reads it, so it is neither writable nor copied.
TEST_F(ConfigChoice, a_fifo_in_place_of_a_file_never_waits) {
    fs::create_directories(root / "etc/merovan");
    ASSERT_EQ(::mkfifo((root / "etc/merovan/config.toml").c_str(), 0600), 0);
    // Opening a FIFO normally blocks until the other end is opened too, so a plain open here or in
    // the copy would hang the test instead of failing it.
    EXPECT_FALSE(is_writable(env.system_config_path));
    env.variables["MEROVAN_USER_CONFIG"] = (root / "user/config.toml").string();
    EXPECT_EQ(choose(), env.system_config_path);
    EXPECT_EQ(messages(),
              std::vector<std::string>{"failed to copy system config " + env.system_config_path.string() + " to " +
                                       (root / "user/config.toml").string() + ": not a regular file"});
    EXPECT_FALSE(fs::exists(root / "user/config.toml"));

    capture.clear();
    // The system FIFO outranks the template, so it has to go before the search can reach the
    // second FIFO. MEROVAN_USER_CONFIG stays set, which is why the copy again aims at
    // user/config.toml.
    fs::remove(env.system_config_path);
    ASSERT_EQ(::mkfifo((root / "work/config.standard.toml").c_str(), 0600), 0);
    EXPECT_EQ(choose(), fs::path("config.standard.toml"));
    EXPECT_EQ(messages(),
              std::vector<std::string>{"failed to create writable config " + (root / "user/config.toml").string() +
                                       " from config.standard.toml: not a regular file"});
    EXPECT_FALSE(fs::exists(root / "user/config.toml"));
}

// The check must leave the disk as it was: truncating would lose the user's settings, and creating
// would leave an empty file that the search then finds.
TEST(IsWritable, only_an_existing_file_that_opens_for_writing_is_writable) {
    testing::TempDir dir;
    const auto file = dir.write("config.toml", "keep me");
    fs::create_directories(dir / "folder");
    EXPECT_TRUE(is_writable(file));
    EXPECT_EQ(testing::read_file(file), "keep me");  // not truncated
    EXPECT_FALSE(is_writable(dir / "folder"));
    EXPECT_FALSE(is_writable(dir / "missing.toml"));
    EXPECT_FALSE(fs::exists(dir / "missing.toml"));  // not created
}

}  // namespace
}  // namespace merovan
