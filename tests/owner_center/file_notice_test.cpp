#include "owner_center/file_notice.hpp"

#include <gtest/gtest.h>

namespace merovan {
namespace {

const std::string reading_error =
    "TOML parse error at line 2, column 9\n  |\n2 | theme = \"paper-light\"\n  |         ^^^^^^^^^^^^^\n"
    "unknown variant `paper-light`\n";

// System Status: the board runs on the last good settings, and says why.
TEST(FileNotice, system_status_names_the_file_with_its_error_line_by_line) {
    EXPECT_EQ(
        compute_file_not_loaded_notice("/home/shul/.config/merovan/config.toml", reading_error),
        (FileNotLoadedNotice{
            "config.toml did not load",
            // The carets under the quoted line line up only in a fixed-width face.
            {"TOML parse error at line 2, column 9", "2 | theme = \"paper-light\"", "unknown variant `paper-light`"},
            "The board keeps the last good settings until config.toml loads without an error."}));
    EXPECT_EQ(compute_file_not_loaded_notice("site.toml", "").error_lines, std::vector<std::string>{});
    EXPECT_EQ(compute_file_not_loaded_notice("site.toml",
                                             "configuration validation failed:\nLatitude must be "
                                             "between -90 and 90.\n  Indented | kept")
                  .error_lines,
              (std::vector<std::string>{"configuration validation failed:", "Latitude must be between -90 and 90.",
                                        "  Indented | kept"}));
}

// The editor shows the last good settings: it says so, and what a save will do to the file.
TEST(FileNotice, the_editor_says_a_save_writes_the_last_good_settings_over_the_file_after_keeping_it) {
    EXPECT_EQ(compute_editor_file_notice("/home/shul/.config/merovan/site.toml", reading_error),
              (FileNotLoadedNotice{"site.toml did not load",
                                   {"TOML parse error at line 2, column 9", "2 | theme = \"paper-light\"",
                                    "unknown variant `paper-light`"},
                                   "These are the last good settings, not the ones in site.toml. Saving writes them "
                                   "over site.toml, which is first kept unchanged as site.toml.did-not-load."}));
}

// Above every page, a long list of validation messages is cut; System Status shows them all.
TEST(FileNotice, the_editor_shows_at_most_three_error_lines) {
    struct Case {
        std::string error;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"configuration validation failed:\nA.\nB.", {"configuration validation failed:", "A.", "B."}},
        {"configuration validation failed:\nA.\nB.\nC.",
         {"configuration validation failed:", "A.", "... and 2 more line(s): STATUS in the MENU shows them all."}},
        {"configuration validation failed:\nA.\nB.\nC.\nD.\nE.",
         {"configuration validation failed:", "A.", "... and 4 more line(s): STATUS in the MENU shows them all."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        EXPECT_EQ(compute_editor_file_notice("config.toml", c.error).error_lines, c.lines);
    }
}

TEST(FileNotice, the_message_after_a_save_names_the_kept_file_in_full) {
    EXPECT_EQ(compute_kept_file_message("/home/shul/.config/merovan/config.toml.did-not-load"),
              "Saved. The file that did not load is kept unchanged as "
              "/home/shul/.config/merovan/config.toml.did-not-load.");
}

}  // namespace
}  // namespace merovan
