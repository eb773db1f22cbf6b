/*
 * Checks how DayContent puts together the texts of one day from an override file, a dataset file,
 * a saved history page and the settings. The fixture points the configuration at folders in a
 * temporary directory; each test writes the files it needs, builds a provider, calls update() with
 * a date, a time and perhaps a Hebrew date, and compares the texts. Read counters and captured log
 * events show the work behind them, such as a file that was left alone.
 */
#include "content/day_content.hpp"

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

// A page with one body and no header, in a section closed right before the break div. The body
// comes back followed by two line breaks, with no bold title before it.
std::string raw_page(std::string_view body_html) {
    return "<div id=\"jewish_history\"><div id=\"JewishHistoryBody1\" class=\"details\">" + std::string(body_html) +
           "</div></div><div class=\"break_floats\"></div>";
}

// Three content folders in a temporary folder, named in the configuration relative to it and found
// through the configuration folder.
class DayContentTest : public ::testing::Test {
protected:
    // Each configured text differs from what the tests put in the files, so an expected value
    // tells its source. The folders are relative and carry the temporary folder's name, which
    // makes a match elsewhere unlikely.
    DayContentTest() {
        config.overrides.dir = "content/days-" + temp.path().filename().string();
        config.datasets.hayom_yom_dir = "content/hayomyom-" + temp.path().filename().string();
        config.datasets.day_raw_dir = "content/raw-" + temp.path().filename().string();
        config.datasets.day_raw_enabled = true;
        config.content.hayom_yom_he = "היום יום מההגדרות";
        config.content.hayom_yom_en = "Configured English";
        config.content.daily_thought_he = "מחשבה מההגדרות";
        config.content.jewish_history_he = "היסטוריה מההגדרות";
        config.content.mispalelim_he = {"פלוני"};
        folders.config_dir = temp.path();
    }

    fs::path write(const std::string& dir, std::string_view name, std::string_view bytes) {
        return temp.write(dir + "/" + std::string(name), bytes);
    }

    TempDir temp;
    AppConfig config;
    ResourceSearchFolders folders;
    LogCapture capture;
};

TEST_F(DayContentTest, each_text_comes_from_the_first_source_that_gives_it) {
    // An empty text counts as given, so the search for daily_thought stops here and the configured
    // thought is not used. The unknown extra_key must not make the file fail.
    write(config.overrides.dir, "2026-02-13.toml",
          "daily_thought_he = \"\"\nticker_text = \"Day ticker\"\ntehillim_he = \"תהלים לפי הקובץ\"\n"
          "extra_key = { a = 1 }\n");
    write(config.datasets.hayom_yom_dir, "2026-02-13.toml", "hayom_yom_he = \"עברית מהמאגר\"\n");
    write(config.datasets.day_raw_dir, "2026-02-13.html", raw_page("Entry of the day"));

    DayContent content(config, folders);
    const DailyTexts& texts = content.update(today, at(0), std::nullopt);
    EXPECT_EQ(texts.daily_thought, "");  // the override's empty text
    EXPECT_EQ(texts.ticker_text, "Day ticker");
    EXPECT_EQ(texts.tehillim, "תהלים לפי הקובץ");
    EXPECT_EQ(texts.hayom_yom_he, "עברית מהמאגר");        // the dataset
    EXPECT_EQ(texts.hayom_yom_en, "Configured English");  // the settings
    EXPECT_EQ(texts.jewish_history_fallback, "היסטוריה מההגדרות");
    EXPECT_EQ(texts.jewish_history, "Entry of the day<br><br>");
    EXPECT_EQ(texts.mispalelim, std::vector<std::string>{"פלוני"});
    ASSERT_TRUE(content.overrides().has_value());
    EXPECT_EQ(content.overrides()->ticker_text, "Day ticker");
}

