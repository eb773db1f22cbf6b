/*
 * Runs the whole live provider at chosen instants and checks the record it gives the board. The
 * fixture supplies a configuration, a temporary folder for day files and cached weather, and a
 * weather source that stays silent; a test changes these first and then makes the provider.
 * Expected sun times come from reference CSV files, not from the code under test. Later tests keep
 * one provider running over seconds, midnights and a whole year, to see that what it remembers
 * neither goes stale nor grows.
 */
#include "board/live_data_provider.hpp"

#include "common/time_zone.hpp"
#include "config/config_file.hpp"
#include "content/offline_content.hpp"
#include "support/heap_usage.hpp"
#include "support/log_capture.hpp"
#include "support/temp_dir.hpp"
#include "zmanim/time_text.hpp"

#include <date/tz.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace merovan {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono;
using testing::TempDir;

Instant at_utc(int y, unsigned m, unsigned d, int hour, int minute = 0) {
    return Instant{sys_days{year{y} / month{m} / day{d}} + hours{hour} + minutes{minute}};
}

// A weather fetch that never answers: the board shows what it has meanwhile.
struct SilentWeather {
    // Senders are kept here so that their requests stay open and unanswered.
    std::vector<OneShotSender<WeatherMessage>> pending;
    int started = 0;
    WeatherFeed::FetchStarter starter() {
        // The lambda holds a pointer to this object, which therefore has to outlive the providers
        // using it. The fixture keeps it as a member and the tests keep providers as locals, which
        // end first.
        return [this](WeatherRequest) {
            ++started;
            auto [sender, receiver] = make_one_shot<WeatherMessage>();
            pending.push_back(std::move(sender));
            // A structured binding is not moved implicitly on return, so the move is spelled out.
            return std::move(receiver);
        };
    }
};

class LiveProvider : public ::testing::Test {
protected:
    LiveProvider() { config.timezone = "America/New_York"; }

    // Takes config as it stands now, so a test changes its settings before the call; a later call
    // gives a new provider on the same folder. These tests write no config.toml: its path tells
    // the provider where to look for content/days and .weather-cache.txt.
    std::unique_ptr<LiveDataProvider> provider() {
        LiveProviderEnvironment environment;
        environment.start_weather_fetch = weather.starter();
        return std::make_unique<LiveDataProvider>(config, dir / "config.toml", std::move(environment));
    }

    AppConfig config;
    TempDir dir;
    SilentWeather weather;
};

// One line of the reference zmanim of a place: the local seconds of day of the ten rows.
std::vector<std::int64_t> reference_zmanim(const std::string& place, const std::string& date) {
    std::ifstream in(testing::test_data_dir() / "zmanim" / (place + ".csv"));
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(date + ",", 0) != 0) continue;
        std::vector<std::string> cells;
        std::stringstream fields(line);
        for (std::string cell; std::getline(fields, cell, ',');) cells.push_back(cell);
        std::vector<std::int64_t> seconds;
        // Cells 6 to 15 hold the ten rows in board order, so index 8 of the result is sunset. A
        // matching line needs at least 16 cells.
        for (std::size_t i = 6; i < 16; ++i) seconds.push_back(std::stoll(cells[i]));
        return seconds;
    }
    // This records a failure but does not stop the test, which goes on with an empty list.
    ADD_FAILURE() << "no reference line for " << date;
    return {};
}

std::vector<std::string> texts(const std::vector<TimeRow>& rows) {
    std::vector<std::string> out;
    for (const auto& row : rows) out.push_back(row.time_text + (row.is_next ? " *" : ""));
    return out;
}

