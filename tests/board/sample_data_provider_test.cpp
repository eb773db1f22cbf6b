/*
 * Pins down the rows, texts and next marks that SampleDataProvider returns for a chosen instant
 * and ticker string. Each test builds a provider from a zone pointer, where null gives UTC
 * results, calls display_data and compares the returned fields with literals. The helpers texts
 * and marked reduce a row list to its time strings or to the position of its mark, so one
 * expectation covers a whole list. The tests share no state, and the instants come from utc_at, so
 * the real clock plays no part.
 */
#include "board/sample_data_provider.hpp"

#include <date/tz.h>
#include <gtest/gtest.h>

#include <optional>
#include <utility>

namespace merovan {
namespace {

using namespace std::chrono;
using namespace std::chrono_literals;

// Keeps the row order, so comparing the result checks the order and number of rows as well as
// their wording.
std::vector<std::string> texts(const std::vector<TimeRow>& rows) {
    std::vector<std::string> out;
    for (const auto& row : rows) out.push_back(row.time_text);
    return out;
}

// Stops at the first marked row, so the result tells where the earliest mark stands, not how many
// there are. An empty list and a list without marks both give nullopt.
std::optional<std::size_t> marked(const std::vector<TimeRow>& rows) {
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].is_next) return i;
    return std::nullopt;
}

// 2026-02-03 (a Tuesday) in UTC plus a time of day.
Instant utc_at(nanoseconds time_of_day) { return Instant{sys_days{year{2026} / 2 / 3}} + time_of_day; }

TEST(SampleDataProvider, lists_show_the_fixed_times_in_their_forms) {
    SampleDataProvider provider(nullptr);
    const auto data = provider.display_data(utc_at(12h), "ticker");
    // The zmanim are on a twelve-hour dial without a suffix: 15:11 reads "3:11". The two lists
    // below do carry am or pm, so 17:00 reads "5:00 pm" there.
    EXPECT_EQ(texts(data.zmanim), (std::vector<std::string>{"5:36", "6:13", "7:05", "9:35", "12:10", "12:35", "3:11",
                                                            "4:15", "5:14", "5:44"}));
    EXPECT_EQ(texts(data.tefillos),
              (std::vector<std::string>{"6:30 am", "7:00 am", "7:45 am", "5:00 pm", "5:50 pm", "7:45 pm", "9:30 pm"}));
    EXPECT_EQ(texts(data.classes), (std::vector<std::string>{"6:15 am", "7:05 am", "7:00 pm", "8:00 pm"}));
    EXPECT_EQ(data.zmanim[3].label, "סזק\"ש אדמו\"ר הזקן");
    // Row 8 reads "5:14", but its stored time stays on the 24-hour dial. The next marks depend on
    // that: taken as 5h 14min, the row would count as past from early morning.
    EXPECT_EQ(data.zmanim[8].time, 17h + 14min);
    EXPECT_EQ(data.tefillos[4].label, "מעריב חול");
    EXPECT_EQ(data.classes[2].label, "שיעור רמב\"ם");
}

