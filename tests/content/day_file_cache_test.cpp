/*
 * Checks when the cache of a day's file looks at the disk, when it reads, and what it reports. A
 * test writes a file, builds a cache and calls update() with made-up times, so no test has to wait
 * for the clock. Within one date the file's metadata is checked at most every five seconds, and
 * the bytes are loaded again only after a change or a failed read; a new date skips the wait. The
 * read counter, the generation number and the captured warnings make these steps visible.
 */
#include "content/day_file_cache.hpp"

#include "content/day_file_name.hpp"
#include "support/fixed_dates.hpp"
#include "support/log_capture.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

namespace merovan {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono;
using testing::at;
using testing::LogCapture;
using testing::TempDir;
using testing::today;
using testing::tomorrow;

class DayFileCacheTest : public ::testing::Test {
protected:
    // Writes the day's file with a modification time of its own, so every version is a change.
    fs::path write_day(year_month_day date, std::string_view bytes) {
        const std::string name = date == today ? "2026-02-13.toml" : "2026-02-14.toml";
        const fs::path path = temp.write("days/" + name, bytes);
        // Successive writes get times one second apart, so "one" and "two", which have the same
        // length, still count as a change even when written in the same instant.
        fs::last_write_time(path, fs::file_time_type(seconds(1'700'000'000 + ++version_)));
        return path;
    }
    fs::path write_today(std::string_view bytes) { return write_day(today, bytes); }

    DayOverridesCache make_cache(bool enabled = true) {
        return make_day_overrides_cache({enabled, (temp / "days").string()}, ResourceSearchFolders{});
    }

    std::vector<std::string> warnings() const {
        std::vector<std::string> out;
        // Gathers the warnings of one log target only; tests that expect complete silence look at
        // capture.events() instead.
        for (const auto& e : capture.events("merovan::data"))
            if (e.level == log::Level::warn) out.push_back(e.message);
        return out;
    }

    TempDir temp;
    LogCapture capture;
    int version_ = 0;
};

// Gives nullopt both for no record and for a record without a ticker. Tests that must tell the two
// apart compare the result of update() itself with nullopt.
std::optional<std::string> ticker(const std::optional<DayOverrides>& record) {
    if (!record) return std::nullopt;
    return record->ticker_text;
}

TEST_F(DayFileCacheTest, an_unchanged_file_is_read_once_and_a_changed_one_within_five_seconds) {
    write_today("ticker_text = \"one\"\n");
    DayOverridesCache cache = make_cache();
    EXPECT_EQ(ticker(cache.update(today, at(0))), "one");
    EXPECT_EQ(cache.read_count(), 1U);

    // Changed two seconds later: not looked at before five seconds have passed since the check.
    write_today("ticker_text = \"two\"\n");
    for (int s = 1; s <= 4; ++s) {
        SCOPED_TRACE(s);
        EXPECT_EQ(ticker(cache.update(today, at(s))), "one");
    }
    EXPECT_EQ(cache.read_count(), 1U);
    // The limit is inclusive: exactly five seconds after the check at 0, the next one is due.
    EXPECT_EQ(ticker(cache.update(today, at(5))), "two");
    EXPECT_EQ(cache.read_count(), 2U);

    // Unchanged from now on: checked every five seconds, never read again.
    for (int s = 6; s <= 60; ++s) cache.update(today, at(s));
    // Eleven more checks fell due, at 10, 15 and so on up to 60, and none of them led to a read.
    EXPECT_EQ(cache.read_count(), 2U);
    EXPECT_EQ(ticker(cache.record()), "two");
    EXPECT_TRUE(warnings().empty());
}

TEST_F(DayFileCacheTest, a_clock_moved_backwards_waits_for_the_next_due_check) {
    write_today("ticker_text = \"one\"\n");
    DayOverridesCache cache = make_cache();
    cache.update(today, at(100));
    write_today("ticker_text = \"two\"\n");
    // The time since the last check is minus 50 seconds, which is not due, and the check time
    // stays at 100. Had it moved back to 50, the update at 104 would already show the new text.
    EXPECT_EQ(ticker(cache.update(today, at(50))), "one");
    EXPECT_EQ(ticker(cache.update(today, at(104))), "one");
    EXPECT_EQ(ticker(cache.update(today, at(105))), "two");
}

TEST_F(DayFileCacheTest, a_new_date_is_loaded_at_once) {
    write_today("ticker_text = \"today\"\n");
    write_day(tomorrow, "ticker_text = \"tomorrow\"\n");
    DayOverridesCache cache = make_cache();
    EXPECT_EQ(ticker(cache.update(today, at(86'399))), "today");
    EXPECT_EQ(ticker(cache.update(tomorrow, at(tomorrow, 0))), "tomorrow");
    EXPECT_EQ(cache.read_count(), 2U);
}

TEST_F(DayFileCacheTest, a_missing_file_is_silent_and_found_once_it_appears) {
    DayOverridesCache cache = make_cache();
    EXPECT_EQ(cache.update(today, at(0)), std::nullopt);
    // Looking for the file is not counted as a read, so the counter stays at zero while there is
    // nothing to load.
    EXPECT_EQ(cache.read_count(), 0U);
    write_today("ticker_text = \"new\"\n");
    // Not finding a file starts the five-second wait as well, so the new file is seen at 5 and not
    // yet at 3.
    EXPECT_EQ(cache.update(today, at(3)), std::nullopt);
    EXPECT_EQ(ticker(cache.update(today, at(5))), "new");

    // Removed again: the record goes at the next check.
    fs::remove(temp / "days/2026-02-13.toml");
    EXPECT_EQ(cache.update(today, at(10)), std::nullopt);
    EXPECT_TRUE(capture.events().empty());
}

TEST_F(DayFileCacheTest, a_file_that_does_not_parse_is_reported_once_per_change) {
    const fs::path path = write_today("mispalelim_he = \"one string\"\nticker_text = \"t\"\n");
    DayOverridesCache cache = make_cache();
    EXPECT_EQ(cache.update(today, at(0)), std::nullopt);  // nothing of the file is used, ticker_text included
    for (int s = 5; s <= 100; s += 5) cache.update(today, at(s));
    EXPECT_EQ(cache.read_count(), 1U);  // not read again while unchanged
    const auto first = warnings();
    ASSERT_EQ(first.size(), 1U);
    EXPECT_TRUE(first[0].starts_with("failed parsing daily override " + path.string() + ": TOML parse error at line 1"))
        << first[0];

    // Fixed: picked up at the next due check, no new warning.
    write_today("ticker_text = \"fixed\"\n");
    EXPECT_EQ(ticker(cache.update(today, at(105))), "fixed");
    EXPECT_EQ(warnings().size(), 1U);

    // Broken the same way again: a new change, so a new warning.
    write_today("mispalelim_he = \"one string\"\nticker_text = \"t\"\n");
    // The bytes equal those of the first failure and only the modification time is new, so a
    // warning is not held back for having the same words as an earlier one.
    EXPECT_EQ(cache.update(today, at(110)), std::nullopt);
    EXPECT_EQ(warnings().size(), 2U);
}

TEST_F(DayFileCacheTest, a_file_that_cannot_be_read_is_reported_once_and_retried_silently) {
    fs::create_directories(temp / "days/2026-02-13.toml");  // a folder named like the file
    DayOverridesCache cache = make_cache();
    // Checks are due at 0, 5, 10, 15 and 20. A parse failure stands until the file changes, but a
    // failed read is tried again each time: its cause, such as a missing permission, can go away
    // without a new modification time.
    for (int s = 0; s <= 20; s += 5) EXPECT_EQ(cache.update(today, at(s)), std::nullopt);
    EXPECT_EQ(cache.read_count(), 5U);  // tried at every due check
    EXPECT_EQ(warnings(), std::vector<std::string>{"failed reading daily override " +
                                                   (temp / "days/2026-02-13.toml").string() + ": Is a directory"});

    // Replaced by a good file: read and used.
    fs::remove(temp / "days/2026-02-13.toml");
    write_today("ticker_text = \"ok\"\n");
    EXPECT_EQ(ticker(cache.update(today, at(25))), "ok");
    EXPECT_EQ(warnings().size(), 1U);
}

TEST_F(DayFileCacheTest, a_file_over_the_size_limit_is_refused_at_once) {
    // A sparse file of 2 GiB named like today's file: reading it would hold the board for half a minute.
    const fs::path path = write_today("");
    // The wide type is needed: 2 shifted left by 30 is 2147483648, one more than a 32-bit int can
    // hold. The same number appears in the expected message.
    fs::resize_file(path, std::uintmax_t{2} << 30);
    DayOverridesCache cache = make_cache();
    const auto started = steady_clock::now();
    EXPECT_EQ(cache.update(today, at(0)), std::nullopt);
    EXPECT_LT(steady_clock::now() - started, seconds(1));
    EXPECT_EQ(warnings(), std::vector<std::string>{"failed reading daily override " + path.string() + ": file " +
                                                   path.string() + " is 2147483648 bytes, over the limit of " +
                                                   std::to_string(max_day_file_bytes) + " bytes"});
}

TEST_F(DayFileCacheTest, metadata_that_cannot_be_read_is_reported_once) {
    temp.write("blocker", "a file where a folder should be");
    // The parent of the day's file is itself a regular file, so the system answers "Not a
    // directory". That differs from a file that is simply missing, which stays silent.
    DayOverridesCache cache =
        make_day_overrides_cache({true, (temp / "blocker/days").string()}, ResourceSearchFolders{});
    for (int s = 0; s <= 20; s += 5) EXPECT_EQ(cache.update(today, at(s)), std::nullopt);
    EXPECT_EQ(cache.read_count(), 0U);
    EXPECT_EQ(warnings(),
              std::vector<std::string>{"failed stat daily override " +
                                       (temp / "blocker/days/2026-02-13.toml").string() + ": Not a directory"});
}

TEST_F(DayFileCacheTest, a_switched_off_kind_reads_nothing) {
    write_today("ticker_text = \"x\"\n");
    DayOverridesCache cache = make_cache(false);
    for (int s = 0; s <= 20; ++s) EXPECT_EQ(cache.update(today, at(s)), std::nullopt);
    EXPECT_EQ(cache.read_count(), 0U);
}

TEST_F(DayFileCacheTest, a_blank_folder_gives_no_record) {
    write_today("ticker_text = \"x\"\n");
    // A folder name made of spaces counts as no folder, not as a path to search, so the file
    // written above is never reached.
    DayOverridesCache cache = make_day_overrides_cache({true, "  "}, ResourceSearchFolders{});
    EXPECT_EQ(cache.update(today, at(0)), std::nullopt);
    EXPECT_EQ(cache.read_count(), 0U);
}

TEST_F(DayFileCacheTest, the_generation_changes_only_with_the_record) {
    write_today("ticker_text = \"one\"\n");
    DayOverridesCache cache = make_cache();
    cache.update(today, at(0));
    const auto first = cache.generation();
    write_today("ticker_text = \"one\"\n");  // touched, same content
    cache.update(today, at(5));
    EXPECT_EQ(cache.read_count(), 2U);
    // The second read gave an equal record, so the number stays: it follows the parsed content and
    // not the file's time. Comparing numbers is therefore enough to tell whether results built
    // from the record are out of date.
    EXPECT_EQ(cache.generation(), first);
    write_today("ticker_text = \"two\"\n");
    cache.update(today, at(10));
    EXPECT_NE(cache.generation(), first);
}

TEST_F(DayFileCacheTest, the_dataset_kind_has_its_own_log_words) {
    const fs::path path = temp.write("hayomyom/2026-02-13.toml", "hayom_yom_he = 1\n");
    HayomYomCache cache = make_hayom_yom_cache({true, (temp / "hayomyom").string()}, ResourceSearchFolders{});
    EXPECT_EQ(cache.update(today, at(0)), std::nullopt);
    const auto lines = warnings();
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_TRUE(lines[0].starts_with("failed parsing hayom yom dataset " + path.string() + ": ")) << lines[0];

    temp.write("hayomyom/2026-02-14.toml", "hayom_yom_en = \"English\"\n");
    const auto& record = cache.update(tomorrow, at(tomorrow, 0));
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->hayom_yom_en, "English");
}

}  // namespace
}  // namespace merovan
