/*
 * Checks how decoded forecast data becomes the one-line weather text, and how an icon is chosen
 * from forecast words. Small builders fill the decoded structures directly, while one test runs
 * stored replies through the decoders first. The line joins its parts with " | ": the issue time,
 * the current conditions, up to two headlines with their detailed text, then short periods with a
 * temperature. Most expected lines are compared whole, so a change in wording, spacing or order
 * shows up in several tests.
 */
#include "weather/weather_text.hpp"

#include "common/time_zone.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <string>

namespace merovan {
namespace {

using namespace std::chrono_literals;

// The short forecast decides the icon, even for a headline that prints the detailed text. That is
// why period A with "Snow" and the default details reads "❄ A: Details."
NwsForecastPeriod period(std::string name, std::string short_forecast, std::int64_t temperature,
                         std::string detailed = "Details.") {
    return {std::move(name), std::move(short_forecast), temperature, "F", std::move(detailed)};
}

// The update time is fixed at 20:04 UTC, which is 3:04 PM in New York in February, five hours
// behind.
NwsForecast forecast_with(std::vector<NwsForecastPeriod> periods) {
    return {{"2026-02-03T20:04:00+00:00", std::move(periods)}};
}

// A single hourly period, which the text shows as the current conditions.
NwsHourlyForecast hourly_now(std::int64_t temperature, std::string short_forecast) {
    return {{{{temperature, "F", std::move(short_forecast)}}}};
}

const date::time_zone* new_york() { return find_time_zone("America/New_York"); }

TEST(WeatherIcon, keyword_groups_in_order) {
    struct Case {
        std::string text;
        std::string symbol;
    };
    // The groups are tried in a fixed order and letter case does not count. "Rain And Snow" gives
    // the snow symbol, so snow must come before rain. Words of no group, and an empty text, fall
    // through to ⛅.
    const Case cases[] = {
        {"Slight Chance Showers And Thunderstorms", "⚡"},
        {"Isolated T-storms", "⚡"},
        {"TSTORMS likely", "⚡"},
        {"Rain And Snow", "❄"},
        {"Flurries", "❄"},
        {"Sleet", "❄"},
        {"Blizzard", "❄"},
        {"Light Rain", "☔"},
        {"Drizzle", "☔"},
        {"Patchy Fog", "🌫"},
        {"Mist", "🌫"},
        {"Haze", "🌫"},
        {"Partly Cloudy", "☁"},
        {"Overcast", "☁"},
        {"Partly Sunny", "☀"},
        {"Mostly Clear", "☀"},
        {"Fair", "☀"},
        {"Windy", "🌬"},
        {"Breezy", "🌬"},
        {"Hot", "⛅"},
        {"", "⛅"},
        {"SNOW", "❄"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(weather_icon(c.text), c.symbol);
    }
}

TEST(WeatherText, fixture_forecast_gives_the_documented_example_word_for_word) {
    const auto forecast = decode_nws_forecast(testing::read_file(testing::test_data_dir() / "weather/forecast.json"));
    const auto hourly = decode_nws_hourly(testing::read_file(testing::test_data_dir() / "weather/hourly.json"));
    // Both results must hold a value before they are dereferenced below.
    ASSERT_TRUE(forecast) << forecast.error();
    ASSERT_TRUE(hourly) << hourly.error();
    // The limit of 4 covers the two headlines and two short periods. Only the short periods print
    // their own temperature; a headline leaves it to its detailed text.
    EXPECT_EQ(compute_weather_text(*forecast, *hourly, new_york(), 4),
              "Weather updated: Feb 3, 2026, 3:04 PM -05:00 | ☁ 38°F Mostly Cloudy | ☁ This Afternoon: Mostly "
              "cloudy, with a high near 41. | ☀ Tonight: Clear, with a low around 27. | ☀ Wednesday 44°F: Sunny | "
              "☔ Wednesday Night 35°F: Chance Rain Showers");
}

TEST(WeatherText, max_periods_is_clamped_to_two_through_forty) {
    std::vector<NwsForecastPeriod> periods;
    // 45 periods are more than the upper limit of 40, so the clamp and not the data ends the list.
    // The number serves as both name and temperature, which identifies the last period shown.
    for (int i = 1; i <= 45; ++i) periods.push_back(period("P" + std::to_string(i), "Sunny", i));
    const auto forecast = forecast_with(periods);
    const auto hourly = hourly_now(50, "Sunny");
    struct Case {
        std::size_t max_periods;
        std::size_t short_parts;
    };
    // The two headlines count towards the limit: 14 leaves 12 short periods, 0 and 1 are raised to
    // 2 and leave none, and 41 and 100 are lowered to 40 and leave 38.
    const Case cases[] = {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {14, 12}, {40, 38}, {41, 38}, {100, 38}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.max_periods);
        const auto text = compute_weather_text(forecast, hourly, new_york(), c.max_periods);
        // issue time, current, two headlines, then the short periods
        std::size_t parts = 1;
        // Counts the separators, stepping over their three characters each time; the parts are one
        // more than that.
        for (std::size_t at = text.find(" | "); at != std::string::npos; at = text.find(" | ", at + 3)) ++parts;
        EXPECT_EQ(parts, 4 + c.short_parts);
        if (c.short_parts > 0) {
            // P1 and P2 are the headlines, so with 12 short parts the last one is P14 at 14°F.
            const std::string last = "P" + std::to_string(2 + c.short_parts);
            EXPECT_TRUE(text.ends_with("☀ " + last + " " + std::to_string(2 + c.short_parts) + "°F: Sunny")) << text;
        }
    }
}

TEST(WeatherText, parts_for_short_and_missing_data) {
    struct Case {
        std::string name;
        NwsForecast forecast;
        NwsHourlyForecast hourly;
        std::size_t max_periods;
        std::string expected;
    };
    const std::string issued = "Weather updated: Feb 3, 2026, 3:04 PM -05:00";
    // The limit is applied before unusable periods are dropped. With a limit of 5, C has no name
    // and D no text, so only E remains after the headlines, and F does not move up. A headline is
    // kept even when its name and text are blank, which leaves just the icon and a colon.
    const Case cases[] = {
        {"one period: one headline, no short periods", forecast_with({period("Today", "Rain", 50, " Rain likely. ")}),
         hourly_now(48, "Rain"), 14, issued + " | ☔ 48°F Rain | ☔ Today: Rain likely."},
        {"no periods: issue time and current only", forecast_with({}), hourly_now(48, "Rain"), 14,
         issued + " | ☔ 48°F Rain"},
        {"no hourly period reads 0°F without text", forecast_with({}), NwsHourlyForecast{}, 14, issued + " | ⛅ 0°F"},
        {"empty hourly text has no trailing blank", forecast_with({}), hourly_now(71, ""), 14, issued + " | ⛅ 71°F"},
        {"negative temperatures",
         forecast_with({period("A", "Snow", -3), period("B", "Snow", -8), period("C", "Snow", -12)}),
         hourly_now(-5, "Snow"), 14, issued + " | ❄ -5°F Snow | ❄ A: Details. | ❄ B: Details. | ❄ C -12°F: Snow"},
        {"headline with blank name and text still shows", forecast_with({period("  ", "Fog", 40, " ")}),
         hourly_now(40, "Fog"), 14, issued + " | 🌫 40°F Fog | 🌫 : "},
        {"a short period without name uses up its place",
         forecast_with({period("A", "Sunny", 1), period("B", "Sunny", 2), period(" ", "Sunny", 3), period("D", "  ", 4),
                        period("E", "Windy", 5), period("F", "Sunny", 6)}),
         hourly_now(40, "Sunny"), 5,
         issued + " | ☀ 40°F Sunny | ☀ A: Details. | ☀ B: Details. | 🌬 E 5°F: Windy"},
        {"short period text trimmed",
         forecast_with({period("A", "Sunny", 1), period("B", "Sunny", 2), period(" Friday ", " Mostly Sunny ", 60)}),
         hourly_now(40, "Sunny"), 14,
         issued + " | ☀ 40°F Sunny | ☀ A: Details. | ☀ B: Details. | ☀ Friday 60°F: Mostly Sunny"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(compute_weather_text(c.forecast, c.hourly, new_york(), c.max_periods), c.expected);
    }
}

TEST(WeatherText, issue_time_in_the_board_zone_or_unknown) {
    struct Case {
        std::string update_time;
        std::string zone;
        std::string expected;
    };
    // The day can change with the zone: 23:59 at -10:00 on December 31 is 09:59 UTC on January 1,
    // and 11:59 PM that day at +14:00. A time without an offset names no certain instant, so it
    // reads "Unknown" just like plain words.
    const Case cases[] = {
        {"2026-02-03T20:04:00+00:00", "America/New_York", "Feb 3, 2026, 3:04 PM -05:00"},
        {"2026-07-04T04:05:59Z", "America/New_York", "Jul 4, 2026, 12:05 AM -04:00"},
        {"2026-07-04T12:30:00Z", "UTC", "Jul 4, 2026, 12:30 PM +00:00"},
        {"2026-02-10T21:00:00+00:00", "Asia/Jerusalem", "Feb 10, 2026, 11:00 PM +02:00"},
        {"2026-01-01T00:00:00Z", "Asia/Kolkata", "Jan 1, 2026, 5:30 AM +05:30"},
        {"2026-12-31T23:59:00-10:00", "Pacific/Kiritimati", "Jan 1, 2027, 11:59 PM +14:00"},
        {"Tuesday afternoon", "America/New_York", "Unknown"},
        {"2026-02-03T20:04:00", "America/New_York", "Unknown"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.update_time + " in " + c.zone);
        // Without forecast or hourly periods the rest of the line is constant, so only the issue
        // time varies.
        NwsForecast forecast{{c.update_time, {}}};
        const auto text = compute_weather_text(forecast, NwsHourlyForecast{}, find_time_zone(c.zone), 14);
        EXPECT_EQ(text, "Weather updated: " + c.expected + " | ⛅ 0°F");
    }
}

}  // namespace
}  // namespace merovan