TEST_F(LiveProvider, friday_in_new_york_is_assembled_from_every_source) {
    // The C++ escapes leave a backslash and a quote inside the TOML string, and parsing turns them
    // into the plain quote expected in yom_chabad below.
    dir.write("content/days/2026-02-13.toml",
              "yom_chabad_he = \"יום חב\\\"ד\"\nticker_text = \"Override ticker\"\nmispalelim_he = [\"a\", \"b\"]\n");
    config.ticker_text = "Configured ticker";
    config.content.show_daily_thought_panel = true;
    auto live = provider();
    // 10:00:00 in New York (UTC-5).
    const DisplayData data = live->display_data(at_utc(2026, 2, 13, 15), "Configured ticker");

    EXPECT_EQ(data.clock_text, "10:00:00 am");
    EXPECT_EQ(data.weekday_en, "Friday");
    EXPECT_EQ(data.weekday_he, "שישי");
    EXPECT_EQ(data.civil_date, "February 13, 2026");

    const auto reference = reference_zmanim("new_york", "2026-02-13");
    ASSERT_EQ(data.zmanim.size(), 10u);
    for (std::size_t i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(duration_cast<seconds>(data.zmanim[i].time).count(), reference[i]);
        EXPECT_EQ(data.zmanim[i].is_next, i == 4);  // chatzos is the first not before 10:00
    }
    // Candle lighting 18 minutes before the reference sunset (17:28:33).
    EXPECT_NE(data.candle_lighting_text.find(zman_time_text(seconds{reference[8] - 18 * 60})), std::string::npos)
        << data.candle_lighting_text;
    EXPECT_EQ(data.shabbat_ends_text, "");

    // At 10:00 the morning services are past, so the star that marks the next row falls on Mincha
    // at 5:00 pm.
    EXPECT_EQ(texts(data.tefillos), (std::vector<std::string>{"6:30 am", "7:00 am", "7:45 am", "5:00 pm *", "5:50 pm",
                                                              "7:45 pm", "9:30 pm"}));
    EXPECT_EQ(data.tefillos[0].label, "שחרית");
    EXPECT_EQ(data.tefillos[3].label, "מנחה חול");
    EXPECT_EQ(texts(data.classes), (std::vector<std::string>{"6:15 am", "7:05 am", "7:00 pm *", "8:00 pm"}));

    // The coming Shabbat (reference): Mishpatim, Shabbat Shekalim.
    EXPECT_NE(data.parsha.find("משפטים"), std::string::npos) << data.parsha;
    EXPECT_NE(data.parsha.find("שקלים"), std::string::npos) << data.parsha;
    EXPECT_NE(data.hebrew_date.find("שבט"), std::string::npos) << data.hebrew_date;
    EXPECT_FALSE(data.rosh_chodesh_announcement.empty());  // Rosh Chodesh Adar on Tuesday and Wednesday
    EXPECT_FALSE(data.tehillim.empty());

    EXPECT_EQ(data.yom_chabad, "יום חב\"ד");
    EXPECT_EQ(data.mispalelim, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(data.ticker_text, "Override ticker");
    EXPECT_EQ(data.hayom_yom_title_he, "היום יום");
    EXPECT_EQ(data.hayom_yom_title_en, "HAYOM YOM");
    EXPECT_TRUE(data.show_jewish_history_panel);
    EXPECT_TRUE(data.show_daily_thought_panel);
    EXPECT_FALSE(data.show_laws_and_customs_panel);
    EXPECT_EQ(weather.started, 0);  // weather is off by default
}

// The README's example of a Shabbat Mincha rule, read from the README itself: after the other keys
// of [services], as it says, it loads and gives one Mincha row on Saturday, 40 minutes before that
// day's sunset rounded down to 5 minutes, and none on Friday.
TEST_F(LiveProvider, the_readmes_shabbat_mincha_rule_loads_and_shows_on_saturday_only) {
    std::ifstream readme(fs::path(MEROVAN_SOURCE_DIR) / "README.md");
    ASSERT_TRUE(readme) << MEROVAN_SOURCE_DIR;
    std::string line;
    while (std::getline(readme, line) && line.find("gives Mincha on Shabbat") == std::string::npos) {
    }
    while (std::getline(readme, line) && line != "    [[services.rules]]") {
    }
    std::string rule;
    // Takes the indented block without its four leading blanks, up to the first line that is not
    // indented. Testing readme as well ends the loop at the end of the file, where a failed
    // getline can leave the last line in place.
    for (; readme && line.starts_with("    "); std::getline(readme, line)) rule += line.substr(4) + "\n";
    ASSERT_TRUE(rule.starts_with("[[services.rules]]\n")) << rule;

    // The mincha list is emptied so that a Mincha row can come from the rule alone. The rule goes
    // last because its header opens a new table, and keys after it would belong to the rule.
    auto loaded = parse_config("timezone = \"America/New_York\"\n[services]\nmincha = []\n" + rule);
    ASSERT_TRUE(loaded) << loaded.error().text();
    config = *loaded;
    auto live = provider();
    const auto mincha_rows = [&](Instant at) {
        std::vector<TimeRow> rows;
        for (const TimeRow& row : live->display_data(at, "").tefillos)
            if (row.label == "מנחה חול") rows.push_back(row);
        return rows;
    };
    const std::int64_t sunset = reference_zmanim("new_york", "2026-02-14")[8];
    const std::vector<TimeRow> saturday = mincha_rows(at_utc(2026, 2, 14, 15));
    ASSERT_EQ(saturday.size(), 1u);
    // Integer division rounds down to a multiple of 300 s: a sunset anywhere from 17:25:00 to
    // 17:29:59, less 40 minutes, gives 16:45.
    EXPECT_EQ(duration_cast<seconds>(saturday[0].time).count(), (sunset - 40 * 60) / 300 * 300);
    EXPECT_EQ(saturday[0].time_text, "4:45 pm");
    EXPECT_TRUE(mincha_rows(at_utc(2026, 2, 13, 15)).empty());
}

TEST_F(LiveProvider, saturday_shows_the_end_of_shabbat_and_no_candles) {
    auto live = provider();
    // 23:00 UTC is 18:00 in New York, already after sunset, and the end of Shabbat still shows.
    const DisplayData data = live->display_data(at_utc(2026, 2, 14, 23), "");
    EXPECT_EQ(data.candle_lighting_text, "");
    EXPECT_FALSE(data.shabbat_ends_text.empty());
    EXPECT_EQ(data.weekday_en, "Saturday");
    EXPECT_EQ(data.clock_text, "6:00:00 pm");
}

// Kiritimati keeps UTC+14 at 157° W, a day ahead of its sun: its Friday is mostly Thursday in UTC and
// Friday's mean noon is already Saturday there. From the first to the last minute of the local Friday
// the board shows that Friday's sun, and candle lighting comes from the Friday's own sunset.
TEST_F(LiveProvider, a_friday_in_kiritimati_lights_candles_by_that_fridays_sunset) {
    config.timezone = "Pacific/Kiritimati";
    config.location.latitude = 1.87;  // the reference place
    config.location.longitude = -157.47;
    config.location.elevation_meters = 2.0;
    config.ui.language = DisplayLanguage::english;
    const auto friday = reference_zmanim("kiritimati", "2026-03-20");
    const auto saturday = reference_zmanim("kiritimati", "2026-03-21");
    // Checked before an element is used, because a missing reference line gives an empty list.
    ASSERT_EQ(friday.size(), 10u);
    ASSERT_EQ(saturday.size(), 10u);
    const std::string candles = "Candle lighting: " + zman_time_text(seconds{friday[8] - 18 * 60});
    // This Friday's sunset and Saturday's give different minutes, so a day taken wrongly shows.
    ASSERT_NE(candles, "Candle lighting: " + zman_time_text(seconds{saturday[8] - 18 * 60}));

    auto live = provider();
    // 00:05 and 23:55 on Friday 20 March in Kiritimati (UTC+14).
    for (const Instant now : {at_utc(2026, 3, 19, 10, 5), at_utc(2026, 3, 20, 9, 55)}) {
        const DisplayData data = live->display_data(now, "");
        SCOPED_TRACE(data.clock_text);
        EXPECT_EQ(data.weekday_en, "Friday");
        EXPECT_EQ(data.civil_date, "March 20, 2026");
        EXPECT_EQ(data.candle_lighting_text, candles);
        EXPECT_EQ(data.shabbat_ends_text, "");
        ASSERT_EQ(data.zmanim.size(), 10u);
        for (std::size_t i = 0; i < 10; ++i) {
            SCOPED_TRACE(data.zmanim[i].label);
            EXPECT_EQ(duration_cast<seconds>(data.zmanim[i].time).count(), friday[i]);
        }
    }
}

TEST_F(LiveProvider, ticker_base_follows_weather_and_day_overrides) {
    config.weather.enabled = true;
    {
        // This provider finds no cached text and its fetch stays unanswered, so the fallback
        // shows. It ends with the block, before the cache file is written; the next provider is
        // new and finds the file.
        auto live = provider();
        EXPECT_EQ(live->display_data(at_utc(2026, 3, 2, 12), "Configured").ticker_text,
                  "Weather temporarily unavailable");
        EXPECT_EQ(weather.started, 1);
    }
    dir.write(".weather-cache.txt", "Sunny, 70°F");
    EXPECT_EQ(provider()->display_data(at_utc(2026, 3, 2, 12), "Configured").ticker_text, "Sunny, 70°F");

    config.weather.enabled = false;  // the cached text is not used while weather is off
    EXPECT_EQ(provider()->display_data(at_utc(2026, 3, 2, 12), "Configured").ticker_text, "Configured");

    config.weather.enabled = true;
    // The day file wins even over cached weather. 12:00 UTC is 07:00 in New York, so the local
    // date is 2 March as well.
    dir.write("content/days/2026-03-02.toml", "ticker_text = \"From the day file\"\n");
    EXPECT_EQ(provider()->display_data(at_utc(2026, 3, 2, 12), "Configured").ticker_text, "From the day file");
}

TEST_F(LiveProvider, a_configuration_file_named_without_a_folder_has_its_weather_cache_in_the_working_folder) {
    // Start-up hands over a bare name when the configuration file is in the working folder.
    dir.write(".weather-cache.txt", "Sunny, 70°F");
    config.weather.enabled = true;
    // A bare file name has no parent folder, so the cache is found through the working folder.
    // That folder is shared by the whole process, so it is put back before the check.
    const fs::path previous = fs::current_path();
    fs::current_path(dir.path());
    LiveProviderEnvironment environment;
    environment.start_weather_fetch = weather.starter();
    LiveDataProvider live(config, fs::path("config.toml"), std::move(environment));
    const std::string ticker = live.display_data(at_utc(2026, 3, 2, 12), "Configured").ticker_text;
    fs::current_path(previous);
    EXPECT_EQ(ticker, "Sunny, 70°F");
}

TEST_F(LiveProvider, notices_go_in_front_of_the_ticker_base) {
    config.location.latitude = 100;  // no sun times anywhere
    const Instant after_the_dataset = at_utc(2029, 3, 1, 17);
    const auto notice = offline_content_notice(year{2029} / March / day{1});
    ASSERT_TRUE(notice);
    // The expected notices come from the functions that make them, so this test is about order and
    // separators, not wording.
    const std::string sun_error =
        compute_day_zmanim(config, year{2029} / March / day{1}, find_time_zone("America/New_York")).error;
    ASSERT_FALSE(sun_error.empty());

    auto live = provider();
    const DisplayData data = live->display_data(after_the_dataset, "Base");
    // The configuration error comes first, then the offline notice, then the base. A base of
    // blanks is dropped together with its separator, as the next check shows.
    EXPECT_EQ(data.ticker_text, "Configuration error: " + sun_error + " | " + *notice + " | Base");
    EXPECT_TRUE(data.zmanim.empty());
    EXPECT_EQ(live->display_data(after_the_dataset, " \t ").ticker_text,
              "Configuration error: " + sun_error + " | " + *notice);
    // This date is long before the offline notice starts, so the configuration error stands alone.
    EXPECT_EQ(provider()->display_data(at_utc(2026, 3, 1, 17), " ").ticker_text,
              "Configuration error: " +
                  compute_day_zmanim(config, year{2026} / March / day{1}, find_time_zone("America/New_York")).error);
}

TEST_F(LiveProvider, classes_read_exactly_and_keep_their_order_on_equal_times) {
    // 25:00 is no time of day and the blank in front of 07:00 is not trimmed, so both items are
    // left out. 7:00 and 07:00 are equal times that must keep their configured order, which an
    // unstable sort could swap.
    config.classes.items = {
        {"20:00", "late"}, {"25:00", "never"}, {" 07:00", "blank first"}, {"7:00", "first"}, {"07:00", "second"}};
    const DisplayData data = provider()->display_data(at_utc(2026, 3, 2, 11, 30), "");  // 6:30 in New York
    std::vector<std::string> labels;
    for (const auto& row : data.classes) labels.push_back(row.label);
    EXPECT_EQ(labels, (std::vector<std::string>{"first", "second", "late"}));
    EXPECT_TRUE(data.classes[0].is_next);
}

TEST_F(LiveProvider, unknown_zone_name_warns_and_uses_the_system_zone) {
    ::setenv("TZ", "Asia/Tokyo", 1);
    // The lower-case spelling does not match the zone's name. The capture below has to exist
    // before the provider is made, because the warning is expected from construction, before a
    // record is asked for.
    config.timezone = "america/new_york";
    testing::LogCapture capture;
    auto live = provider();
    const auto warnings = capture.events("merovan::data");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].level, log::Level::warn);
    EXPECT_EQ(warnings[0].message,
              "configuration validation: Invalid timezone: \"america/new_york\" (example: America/New_York).");
    EXPECT_EQ(live->display_data(at_utc(2026, 3, 2, 3), "").clock_text, "12:00:00 pm");  // Tokyo is UTC+9
    ::unsetenv("TZ");
}

