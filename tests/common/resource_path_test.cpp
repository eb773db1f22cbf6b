/*
 * Tests how a configured folder name is turned into the path of a file. A search list of candidate
 * folders is built from up to six bases, and the first candidate that holds the file wins; if none
 * does, the first candidate is used as a fallback. Each lookup with a usable folder also writes
 * one debug line, which the tests compare in full. The fixture sets up all six bases in a
 * temporary folder and makes one of them the working folder of the process.
 */
#include "common/resource_path.hpp"

#include "common/log.hpp"
#include "support/log_capture.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

namespace merovan {
namespace {

namespace fs = std::filesystem;
using testing::CapturedEvent;
using testing::LogCapture;
using testing::TempDir;

constexpr std::string_view file_name = "2026-02-13.toml";

// Lets the DEBUG lines of the lookup through while it lives.
class DebugLog {
public:
    // Raises only the merovan::data target to debug, the one whose events the tests read.
    DebugLog() {
        ::setenv("SPDLOG_LEVEL", "merovan::data=debug", 1);
        log::install_from_environment();
    }
    ~DebugLog() {
        ::unsetenv("SPDLOG_LEVEL");
        log::install_from_environment();
    }
};

// Runs the test inside a folder, so the configured folder "as written" is looked for there.
class InFolder {
public:
    // The old working folder is saved in the initialiser, before the body changes it.
    explicit InFolder(const fs::path& folder) : previous_(fs::current_path()) {
        fs::create_directories(folder);
        fs::current_path(folder);
    }
    ~InFolder() { fs::current_path(previous_); }

private:
    fs::path previous_;
};

// Also checks that each event has debug level, so every test comparing messages covers the level
// too.
std::vector<std::string> messages(const LogCapture& capture) {
    std::vector<std::string> out;
    for (const CapturedEvent& e : capture.events("merovan::data")) {
        EXPECT_EQ(e.level, log::Level::debug) << e.message;
        out.push_back(e.message);
    }
    return out;
}

// Six base folders under one temporary folder; the process works in "cwd".
class ResourcePathTest : public ::testing::Test {
protected:
    ResourcePathTest() {
        // The members are already built when this runs, so "cwd" exists and is the working folder;
        // creating it again changes nothing.
        for (const char* name : {"cwd", "cfg", "res", "confvar", "work", "exe"}) fs::create_directories(temp / name);
        folders.config_dir = temp / "cfg";
        // The two variables are kept as raw text, not as paths, because trimming and the UTF-8
        // check are part of the search under test.
        folders.resource_dir_variable = (temp / "res").string();
        folders.config_dir_variable = (temp / "confvar").string();
        folders.working_dir = temp / "work";
        folders.executable_dir = temp / "exe";
    }

    // Creates the file together with its folders and returns its path, so a base counts as holding
    // the file from then on.
    fs::path day_file_in(std::string_view base) {
        return temp.write(std::string(base) + "/content/days/" + std::string(file_name), "x");
    }

