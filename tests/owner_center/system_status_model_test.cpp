/*
 * Checks the rows and small texts of the system status page. Most tests start from a config and
 * the content of a good day, change one thing, and compare a single row: its name, whether it is
 * in order, and its detail text. The rows are computed from the config, the display data, a count
 * of config issues, today's date and whether the file loaded. The remaining tests cover reading a
 * civil date back from its text and the texts for the place, the version and the test settings.
 */
#include "owner_center/system_status_model.hpp"

#include "stream_presets/stream_presets.hpp"

#include <gtest/gtest.h>

namespace merovan {
namespace {

using namespace std::chrono;

// A day well within the offline data, which by the texts expected below runs from 2026-02-12 to
// 2029-02-11.
constexpr year_month_day inside_window = 2027y / June / 1;

// Content of a good day: every source delivered.
DisplayData healthy_day() {
    DisplayData data;
    // The rows count these entries, so default ones are enough: 10 here and 7 below reappear in
    // the Zmanim and Tefillah schedule texts.
    data.zmanim.resize(10);
    data.tefillos.resize(7);
    data.daily_study = "Chumash: Bereishis";
    data.hayom_yom_he = "תוכן";
    data.civil_date = "June 1, 2027";
    return data;
}

// Finds a row by name and returns null when there is none. The pointer leads into the given
// vector; a temporary vector passed in a check lives until that whole expression is done, so
// comparing there is fine, but keeping the pointer is not.
const StatusRow* row(const std::vector<StatusRow>& rows, std::string_view name) {
    for (const StatusRow& r : rows)
        if (r.name == name) return &r;
    return nullptr;
}

TEST(SystemStatusModel, a_healthy_board_shows_every_row_ok_in_order) {
    AppConfig config;
    config.services.rules = {ServiceRule{}, ServiceRule{}};
    // Of two rules one is switched off, so the schedule row counts 1 automatic rule.
    config.services.rules[1].enabled = false;
    const std::vector<StatusRow> rows = compute_status_rows(config, healthy_day(), 0, inside_window);
    // The whole vector is compared, which also fixes the order of the rows and rules out extra
    // ones. Features that are switched off count as in order.
    EXPECT_EQ(rows, (std::vector<StatusRow>{
                        {"Configuration", true, "Valid"},
                        {"Zmanim", true, "10 calculated times"},
                        {"Daily study", true, "Loaded"},
                        {"Hayom Yom", true, "Hebrew and English dataset active"},
                        {"Weather", true, "Disabled"},
                        {"Tefillah schedule", true, "7 displayed, 1 automatic rule(s)"},
                        {"Live stream", true, "Disabled"},
                        {"Offline dataset", true, "Coverage available"},
                    }));
}

TEST(SystemStatusModel, missing_sources_show_as_check_with_their_texts) {
    DisplayData data;  // nothing built: no sun times, no texts
    // Blanks and a line feed count as no content, the same as an empty text.
    data.daily_study = "  \n";
    data.hayom_yom_he = " \xE2\x80\xA6 ";  // the mark of missing content
    data.civil_date = "June 1, 2027";
    const std::vector<StatusRow> rows = compute_status_rows(AppConfig{}, data, 2, inside_window);
    // The 2 is the issue count passed in above; the config itself is a default one.
    EXPECT_EQ(*row(rows, "Configuration"), (StatusRow{"Configuration", false, "2 issue(s)"}));
    EXPECT_EQ(*row(rows, "Zmanim"), (StatusRow{"Zmanim", false, "Solar calculation unavailable"}));
    EXPECT_EQ(*row(rows, "Daily study"), (StatusRow{"Daily study", false, "No content for effective date"}));
    EXPECT_EQ(*row(rows, "Hayom Yom"), (StatusRow{"Hayom Yom", false, "No dataset content for effective date"}));
    EXPECT_EQ(*row(rows, "Tefillah schedule"),
              (StatusRow{"Tefillah schedule", false, "0 displayed, 0 automatic rule(s)"}));
}

TEST(SystemStatusModel, the_weather_row_reads_the_feeds_state_and_ignores_it_while_weather_is_off) {
    struct Case {
        const char* name;
        bool enabled;
        WeatherStatus status;
        StatusRow expected;
    };
    const Case cases[] = {
        {"off, even after an error", false, {false, "timed out"}, {"Weather", true, "Disabled"}},
        {"first forecast loading", true, {true, std::nullopt}, {"Weather", true, "Loading forecast"}},
        {"last fetch failed", true, {false, "HTTP 503"}, {"Weather", false, "NWS request failed"}},
        {"forecast in", true, {false, std::nullopt}, {"Weather", true, "Forecast active"}},
    };
    // Being switched off comes first, so an old error does not turn the row bad. Loading without
    // an error is still in order, and a failed fetch shows a fixed text instead of the error, so
    // "HTTP 503" does not appear.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppConfig config;
        config.weather.enabled = c.enabled;
        DisplayData data = healthy_day();
        data.weather = c.status;
        EXPECT_EQ(*row(compute_status_rows(config, data, 0, inside_window), "Weather"), c.expected);
    }
}

TEST(SystemStatusModel, the_live_stream_row_names_the_preset_and_the_kind) {
    struct Case {
        std::string_view url;
        WebEmbedKind kind;
        const char* detail;
    };
    const Case cases[] = {
        {product::live_770_player_page, WebEmbedKind::streamvu_direct_hls, "Live770 / StreamVuDirectHls"},
        {product::kotel_player_page, WebEmbedKind::iframe, "Kotel / IFrame"},
        {"https://example.org/stream", WebEmbedKind::iframe, "Custom / IFrame"},
        {"https://example.org/stream.m3u8", WebEmbedKind::streamvu_direct_hls, "Custom / StreamVuDirectHls"},
    };
    // The part before the slash follows from the address and the part after it from the configured
    // kind. An address that matches neither preset reads as Custom with both kinds.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.detail);
        AppConfig config;
        config.experimental.web_embed_enabled = true;
        config.experimental.web_embed_url = std::string(c.url);
        config.experimental.web_embed_kind = c.kind;
        EXPECT_EQ(*row(compute_status_rows(config, healthy_day(), 0, inside_window), "Live stream"),
                  (StatusRow{"Live stream", true, c.detail}));
    }
}