TEST_F(DayContentTest, an_override_file_that_does_not_parse_gives_nothing_at_all) {
    // mispalelim_he has to be a list, so the string spoils the whole file and the two correct keys
    // before it are lost too: the thought falls back to the settings and the ticker stays unset.
    const fs::path path = write(config.overrides.dir, "2026-02-13.toml",
                                "ticker_text = \"t\"\ndaily_thought_he = \"x\"\nmispalelim_he = \"one\"\n");
    write(config.datasets.hayom_yom_dir, "2026-02-13.toml", "hayom_yom_en = \"Dataset English\"\n");
    DayContent content(config, folders);
    const DailyTexts& texts = content.update(today, at(0), std::nullopt);
    EXPECT_EQ(texts.ticker_text, std::nullopt);
    EXPECT_EQ(texts.daily_thought, "מחשבה מההגדרות");
    EXPECT_EQ(texts.mispalelim, std::vector<std::string>{"פלוני"});
    EXPECT_EQ(texts.hayom_yom_en, "Dataset English");
    const auto events = capture.events("merovan::data");
    ASSERT_EQ(events.size(), 1U);
    EXPECT_TRUE(events[0].message.starts_with("failed parsing daily override " + path.string() + ": "));
}

TEST_F(DayContentTest, switched_off_kinds_read_no_file) {
    write(config.overrides.dir, "2026-02-13.toml", "daily_thought_he = \"override\"\n");
    write(config.datasets.hayom_yom_dir, "2026-02-13.toml", "hayom_yom_en = \"Dataset English\"\n");
    write(config.datasets.day_raw_dir, "2026-02-13.html", raw_page("Entry"));
    config.overrides.enabled = false;
    config.datasets.hayom_yom_enabled = false;
    config.datasets.day_raw_enabled = false;
    DayContent content(config, folders);
    // Thirty one-second steps reach six due checks, at 0, 5 and so on up to 25, so a switch obeyed
    // only at the first update would show in the counters.
    for (int s = 0; s < 30; ++s) content.update(today, at(s), std::nullopt);
    EXPECT_EQ(content.override_reads() + content.dataset_reads() + content.raw_page_reads(), 0U);
    EXPECT_EQ(content.texts().daily_thought, "מחשבה מההגדרות");
    EXPECT_EQ(content.texts().hayom_yom_en, "Configured English");
    EXPECT_EQ(content.texts().jewish_history, "");
}

