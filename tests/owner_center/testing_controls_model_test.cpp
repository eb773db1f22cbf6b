/*
 * Checks the controls that let a tester override the time of day and shift the date. The override
 * is kept in two forms, a time in nanoseconds and the text in the input field, and each action
 * updates the settings together with a message for the page. A typed text is parsed before it is
 * applied, while the buttons for now and for the latest Shema set both forms themselves.
 */
#include "owner_center/testing_controls_model.hpp"

#include "common/time_zone.hpp"

#include <gtest/gtest.h>

namespace merovan {
namespace {

using namespace std::chrono;

TEST(TestingControlsModel, override_texts_read_as_24_hour_times_with_or_without_seconds) {
    const struct {
        const char* text;
        std::optional<nanoseconds> time;
    } cases[] = {
        {"7:05", hours(7) + minutes(5)},
        {"07:05:30", hours(7) + minutes(5) + seconds(30)},
        {"  23:59:59 ", hours(23) + minutes(59) + seconds(59)},
        {"0:0", nanoseconds(0)},
        {"19.05", std::nullopt},
        {"24:00", std::nullopt},
        {"7:60", std::nullopt},
        {"7:05:60", std::nullopt},
        {"7:05 pm", std::nullopt},
        {"7:05:00:00", std::nullopt},
        {"7", std::nullopt},
        {"007:05", std::nullopt},
        {"-7:05", std::nullopt},
        {"", std::nullopt},
    };
    // Hours and minutes may have one or two digits, so "0:0" is midnight but "007:05" is refused.
    // Blanks around the text are ignored; anything else left over, such as " pm" or a fourth part,
    // makes the whole text invalid.
    for (const auto& [text, time] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(parse_override_text(text), time);
    }
}

TEST(TestingControlsModel, apply_sets_the_override_and_keeps_the_typed_text) {
    TestingSettings settings;
    std::optional<std::string> message;
    settings.time_override_text = "7:05";
    apply_time_override(settings, message);
    EXPECT_EQ(settings.time_override, hours(7) + minutes(5));
    // The field keeps "7:05" as typed, while the message shows the full form with seconds.
    EXPECT_EQ(settings.time_override_text, "7:05");
    EXPECT_EQ(message, "Time override set: 07:05:00");

    // An invalid text leaves the override in force.
    settings.time_override_text = "19.05";
    apply_time_override(settings, message);
    EXPECT_EQ(settings.time_override, hours(7) + minutes(5));
    EXPECT_EQ(message, "Invalid time. Use HH:MM or HH:MM:SS (24h).");

    clear_time_override(settings, message);
    // Clearing resets the text along with the time, so the settings equal fresh ones and the
    // rejected "19.05" is gone too.
    EXPECT_EQ(settings, TestingSettings{});
    EXPECT_EQ(message, "Time override cleared.");
}

TEST(TestingControlsModel, now_is_the_time_of_day_in_the_board_zone_not_the_computers) {
    // 2026-06-15 12:34:56.5 UTC: 08:34:56.5 in New York, 15:34:56.5 in Jerusalem.
    const Instant now =
        Instant(sys_days(2026y / June / 15)) + hours(12) + minutes(34) + seconds(56) + milliseconds(500);
    const struct {
        const char* zone;
        nanoseconds time;
        const char* text;
    } cases[] = {
        {"America/New_York", hours(8) + minutes(34) + seconds(56) + milliseconds(500), "08:34:56"},
        {"Asia/Jerusalem", hours(15) + minutes(34) + seconds(56) + milliseconds(500), "15:34:56"},
    };
    // Both cases use the same instant, so the different results come from the zone passed in: four
    // hours behind UTC in New York and three ahead in Jerusalem.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        TestingSettings settings;
        std::optional<std::string> message;
        set_override_to_now(settings, message, now, find_time_zone(c.zone));
        EXPECT_EQ(settings.time_override, c.time);  // fractions of a second kept
        // The text has whole seconds, so it cannot carry the half second that the stored time
        // keeps.
        EXPECT_EQ(settings.time_override_text, c.text);
        EXPECT_EQ(message, "Time override set to now.");
    }
}

TEST(TestingControlsModel, two_minutes_before_the_latest_shema_in_whole_seconds_and_never_before_midnight) {
    const struct {
        nanoseconds latest;
        nanoseconds override_time;
        const char* text;
    } cases[] = {
        {hours(9) + minutes(14) + seconds(37), hours(9) + minutes(12) + seconds(37), "09:12:37"},
        {hours(9) + minutes(14) + seconds(37) + milliseconds(999), hours(9) + minutes(12) + seconds(37), "09:12:37"},
        {minutes(1) + seconds(59), nanoseconds(0), "00:00:00"},
    };
    // The fraction is dropped, so 9:14:37.999 gives the same 9:12:37 as 9:14:37. Taking 2 minutes
    // from 0:01:59 would give minus one second, which is held at midnight instead of wrapping to
    // the day before.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TestingSettings settings;
        std::optional<std::string> message;
        jump_before_latest_shema(settings, message, c.latest);
        EXPECT_EQ(settings.time_override, c.override_time);
        EXPECT_EQ(settings.time_override_text, c.text);
        EXPECT_EQ(message, "Jumped to 2 minutes before Sof Zman Krias Shema.");
    }
}

TEST(TestingControlsModel, the_day_offset_is_held_to_four_thousand_days_either_way_when_shown) {
    const struct {
        std::int32_t before;
        std::int32_t after;
        bool changed;
    } cases[] = {
        {0, 0, false},      {4000, 4000, false},  {-4000, -4000, false},
        {4001, 4000, true}, {-4001, -4000, true}, {INT32_MAX, 4000, true},
    };
    // Both limits are allowed values and report no change; one day beyond either is pulled back
    // and reports true. The largest 32-bit value is held in the same way.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        std::int32_t offset = c.before;
        EXPECT_EQ(clamp_day_offset_on_show(offset), c.changed);
        EXPECT_EQ(offset, c.after);
    }
}

}  // namespace
}  // namespace merovan