TEST(SystemStatusModel, the_offline_row_reads_the_content_date_and_checks_dates_outside_the_window) {
    struct Case {
        const char* civil_date;
        year_month_day today;
        StatusRow expected;
    };
    const Case cases[] = {
        {"June 1, 2027", 2020y / January / 1, {"Offline dataset", true, "Coverage available"}},
        {"January 1, 2029",
         inside_window,
         {"Offline dataset", true, "Offline daily content expires in 41 days (2029-02-11)"}},
        {"March 1, 2029", inside_window, {"Offline dataset", false, "Offline daily content expired on 2029-02-11"}},
        {"January 1, 2026", inside_window, {"Offline dataset", false, "Offline daily content starts on 2026-02-12"}},
        // A date that does not read back: today's local date.
        {"", 2030y / May / 5, {"Offline dataset", false, "Offline daily content expired on 2029-02-11"}},
        {"Juin 1, 2027", inside_window, {"Offline dataset", true, "Coverage available"}},
    };
    // The content date decides when it can be read: June 2027 is covered although today is given
    // as 2020. From January 1 to February 11, 2029 is 30 + 11 = 41 days, which adds a notice but
    // leaves the row in order. "Juin" cannot be read, so today's date inside the window is used.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.civil_date);
        DisplayData data = healthy_day();
        data.civil_date = c.civil_date;
        EXPECT_EQ(*row(compute_status_rows(AppConfig{}, data, 0, c.today), "Offline dataset"), c.expected);
    }
}

// The file on disk did not load: the board runs on the last good settings, and says so.
TEST(SystemStatusModel, the_configuration_row_checks_a_file_that_did_not_load) {
    // The last argument says that the file did not load. It turns the row bad even with an issue
    // count of 0.
    const std::vector<StatusRow> rows = compute_status_rows(AppConfig{}, healthy_day(), 0, inside_window, false);
    EXPECT_EQ(*row(rows, "Configuration"),
              (StatusRow{"Configuration", false, "File did not load: last good settings in use"}));
}

TEST(SystemStatusModel, civil_dates_read_back_only_in_the_boards_own_form) {
    EXPECT_EQ(read_civil_date("February 3, 2026"), 2026y / February / 3);
    EXPECT_EQ(read_civil_date("December 31, 2029"), 2029y / December / 31);
    // Near misses are refused instead of being repaired: a padded or signed day, a day that
    // February does not have, a shortened month, a lost comma, a year that is not four digits, and
    // texts that stop early.
    for (const char* text : {"February 03, 2026", "February 30, 2026", "Feb 3, 2026", "February 3 2026",
                             "February 3, 26", "February 3, -202", "February +3, 2026", "", "February"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(read_civil_date(text), std::nullopt);
    }
}

TEST(SystemStatusModel, header_and_date_row_texts) {
    AppConfig config;
    // With no zone configured the line says "system timezone" in its place.
    EXPECT_EQ(compute_status_place_line(config), "New York, NY | system timezone");
    config.timezone = "America/New_York";
    EXPECT_EQ(compute_status_place_line(config), "New York, NY | America/New_York");
    EXPECT_EQ(status_version_text(), "v0.7.2");

    // An offset of zero gives no text at all, which differs from an empty text; positive offsets
    // carry a plus sign.
    EXPECT_EQ(compute_test_offset_text(0), std::nullopt);
    EXPECT_EQ(compute_test_offset_text(-2), "test offset: -2 day(s)");
    EXPECT_EQ(compute_test_offset_text(3), "test offset: +3 day(s)");
    EXPECT_EQ(compute_test_time_text(std::nullopt), std::nullopt);
    // The 900 milliseconds are cut off, not rounded up to 07:05:01.
    EXPECT_EQ(compute_test_time_text(hours(7) + minutes(5) + milliseconds(900)), "test time: 07:05:00");
}

}  // namespace
}  // namespace merovan