// Checks the stored time and label of the rows, while the test above covers the displayed text.
TEST(SampleDataProvider, every_row_has_its_fixed_time_and_hebrew_label) {
    struct Row {
        nanoseconds time;
        std::string_view label;
    };
    const std::vector<Row> zmanim = {
        {5h + 36min, "עלות השחר"},           {6h + 13min, "הנחת תפילין"}, {7h + 5min, "זריחת החמה"},
        {9h + 35min, "סזק\"ש אדמו\"ר הזקן"}, {12h + 10min, "חצות היום"},  {12h + 35min, "מנחה גדולה"},
        {15h + 11min, "מנחה קטנה"},          {16h + 15min, "פלג המנחה"},  {17h + 14min, "שקיעת החמה"},
        {17h + 44min, "צאת הכוכבים"},
    };
    const std::vector<Row> tefillos = {
        {6h + 30min, "שחרית"},      {7h, "שחרית"},
        {7h + 45min, "שחרית"},      {17h, "מנחה חול"},
        {17h + 50min, "מעריב חול"}, {19h + 45min, "מעריב חול"},
        {21h + 30min, "מעריב חול"},
    };
    const std::vector<Row> classes = {
        {6h + 15min, "חסידות"}, {7h + 5min, "חסידות"}, {19h, "שיעור רמב\"ם"}, {20h, "שיעור"}};
    // The labels stay Hebrew whatever the board's language: the sample provider reads no configuration.
    SampleDataProvider provider(nullptr);
    const auto data = provider.display_data(utc_at(12h), "");
    // Pairs of pointers let one loop walk the three lists without copying them; the vectors have
    // to outlive the loop.
    const std::pair<const std::vector<TimeRow>*, const std::vector<Row>*> lists[] = {
        {&data.zmanim, &zmanim}, {&data.tefillos, &tefillos}, {&data.classes, &classes}};
    for (const auto& [rows, expected] : lists) {
        // Has to be an ASSERT: the loop indexes both vectors with the same i, so a shorter
        // expected list would be read past its end.
        ASSERT_EQ(rows->size(), expected->size());
        for (std::size_t i = 0; i < rows->size(); ++i) {
            // The index is part of the trace because labels repeat; three tefillos rows share the
            // same one.
            SCOPED_TRACE(testing::Message() << (*expected)[i].label << " " << i);
            EXPECT_EQ((*rows)[i].time, (*expected)[i].time);
            EXPECT_EQ((*rows)[i].label, (*expected)[i].label);
        }
    }
}

TEST(SampleDataProvider, next_marks_follow_the_local_time_of_day) {
    struct Case {
        const char* name;
        nanoseconds now;
        // Expected index of the marked row in each list; nullopt means that the list has no mark.
        std::optional<std::size_t> zman, tefillah, shiur;
    };
    // A row whose time equals now still counts as next, so 6:13:00 marks row 1, and half a second
    // later the mark moves to row 2 at 7:05. At 18:00 the last zman, 17:44, is past, while 19:45
    // and 19:00 are next in the other lists. At 23:00 all three lists are used up, and the mark
    // does not wrap round to the morning rows.
    const Case cases[] = {
        {"06:13:00 exactly", 6h + 13min, 1, 0, 0},
        {"half a second later", 6h + 13min + 500ms, 2, 0, 0},
        {"18:00", 18h, std::nullopt, 5, 2},
        {"00:30", 30min, 0, 0, 0},
        {"23:00", 23h, std::nullopt, std::nullopt, std::nullopt},
    };
    SampleDataProvider provider(nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto data = provider.display_data(utc_at(c.now), "");
        EXPECT_EQ(marked(data.zmanim), c.zman);
        EXPECT_EQ(marked(data.tefillos), c.tefillah);
        EXPECT_EQ(marked(data.classes), c.shiur);
    }
}

TEST(SampleDataProvider, clock_weekday_and_date_follow_the_given_zone) {
    // 2026-02-03 23:30 UTC is already Wednesday 01:30 in Jerusalem (UTC+2).
    SampleDataProvider jerusalem(date::locate_zone("Asia/Jerusalem"));
    const auto data = jerusalem.display_data(utc_at(23h + 30min + 5s + 900ms), "");
    // The 900 ms are cut off, not rounded up: 5.9 seconds show as 05.
    EXPECT_EQ(data.clock_text, "1:30:05 am");
    EXPECT_EQ(data.weekday_en, "Wednesday");
    EXPECT_EQ(data.weekday_he, "רביעי");
    EXPECT_EQ(data.civil_date, "February 4, 2026");
    // The mark goes by local time: 1:30 lies before the first row at 5:36. Going by the UTC time,
    // 23:30, no row would be marked.
    EXPECT_EQ(marked(data.zmanim), 0u);

    SampleDataProvider utc(nullptr);
    // The same instant without a zone stays on Tuesday evening, so the differences above come from
    // the zone alone.
    const auto same_instant = utc.display_data(utc_at(23h + 30min + 5s + 900ms), "");
    EXPECT_EQ(same_instant.clock_text, "11:30:05 pm");
    EXPECT_EQ(same_instant.weekday_en, "Tuesday");
    EXPECT_EQ(same_instant.civil_date, "February 3, 2026");
}

