/*
 * Checks how the weather text is loaded from and saved to .weather-cache.txt in a configuration
 * folder, using real files in temporary folders. Neither call hands an error to its caller: an
 * unusable cache loads as nothing, and a failed save shows up as one logged warning. A save writes
 * a temporary file beside the cache and then puts it in the cache's place, so the tests also block
 * or litter that second name.
 */
#include "weather/weather_cache.hpp"

#include "support/log_capture.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace merovan {
namespace {

TEST(WeatherCache, load_trims_and_ignores_what_cannot_be_used) {
    struct Case {
        std::string name;
        std::optional<std::string> file;  // nothing: no file at all
        std::optional<std::string> expected;
    };
    // Trimming covers the no-break space U+00A0 as well as ASCII blanks, and a text that is empty
    // afterwards counts as no cache. The bytes FF and FE cannot occur in UTF-8; they discard the
    // whole text, including its readable start.
    const Case cases[] = {
        {"no file", std::nullopt, std::nullopt},
        {"text trimmed", " \n☁ 38°F Mostly Cloudy\r\n", "☁ 38°F Mostly Cloudy"},
        {"blanks and line ends only", "  \n\t\r\n \u00A0", std::nullopt},
        {"empty", "", std::nullopt},
        {"not UTF-8", "Weather \xFF\xFE", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each row keeps the file of one row from being found by the next.
        testing::TempDir dir;
        if (c.file) dir.write(".weather-cache.txt", *c.file);
        EXPECT_EQ(load_weather_cache(dir.path()), c.expected);
    }
}

TEST(WeatherCache, load_of_a_folder_in_place_of_the_file_gives_nothing) {
    testing::TempDir dir;
    // Writing a file below the cache name turns that name into a folder.
    dir.write(".weather-cache.txt/inner", "x");
    EXPECT_EQ(load_weather_cache(dir.path()), std::nullopt);
}

TEST(WeatherCache, a_cache_over_its_size_limit_is_not_read) {
    testing::TempDir dir;
    const auto path = dir.write(".weather-cache.txt", "Sunny");
    // Growing the file pads it with zero bytes to one byte over the limit. The result must be
    // nothing, not the "Sunny" at its start.
    std::filesystem::resize_file(path, max_weather_cache_bytes + 1);
    EXPECT_EQ(load_weather_cache(dir.path()), std::nullopt);
}

TEST(WeatherCache, save_writes_exactly_the_text_and_replaces_the_old_cache) {
    testing::TempDir dir;
    // Neither config nor nested exists yet, so the first save has to create both levels.
    const auto folder = dir / "config/nested";
    testing::LogCapture log;
    save_weather_cache(folder, "first");
    save_weather_cache(folder, "☀ second, no line end");
    EXPECT_EQ(testing::read_file(folder / ".weather-cache.txt"), "☀ second, no line end");
    EXPECT_FALSE(std::filesystem::exists(folder / ".weather-cache.txt.tmp"));
    EXPECT_TRUE(log.events("merovan::data").empty());
}

TEST(WeatherCache, the_empty_folder_of_a_bare_configuration_name_is_the_working_folder) {
    testing::TempDir dir;
    const auto previous = std::filesystem::current_path();
    // The working folder belongs to the whole process, so it is put back before the checks and
    // before the temporary folder is removed.
    std::filesystem::current_path(dir.path());
    testing::LogCapture log;
    save_weather_cache("", "saved beside config.toml");
    const auto loaded = load_weather_cache("");
    std::filesystem::current_path(previous);
    EXPECT_EQ(testing::read_file(dir / ".weather-cache.txt"), "saved beside config.toml");
    EXPECT_EQ(loaded, "saved beside config.toml");
    EXPECT_TRUE(log.events("merovan::data").empty());
}

TEST(WeatherCache, save_replaces_a_leftover_temporary_file) {
    testing::TempDir dir;
    // The leftover is longer than the new text, so writing over it without truncating would leave
    // its tail in the cache.
    dir.write(".weather-cache.txt.tmp", "half-written leftover that is longer than the text");
    save_weather_cache(dir.path(), "new");
    EXPECT_EQ(testing::read_file(dir / ".weather-cache.txt"), "new");
}

TEST(WeatherCache, save_failure_names_the_file_and_the_cause) {
    struct Case {
        std::string name;
        std::string blocker;  // a file or folder that stands in the way
        std::string folder;   // configuration folder, relative to the temporary folder
        std::string message;  // after "unable to save weather cache: "; ROOT stands for the temporary folder
    };
    // Each row blocks a different step of a save: writing the temporary file, replacing the cache
    // with it, and creating the folder.
    const Case cases[] = {
        {"temporary name is a folder", "cfg/.weather-cache.txt.tmp/inner", "cfg",
         "cannot write the temporary file ROOT/cfg/.weather-cache.txt.tmp: Is a directory"},
        {"cache name is a non-empty folder", "cfg/.weather-cache.txt/inner", "cfg",
         "cannot replace ROOT/cfg/.weather-cache.txt with ROOT/cfg/.weather-cache.txt.tmp: Is a directory"},
        {"configuration folder is a file", "cfg", "cfg/sub", "cannot create the folder ROOT/cfg/sub: Not a directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing::TempDir dir;
        dir.write(c.blocker, "in the way");
        testing::LogCapture log;
        save_weather_cache(dir / c.folder, "text");
        const auto events = log.events("merovan::data");
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].level, log::Level::warn);
        std::string expected = "unable to save weather cache: " + c.message;
        // Replaces each ROOT, since the message about replacing the cache holds two. The loop ends
        // only if the temporary path does not itself contain ROOT.
        for (std::size_t at; (at = expected.find("ROOT")) != std::string::npos;)
            expected.replace(at, 4, dir.path().string());
        EXPECT_EQ(events[0].message, expected);
    }
}

}  // namespace
}  // namespace merovan