TEST_F(DayContentTest, at_midnight_the_new_days_files_are_loaded_at_once) {
    write(config.overrides.dir, "2026-02-13.toml", "daily_thought_he = \"today\"\n");
    write(config.overrides.dir, "2026-02-14.toml", "daily_thought_he = \"tomorrow\"\n");
    write(config.datasets.day_raw_dir, "2026-02-14.html", raw_page("Tomorrow's entry"));
    DayContent content(config, folders);
    EXPECT_EQ(content.update(today, at(86'398), std::nullopt).daily_thought, "today");
    EXPECT_EQ(content.update(today, at(86'399), std::nullopt).jewish_history, "");
    // Only one second after the last update, so the five-second wait between file checks is still
    // running; the change of date overrides it.
    const DailyTexts& texts = content.update(tomorrow, at(tomorrow, 0), std::nullopt);
    EXPECT_EQ(texts.daily_thought, "tomorrow");
    EXPECT_EQ(texts.jewish_history, "Tomorrow's entry<br><br>");
}

TEST_F(DayContentTest, the_raw_page_is_read_once_per_date) {
    DayContent content(config, folders);
    content.update(today, at(0), std::nullopt);
    // Added later that day: not seen before the next date.
    write(config.datasets.day_raw_dir, "2026-02-13.html", raw_page("Late entry"));
    for (int s = 1; s < 60; ++s) EXPECT_EQ(content.update(today, at(s), std::nullopt).jewish_history, "");
    // The attempt on the missing page already counts as the read for this date, which is why the
    // file written later is not tried.
    EXPECT_EQ(content.raw_page_reads(), 1U);

    // A new provider reads it on its first build; invalid bytes become U+FFFD.
    write(config.datasets.day_raw_dir, "2026-02-13.html", raw_page("Late \xFF entry"));
    DayContent fresh(config, folders);
    EXPECT_EQ(fresh.update(today, at(61), std::nullopt).jewish_history, "Late \uFFFD entry<br><br>");
    EXPECT_TRUE(capture.events().empty());  // a missing page is silent
}

TEST_F(DayContentTest, a_raw_page_over_the_size_limit_is_not_read) {
    // A page of one byte more than the limit, mostly a hole: refused by its size, before any reading.
    const fs::path page = write(config.datasets.day_raw_dir, "2026-02-13.html", raw_page("Entry"));
    // The enlarged file still begins with a valid page, so the empty result below shows the
    // refusal and not a page without entries.
    fs::resize_file(page, max_day_file_bytes + 1);
    DayContent content(config, folders);
    EXPECT_EQ(content.update(today, at(0), std::nullopt).jewish_history, "");
    EXPECT_EQ(content.raw_page_reads(), 1U);

    fs::resize_file(page, raw_page("Entry").size());
    DayContent fresh(config, folders);
    EXPECT_EQ(fresh.update(today, at(1), std::nullopt).jewish_history, "Entry<br><br>");
}

TEST_F(DayContentTest, texts_are_made_again_only_when_a_source_changes) {
    // A copied page navigation is discarded with a warning: once, not at every build.
    config.content.jewish_history_he = "Jewish Quizzes\nAsk the Rabbi";
    write(config.overrides.dir, "2026-02-13.toml", "daily_thought_he = \"one\"\n");
    DayContent content(config, folders);
    for (int s = 0; s < 120; ++s) content.update(today, at(s), std::nullopt);
    EXPECT_EQ(content.texts().jewish_history_fallback, "");
    EXPECT_EQ(capture.events("merovan::data").size(), 1U);
    EXPECT_EQ(content.override_reads(), 1U);

    const fs::path path = write(config.overrides.dir, "2026-02-13.toml", "daily_thought_he = \"two\"\n");
    // Both versions have the same length, so the size does not give the change away; moving the
    // modification time ten seconds on does, even where file times are coarse.
    fs::last_write_time(path, fs::last_write_time(path) + seconds(10));
    // The last check was at second 115, so the next was due from 120 and this update finds the new
    // file.
    EXPECT_EQ(content.update(today, at(125), std::nullopt).daily_thought, "two");
    EXPECT_EQ(content.override_reads(), 2U);
}

TEST_F(DayContentTest, adar_of_a_common_year_composes_the_dataset_texts) {
    // The Hebrew value holds a mixed text: after the English date line for Adar Sheni comes the
    // English for the second Adar, up to the Hebrew heading. That part has to be taken out of the
    // Hebrew key and joined to the plain English one.
    write(config.datasets.hayom_yom_dir, "2026-02-13.toml",
          "hayom_yom_he = \"\"\"\nדבר.\nFriday 6 Adar Sheni\nEnglish text.\nיום ו אדר שני\nדבר ב.\n\"\"\"\n"
          "hayom_yom_en = \"First English\"\n");
    DayContent content(config, folders);
    const HebrewDate adar{5786, HebrewMonth::adar, 25};
    EXPECT_EQ(content.update(today, at(0), adar).hayom_yom_en, "Adar I:\nFirst English\n\nAdar II:\nEnglish text.");
    // A leap year has a second Adar of its own, so nothing is joined. The files and the civil date
    // are those of one second before; the different Hebrew date alone makes the texts anew.
    const HebrewDate adar_2{5784, HebrewMonth::adar_2, 25};
    EXPECT_EQ(content.update(today, at(1), adar_2).hayom_yom_en, "First English");
}

}  // namespace
}  // namespace merovan