TEST(SampleDataProvider, ticker_is_the_handed_text_unchanged) {
    SampleDataProvider provider(nullptr);
    // The cases cover an empty text, outer spaces that must not be trimmed, and Hebrew mixed with
    // a separator.
    for (const std::string ticker : {"", "  Welcome  ", "שבת שלום | Good Shabbos"}) {
        SCOPED_TRACE(ticker);
        EXPECT_EQ(provider.display_data(utc_at(9h), ticker).ticker_text, ticker);
    }
}

TEST(SampleDataProvider, fixed_texts) {
    SampleDataProvider provider(nullptr);
    const auto data = provider.display_data(utc_at(9h), "");
    // The optional itself must be empty; a value of zero seconds would fail here.
    EXPECT_FALSE(data.sof_zman_alert_seconds.has_value());
    EXPECT_EQ(data.rosh_chodesh_text, "ר\"ח ביום ג\u05F3 וביום ד\u05F3");
    EXPECT_EQ(data.parsha, "יתרו");
    EXPECT_EQ(data.hebrew_date, "ט\u05F4ו שבט תשפ\u05F4ו");
    EXPECT_EQ(data.holiday_text, "ראש השנה לאילנות");
    EXPECT_EQ(data.hayom_yom_title_he, "היום יום");
    EXPECT_EQ(data.hayom_yom_he, "\u2026");
    EXPECT_EQ(data.hayom_yom_title_en, "HAYOM YOM");
    EXPECT_TRUE(data.hayom_yom_en.ends_with("\u2026"));
    EXPECT_EQ(data.bottom_status, "משיב הרוח \u2022 ותן טל ומטר \u2022 א\"א תחנון");
    EXPECT_EQ(data.tehillim, "77-78");
    // For this long text just the opening and the number of line breaks are checked, so its
    // remaining wording can change without touching the test.
    EXPECT_TRUE(data.yom_chabad.starts_with("ט\"ו שבט - תש\"ו\n"));
    EXPECT_EQ(std::count(data.yom_chabad.begin(), data.yom_chabad.end(), '\n'), 3);
    EXPECT_EQ(data.daily_study,
              "תניא: ט' - ל'\nולכן אמרו חז\"ל - 60 - (קליפת ע\"י)\nרמב\"ם יומי: הל' מלכים פרק י\"ב\n"
              "רמב\"ם ג' פרקים: הל' מלכים פרק ד'\nספר המצוות: מ\"ע קצא\nפרשת השבוע: מ\"ע קצא\n"
              "פרק תהלים: שיר של יום\nעליית התורה חומש");
    // Stops the test before the indexing below if there are fewer than two entries.
    ASSERT_EQ(data.mispalelim.size(), 2u);
    EXPECT_TRUE(data.mispalelim[0].starts_with("יאצ\"ט מ' "));
    EXPECT_TRUE(data.mispalelim[0].ends_with(" ע\"ה\nכ\"ו שבט\n\u2022"));
    // The second entry is present but blank, so the list keeps its size of two.
    EXPECT_EQ(data.mispalelim[1], "");
    for (const auto* empty : {&data.mevarchim_text, &data.shabbat_ends_text, &data.candle_lighting_text,
                              &data.pirkei_avot_text, &data.rosh_chodesh_announcement, &data.jewish_history_fallback,
                              &data.jewish_history, &data.daily_thought, &data.laws_and_customs})
        EXPECT_EQ(*empty, "");
    // Joined with ||, so one panel flag set to true is enough to fail.
    EXPECT_FALSE(data.show_jewish_history_panel || data.show_daily_thought_panel || data.show_laws_and_customs_panel);
}

}  // namespace
}  // namespace merovan