    TempDir temp;
    // Must come after temp, which it uses. Members are destroyed in reverse order, so the old
    // working folder is back before the temporary one is removed.
    InFolder in_cwd{temp / "cwd"};
    ResourceSearchFolders folders;
    DebugLog debug;
    // Declared last, so the capture ends before DebugLog installs the log settings again.
    LogCapture capture;
};

TEST_F(ResourcePathTest, candidates_in_search_order) {
    // The folder as written comes first and stays relative, which means that it is looked up in
    // the working folder.
    const std::vector<fs::path> expected{"content/days",
                                         temp / "cfg/content/days",
                                         temp / "res/content/days",
                                         temp / "confvar/content/days",
                                         temp / "work/content/days",
                                         temp / "exe/content/days"};
    EXPECT_EQ(resource_candidates(folders, "content/days"), expected);
}

TEST_F(ResourcePathTest, the_first_base_folder_holding_the_file_wins) {
    struct Case {
        std::vector<std::string_view> holding;  // base folders that hold the file
        fs::path expected;
    };
    // Each case removes bases from the front of the order, so every base wins once while later
    // ones may hold the file too.
    const Case cases[] = {
        {{"cwd", "cfg", "res", "confvar", "work", "exe"}, fs::path("content/days") / file_name},
        {{"cfg", "res", "exe"}, temp / "cfg/content/days" / file_name},
        {{"res", "confvar"}, temp / "res/content/days" / file_name},
        {{"confvar", "work"}, temp / "confvar/content/days" / file_name},
        {{"work", "exe"}, temp / "work/content/days" / file_name},
        {{"exe"}, temp / "exe/content/days" / file_name},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected.string());
        // Clears what the previous case left, or an earlier base would keep winning.
        for (const char* name : {"cwd", "cfg", "res", "confvar", "work", "exe"})
            fs::remove_all(temp / name / "content");
        for (const auto base : c.holding) day_file_in(base);
        // Leaves only the events of this case, since the comparison expects exactly one line.
        capture.clear();
        EXPECT_EQ(resolve_resource_path(folders, "content/days", file_name, "overrides"), c.expected);
        EXPECT_EQ(messages(capture), std::vector<std::string>{"resolved overrides path " + c.expected.string() +
                                                              " from configured dir 'content/days'"});
    }
}

TEST_F(ResourcePathTest, no_file_anywhere_gives_the_folder_as_written) {
    // The blanks around the folder are trimmed, and the result is a path to a file that does not
    // exist: a caller still gets a name to try or to report.
    EXPECT_EQ(resolve_resource_path(folders, "  content/days \t", file_name, "hayom_yom_dataset"),
              fs::path("content/days") / file_name);
    EXPECT_EQ(messages(capture),
              std::vector<std::string>{"using fallback hayom_yom_dataset path content/days/" + std::string(file_name) +
                                       " (file not found in resolved candidates)"});
}

TEST_F(ResourcePathTest, a_blank_folder_gives_no_path_and_no_log_line) {
    EXPECT_EQ(resolve_resource_path(folders, "   ", file_name, "overrides"), std::nullopt);
    EXPECT_EQ(resolve_resource_path(folders, "", file_name, "overrides"), std::nullopt);
    // U+3000 is a blank outside ASCII, so the trimming has to know Unicode white space.
    EXPECT_TRUE(resource_candidates(folders, " \u3000").empty());
    EXPECT_TRUE(capture.events().empty());
}

TEST_F(ResourcePathTest, an_absolute_folder_is_the_only_candidate) {
    // This file would be found only if the bases were searched; the absolute folder must keep them
    // out.
    day_file_in("work");
    const fs::path absolute = temp / "elsewhere";
    EXPECT_EQ(resource_candidates(folders, absolute.string()), std::vector<fs::path>{absolute});
    // The absolute folder does not exist either, yet it is still returned as the fallback.
    EXPECT_EQ(resolve_resource_path(folders, absolute.string(), file_name, "day_raw"), absolute / file_name);
    EXPECT_EQ(messages(capture),
              std::vector<std::string>{"using fallback day_raw path " + (absolute / file_name).string() +
                                       " (file not found in resolved candidates)"});
}

TEST_F(ResourcePathTest, a_folder_reached_twice_is_tried_once) {
    // The working folder is the configuration folder (as set at start-up), and MEROVAN_CONFIG_DIR
    // names it too, once with a doubled slash.
    folders.working_dir = temp / "cfg";
    folders.config_dir_variable = (temp / "cfg").string() + "//";
    // Six bases give four candidates: the working folder and the variable repeat cfg, which keeps
    // its earliest place. The doubled slash must not make it look different.
    const std::vector<fs::path> expected{"content/days", temp / "cfg/content/days", temp / "res/content/days",
                                         temp / "exe/content/days"};
    EXPECT_EQ(resource_candidates(folders, "content/days"), expected);
}

TEST_F(ResourcePathTest, a_relative_and_an_absolute_form_of_one_folder_are_two_candidates) {
    // Both forms lead to the same folder on disk, but duplicates are recognised by path, not by
    // what the path resolves to.
    folders.working_dir = fs::current_path();
    // With the other bases unset, only the folder as written and the working folder remain.
    folders.config_dir.reset();
    folders.resource_dir_variable.reset();
    folders.config_dir_variable.reset();
    folders.executable_dir.reset();
    EXPECT_EQ(resource_candidates(folders, "days"), (std::vector<fs::path>{"days", fs::current_path() / "days"}));
}

TEST_F(ResourcePathTest, environment_folders_are_trimmed_and_ignored_when_blank_or_not_utf8) {
    struct Case {
        std::string_view name;
        std::optional<std::string> value;
        bool used;
    };
    const Case cases[] = {
        {"unset", std::nullopt, false},
        {"empty", "", false},
        {"blanks", " \t ", false},
        {"not UTF-8", (temp / "res").string() + "\xFF", false},
        {"surrounding blanks", "  " + (temp / "res").string() + " \n", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        folders.resource_dir_variable = c.value;
        const auto candidates = resource_candidates(folders, "content/days");
        const bool used =
            std::find(candidates.begin(), candidates.end(), temp / "res/content/days") != candidates.end();
        EXPECT_EQ(used, c.used);
        // The total shows that a rejected variable costs just its own candidate and leaves the
        // other five in place.
        EXPECT_EQ(candidates.size(), c.used ? 6U : 5U);
    }
}

TEST_F(ResourcePathTest, an_empty_configuration_folder_is_skipped) {
    // Present but empty, unlike an unset one; both must add no candidate.
    folders.config_dir = fs::path();
    EXPECT_EQ(resource_candidates(folders, "content/days").size(), 5U);
}

TEST_F(ResourcePathTest, anything_of_that_name_counts_a_folder_included_and_links_are_followed) {
    fs::create_directories(temp / "cfg/content/days" / file_name);  // a folder named like the file
    // Existence is enough here: the type of the entry is not checked, so even a folder ends the
    // search.
    EXPECT_EQ(resolve_resource_path(folders, "content/days", file_name, "overrides"),
              temp / "cfg/content/days" / file_name);

    // A link to nothing does not count; a link to a file does.
    fs::remove_all(temp / "cfg/content");
    // The folder is made again so that cfg fails only because of its dangling link.
    fs::create_directories(temp / "cfg/content/days");
    fs::create_symlink(temp / "missing", temp / "cfg/content/days" / file_name);
    const fs::path target = temp.write("target.toml", "x");
    fs::create_directories(temp / "res/content/days");
    fs::create_symlink(target, temp / "res/content/days" / file_name);
    // The search moves past cfg to res, and the path returned is that of the link, not of its
    // target.
    EXPECT_EQ(resolve_resource_path(folders, "content/days", file_name, "overrides"),
              temp / "res/content/days" / file_name);
}

TEST_F(ResourcePathTest, log_lines_show_paths_with_invalid_bytes_replaced) {
    // An absolute folder leaves one candidate, so the lookup gives a single line with the bad byte
    // in its path.
    const fs::path absolute = temp / "bad\xFFname";
    resolve_resource_path(folders, absolute.string(), file_name, "overrides");
    const auto lines = messages(capture);
    ASSERT_EQ(lines.size(), 1U);
    // Only the log text gets the replacement character U+FFFD, which keeps the line valid UTF-8.
    EXPECT_NE(lines[0].find("bad\uFFFDname"), std::string::npos);
}

TEST(ConfigurationFolder, is_the_parent_of_the_configuration_file) {
    EXPECT_EQ(configuration_folder(fs::path("/etc/merovan/config.toml")), fs::path("/etc/merovan"));
    EXPECT_EQ(configuration_folder(fs::path("boards/config.toml")), fs::path("boards"));
    EXPECT_EQ(configuration_folder(fs::path("config.toml")), fs::path());  // present, empty: skipped by the search
    // No file and an empty file path both give no folder, whereas a bare file name gives a folder
    // that is present but empty.
    EXPECT_EQ(configuration_folder(std::nullopt), std::nullopt);
    EXPECT_EQ(configuration_folder(fs::path()), std::nullopt);
}

TEST(ProcessSearchFolders, reads_the_variables_the_working_folder_and_the_program_folder) {
    ::setenv("MEROVAN_RESOURCE_DIR", " /srv/resources ", 1);
    ::unsetenv("MEROVAN_CONFIG_DIR");
    // The folders are collected while the variable is set; it is removed before the checks, so a
    // failing one cannot leave it behind.
    const ResourceSearchFolders folders = process_search_folders(fs::path("/etc/merovan"));
    ::unsetenv("MEROVAN_RESOURCE_DIR");
    EXPECT_EQ(folders.config_dir, fs::path("/etc/merovan"));
    // The blanks are still there: this step only collects, and trimming is left to the search.
    EXPECT_EQ(folders.resource_dir_variable, " /srv/resources ");
    EXPECT_EQ(folders.config_dir_variable, std::nullopt);
    EXPECT_EQ(folders.working_dir, fs::current_path());
    // Fatal, because the next line dereferences the value.
    ASSERT_TRUE(folders.executable_dir.has_value());
    EXPECT_TRUE(fs::is_directory(*folders.executable_dir));
}

}  // namespace
}  // namespace merovan