TEST_F(LiveProvider, day_files_are_read_once_per_change_not_every_second) {
    dir.write("content/days/2026-03-02.toml", "daily_thought_he = \"one\"\n");
    auto live = provider();
    // Sixty records on one date must cost one read of the day file; a read per record would give
    // 60.
    for (int second = 0; second < 60; ++second)
        EXPECT_EQ(live->display_data(at_utc(2026, 3, 2, 12) + seconds{second}, "").daily_thought, "one");
    EXPECT_EQ(live->day_content().override_reads(), 1u);
}

TEST_F(LiveProvider, one_provider_across_date_changes_builds_what_a_new_provider_builds) {
    // The offline notice starts on 2028-11-13; a day file and a dataset file on each side of midnight.
    dir.write("content/days/2028-11-12.toml", "daily_thought_he = \"twelfth\"\n");
    dir.write("content/days/2028-11-13.toml", "daily_thought_he = \"thirteenth\"\nticker_text = \"Day\"\n");
    dir.write("content/hayomyom/2028-11-13.toml", "hayom_yom_en = \"Thirteenth\"\n");
    auto live = provider();
    const Instant midnight = at_utc(2028, 11, 13, 5);  // 00:00 in New York
    struct Step {
        std::string_view name;
        Instant instant;
    };
    const Step steps[] = {
        {"the evening before", midnight - seconds{2}},
        {"the last second of the day", midnight - seconds{1}},
        {"midnight", midnight},
        {"one second later", midnight + seconds{1}},
        {"back to the day before (test mode)", midnight - seconds{1}},
        {"forward again", midnight + seconds{2}},
        {"the next week", midnight + days{7} + hours{13}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // The long-lived provider carries what it remembers from step to step, while the other is
        // made for this instant alone, so a field left over from another date shows as a
        // difference. Stepping back over midnight checks that a remembered day is chosen by its
        // date and not by time moving forward.
        EXPECT_EQ(live->display_data(step.instant, "Base"), provider()->display_data(step.instant, "Base"));
    }
    const DisplayData before = live->display_data(midnight - seconds{1}, "Base");
    const DisplayData after = live->display_data(midnight, "Base");
    EXPECT_EQ(before.weekday_en, "Sunday");
    EXPECT_EQ(after.weekday_en, "Monday");
    EXPECT_EQ(before.daily_thought, "twelfth");
    EXPECT_EQ(after.daily_thought, "thirteenth");
    EXPECT_EQ(before.ticker_text, "Base");
    // 13 November plus 90 days is 11 February: 17 days left in November, 31 in December, 31 in
    // January and 11 more. The day file replaces the base, and the notice stays in front of it.
    EXPECT_EQ(after.ticker_text, "Offline daily content expires in 90 days (2029-02-11) | Day");
    EXPECT_EQ(after.hayom_yom_en, "Thirteenth");
    EXPECT_NE(before.hebrew_date, after.hebrew_date);
}

TEST_F(LiveProvider, a_simulated_year_never_fails_and_memory_stays_flat) {
    dir.write("content/days/2026-06-01.toml", "yom_chabad_he = \"x\"\n");
    config.timezone = "Asia/Jerusalem";
    config.location = {"Jerusalem", "", 31.7683, 35.2137, 754, true};
    config.services.rules = {
        ServiceRule{},
        ServiceRule{
            true, ServiceKind::maariv, ScheduleAnchor::tzeis, 10, ScheduleRounding::up, 5, {ScheduleDay::friday}}};
    auto live = provider();
    const Instant start = at_utc(2026, 1, 1, 0);
    std::size_t heap_after_a_month = 0;
    std::size_t days_with_zmanim = 0;
    for (int hour = 0; hour < 365 * 24; ++hour) {
        const DisplayData data = live->display_data(start + hours{hour}, "ticker");
        ASSERT_FALSE(data.clock_text.empty()) << hour;
        ASSERT_FALSE(data.hebrew_date.empty()) << hour;
        // One sample every 24 hours gives 365. The first, 00:00 UTC, is 02:00 in Jerusalem, so the
        // samples fall on successive local dates.
        if (hour % 24 == 0 && data.zmanim.size() == 10) ++days_with_zmanim;
        // By now a month of dates has passed, so caches and buffers have had time to fill and do
        // not count as growth.
        if (hour == 31 * 24) heap_after_a_month = testing::heap_bytes_in_use();
    }
    EXPECT_EQ(days_with_zmanim, 365u);
    // Nothing accumulates from date to date (a few kilobytes of slack for allocator noise).
    EXPECT_LT(testing::heap_bytes_in_use(), heap_after_a_month + 64 * 1024);
}

TEST_F(LiveProvider, instants_at_the_ends_of_the_clock_give_a_record) {
    // Zones ahead of UTC can push the local time of the latest instant out of range, and zones
    // behind UTC can do so at the earliest.
    for (const char* zone : {"Asia/Tokyo", "America/New_York", "Pacific/Kiritimati", "Pacific/Pago_Pago"}) {
        SCOPED_TRACE(zone);
        config.timezone = zone;
        // The smallest 64-bit value has no positive counterpart, and minute counts of this size
        // overflow when turned into seconds, so this offset and the one in the rule strain the
        // arithmetic from both sides. The rule's 0 after the rounding direction is a step of zero,
        // which must not become a divisor.
        config.zmanim.alos_minutes_before_sunrise = std::numeric_limits<std::int64_t>::min();
        config.services.rules = {ServiceRule{true,
                                             ServiceKind::mincha,
                                             ScheduleAnchor::sunset,
                                             std::numeric_limits<std::int64_t>::max(),
                                             ScheduleRounding::up,
                                             0,
                                             {}}};
        auto live = provider();
        // Twenty hours is more than these zones' offsets but less than a day: the local time
        // itself fits, while the days around it can still reach over the end.
        for (const Instant instant :
             {Instant::min(), Instant::max(), Instant{}, Instant::min() + hours{20}, Instant::max() - hours{20}}) {
            const DisplayData data = live->display_data(instant, "x");
            EXPECT_FALSE(data.clock_text.empty());
        }
    }
}

}  // namespace
}  // namespace merovan
