/*
 * Runs the schedule builder on small configurations and compares the resulting entries, which come
 * out ordered by time of day. Most tests build a rule, wrap it in a configuration without fixed
 * times, add a made-up sunrise and sunset, and look at the single time that results. The cases
 * follow a time through its stages: fixed times are parsed, rule times are taken from a sun
 * anchor, shifted, rounded and wrapped into the range from 0 h up to but not including 24 h, and
 * repeated entries are merged. The remaining tests cover day filters, absent sun times and extreme
 * numbers.
 */
#include "schedule/tefillah_schedule.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace merovan {
namespace {

using namespace std::chrono;
using namespace std::chrono_literals;

// The weekday of these two dates matters, not just the dates: the test of day filters expects a
// Thursday rule to apply on the first and a Friday rule on the second.
constexpr year_month_day a_thursday = year{2026} / 2 / 5;
constexpr year_month_day a_friday = year{2026} / 2 / 6;

/// Sun times of `a_thursday` (local date-times) from times of day; the sunset may pass midnight.
LocalSunTimes sun_at(seconds sunrise, seconds sunset, year_month_day date = a_thursday) {
    // The day count converts to seconds without loss and gives 00:00 of the date, so a sunset of
    // 24 h or more falls on the next date.
    const local_seconds midnight{local_days{date}.time_since_epoch()};
    return LocalSunTimes{midnight + sunrise, midnight + sunset};
}

/// A configuration with no fixed times and the given rules.
AppConfig rules_only(std::vector<ServiceRule> rules) {
    AppConfig config;
    // The lists are emptied explicitly so that the expected entries do not depend on what a
    // default configuration contains. Settings outside the services, such as the tzeis offset,
    // keep their defaults.
    config.services.shacharis.clear();
    config.services.mincha.clear();
    config.services.maariv.clear();
    config.services.rules = std::move(rules);
    return config;
}

// Days and the enabled flag are left at the defaults of ServiceRule, under which a rule applies on
// a_thursday. Tests about those two fields change them on the returned rule.
ServiceRule rule(ServiceKind service, ScheduleAnchor anchor, std::int64_t offset, ScheduleRounding rounding,
                 std::uint32_t step = 5) {
    ServiceRule r;
    r.service = service;
    r.anchor = anchor;
    r.offset_minutes = offset;
    r.rounding = rounding;
    r.rounding_minutes = step;
    return r;
}

/// The time of the one entry a single rule gives, if any.
std::optional<nanoseconds> single(const ServiceRule& r, const LocalSunTimes& sun, year_month_day date = a_thursday) {
    const auto entries = build_tefillah_schedule(rules_only({r}), date, sun);
    // A fatal ASSERT cannot be used in a function that returns a value, so this records the
    // failure and carries on. The empty case is handled separately below, because no entry is a
    // legitimate result.
    EXPECT_LE(entries.size(), 1u);
    if (entries.empty()) return std::nullopt;
    return entries[0].time;
}

TEST(TefillahSchedule, fixed_times_are_trimmed_and_read_strictly) {
    AppConfig config = rules_only({});
    // Three of the six survive: blanks around a time are ignored and "7:5" is read as 07:05, while
    // a suffix, hour 25 and an empty text are each left out without affecting the others.
    config.services.shacharis = {"06:30", " 7:00 ", "7:45pm", "25:00", "", "7:5"};
    const auto entries = build_tefillah_schedule(config, a_thursday, std::nullopt);
    const std::vector<ScheduleEntry> expected = {
        {6h + 30min, ServiceKind::shacharis},
        {7h, ServiceKind::shacharis},
        {7h + 5min, ServiceKind::shacharis},
    };
    EXPECT_EQ(entries, expected);
}

TEST(TefillahSchedule, each_rounding_mode_on_a_sunset_rule) {
    const auto sun = sun_at(7h, 19h + 42min + 37s);  // mincha at sunset - 15 min: 19:27:37
    struct Case {
        ScheduleRounding rounding;
        // In minutes. The rows with 0 and 90 show that values outside 1 to 60 are brought to the
        // nearer end of that range.
        std::uint32_t step;
        seconds sunset_shift;  // moves the sunset to probe the half-way point
        nanoseconds expected;
    };
    // Unshifted rows start from 19:27:37. With a one-minute step, 37 s is past the half, hence
    // 19:28; with an hour, 27:37 is short of the half, so nearest gives 19:00 while up gives
    // 20:00.
    const Case cases[] = {
        {ScheduleRounding::nearest, 5, 0s, 19h + 30min},
        {ScheduleRounding::nearest, 5, -7s, 19h + 30min},  // 19:27:30, half-way, goes up
        {ScheduleRounding::nearest, 5, -8s, 19h + 25min},  // 19:27:29
        {ScheduleRounding::up, 5, 0s, 19h + 30min},
        {ScheduleRounding::down, 5, 0s, 19h + 25min},
        {ScheduleRounding::none, 5, 0s, 19h + 27min + 37s},
        {ScheduleRounding::nearest, 0, 0s, 19h + 28min},  // a step of 0 counts as one minute
        {ScheduleRounding::nearest, 90, 0s, 19h},         // above 60 counts as an hour
        {ScheduleRounding::up, 60, 0s, 20h},
        {ScheduleRounding::down, 1, 0s, 19h + 27min},
        {ScheduleRounding::up, 1, -37s, 19h + 27min},  // already on the step
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.rounding) << " step " << c.step << " shift "
                                        << c.sunset_shift.count());
        // Only the sunset moves. The rule hangs on sunset, so a shift of -8 s moves the unrounded
        // time from 19:27:37 to 19:27:29.
        const auto shifted = LocalSunTimes{sun.sunrise, sun.sunset + c.sunset_shift};
        EXPECT_EQ(single(rule(ServiceKind::mincha, ScheduleAnchor::sunset, -15, c.rounding, c.step), shifted),
                  c.expected);
    }
}

TEST(TefillahSchedule, anchors_hang_on_the_day_length_in_whole_seconds) {
    struct Case {
        const char* name;
        ScheduleAnchor anchor;
        // From sunrise to sunset. The odd values are chosen so that dividing the day leaves a
        // fraction, which exposes how each anchor rounds.
        seconds length;
        nanoseconds expected;  // after a 06:00:00 sunrise, offset 0, no rounding
    };
    // Mincha gedolah lies 6.5 twelfths into the day: 43,201 x 6.5 / 12 = 23,400.54, rounded to
    // 23,401. Chatzos truncates instead, 43,201 / 2 = 21,600.5 becoming 21,600. The tzeis row
    // relies on the default offset of 30 minutes.
    const Case cases[] = {
        {"sunrise", ScheduleAnchor::sunrise, 43201s, 6h},
        {"chatzos halves and drops the odd second", ScheduleAnchor::chatzos, 43201s, 6h + 21600s},
        {"mincha gedolah rounds 23,400.54", ScheduleAnchor::mincha_gedolah, 43201s, 6h + 23401s},
        {"mincha gedolah rounds 27,306.5 up", ScheduleAnchor::mincha_gedolah, 50412s, 6h + 27307s},
        {"sunset", ScheduleAnchor::sunset, 43201s, 6h + 43201s},
        {"tzeis is sunset + the zmanim offset", ScheduleAnchor::tzeis, 43201s, 6h + 43201s + 30min},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(single(rule(ServiceKind::maariv, c.anchor, 0, ScheduleRounding::none), sun_at(6h, 6h + c.length)),
                  c.expected);
    }
}

TEST(TefillahSchedule, a_day_without_positive_length_has_no_rule_times) {
    const auto r = rule(ServiceKind::mincha, ScheduleAnchor::sunset, -15, ScheduleRounding::none);
    // The sunset anchor could be computed without a day length, yet the rule is still dropped when
    // sunset equals sunrise or, in the next check, comes before it.
    EXPECT_EQ(single(r, sun_at(7h, 7h)), std::nullopt);
    EXPECT_EQ(single(r, sun_at(7h, 6h)), std::nullopt);
}

TEST(TefillahSchedule, times_past_midnight_wrap_onto_the_same_dial) {
    AppConfig config = rules_only({rule(ServiceKind::maariv, ScheduleAnchor::tzeis, 60, ScheduleRounding::none)});
    config.services.shacharis = {"06:30"};
    // Set here rather than left to the default, because the times worked out below depend on it.
    config.zmanim.tzeis_minutes_after_sunset = 30;
    // Tzeis at 23:40, one hour later is 00:40: it sorts first.
    const auto entries = build_tefillah_schedule(config, a_thursday, sun_at(7h, 23h + 10min));
    const std::vector<ScheduleEntry> expected = {{40min, ServiceKind::maariv}, {6h + 30min, ServiceKind::shacharis}};
    EXPECT_EQ(entries, expected);

    // 20:30 plus 240 minutes is 24:30, which wraps to 00:30.
    EXPECT_EQ(
        single(rule(ServiceKind::maariv, ScheduleAnchor::sunset, 240, ScheduleRounding::none), sun_at(7h, 20h + 30min)),
        30min);
    // Rounding up 23:58:10 with a five-minute step gives 24:00, shown as 00:00.
    EXPECT_EQ(single(rule(ServiceKind::maariv, ScheduleAnchor::sunset, 0, ScheduleRounding::up),
                     sun_at(7h, 23h + 58min + 10s)),
              0h);
    // A time before the day's midnight wraps back onto the dial too.
    EXPECT_EQ(
        single(rule(ServiceKind::shacharis, ScheduleAnchor::sunrise, -420, ScheduleRounding::none), sun_at(6h, 18h)),
        23h);
}

TEST(TefillahSchedule, duplicates_of_the_same_service_merge_other_services_stay) {
    AppConfig config = rules_only({
        rule(ServiceKind::mincha, ScheduleAnchor::sunset, -15, ScheduleRounding::nearest),  // 17:00:00
        rule(ServiceKind::maariv, ScheduleAnchor::sunset, -15, ScheduleRounding::nearest),  // 17:00:00
        rule(ServiceKind::mincha, ScheduleAnchor::sunset, -15, ScheduleRounding::none),     // 17:00:20
    });
    // This and the first rule both give mincha at 17:00, since 17:00:20 rounds down to the
    // five-minute step, so they become one entry. Time and service must both match: maariv at
    // 17:00 stays, and so does the unrounded mincha 20 s later. Four candidates leave three
    // entries.
    config.services.mincha = {"17:00"};
    const auto entries = build_tefillah_schedule(config, a_thursday, sun_at(7h, 17h + 15min + 20s));
    const std::vector<ScheduleEntry> expected = {
        {17h, ServiceKind::mincha},
        {17h, ServiceKind::maariv},
        {17h + 20s, ServiceKind::mincha},
    };
    EXPECT_EQ(entries, expected);
}

TEST(TefillahSchedule, equal_times_keep_the_collection_order) {
    AppConfig config = rules_only({rule(ServiceKind::shacharis, ScheduleAnchor::sunrise, 0, ScheduleRounding::none)});
    // Maariv is assigned before mincha on purpose: the result must follow the builder's own
    // collection order, not the order of these lines. Ties keep that order, so the sort by time
    // has to behave as a stable one.
    config.services.maariv = {"07:00"};
    config.services.mincha = {"07:00"};
    config.services.shacharis = {"08:00"};
    const auto entries = build_tefillah_schedule(config, a_thursday, sun_at(7h, 17h));
    const std::vector<ScheduleEntry> expected = {
        {7h, ServiceKind::mincha},  // fixed mincha before fixed maariv
        {7h, ServiceKind::maariv},
        {7h, ServiceKind::shacharis},  // rules after the fixed times
        {8h, ServiceKind::shacharis},
    };
    EXPECT_EQ(entries, expected);
}

TEST(TefillahSchedule, rules_apply_on_their_days_when_enabled_and_with_sun_times) {
    auto friday_only = rule(ServiceKind::mincha, ScheduleAnchor::sunset, -10, ScheduleRounding::none);
    friday_only.days = {ScheduleDay::friday};
    auto weekdays = friday_only;
    weekdays.days = {ScheduleDay::sunday, ScheduleDay::monday, ScheduleDay::tuesday, ScheduleDay::wednesday,
                     ScheduleDay::thursday};
    auto every_day = friday_only;
    // An empty day list means every day, not no day.
    every_day.days.clear();
    auto disabled = every_day;
    // Copied from the rule that otherwise gives 16:50 on this date, so the flag alone can explain
    // a missing entry.
    disabled.enabled = false;

    // Both dates get the same clock times, so any difference between the results below comes from
    // the weekday.
    const auto thursday_sun = sun_at(7h, 17h, a_thursday);
    const auto friday_sun = sun_at(7h, 17h, a_friday);
    EXPECT_EQ(single(friday_only, thursday_sun, a_thursday), std::nullopt);
    EXPECT_EQ(single(friday_only, friday_sun, a_friday), 16h + 50min);
    EXPECT_EQ(single(weekdays, thursday_sun, a_thursday), 16h + 50min);
    EXPECT_EQ(single(weekdays, friday_sun, a_friday), std::nullopt);
    EXPECT_EQ(single(every_day, thursday_sun, a_thursday), 16h + 50min);
    EXPECT_EQ(single(every_day, friday_sun, a_friday), 16h + 50min);
    EXPECT_EQ(single(disabled, thursday_sun, a_thursday), std::nullopt);

    // Without sun times only the fixed times remain.
    AppConfig config = rules_only({every_day});
    config.services.mincha = {"13:30"};
    EXPECT_EQ(build_tefillah_schedule(config, a_thursday, std::nullopt),
              (std::vector<ScheduleEntry>{{13h + 30min, ServiceKind::mincha}}));
}

TEST(TefillahSchedule, unvalidated_offsets_saturate_instead_of_overflowing) {
    const auto sun = sun_at(7h, 17h);
    // The two limits already overflow when minutes are turned into seconds. The third value passes
    // that step, giving -6 x 10^15 s, but overflows as nanoseconds, where 64 bits reach only about
    // 9.2 x 10^18.
    for (std::int64_t offset : {std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::min(),
                                std::int64_t{-100'000'000'000'000}}) {
        SCOPED_TRACE(offset);
        for (auto anchor : {ScheduleAnchor::sunrise, ScheduleAnchor::chatzos, ScheduleAnchor::mincha_gedolah,
                            ScheduleAnchor::sunset, ScheduleAnchor::tzeis}) {
            for (auto rounding :
                 {ScheduleRounding::none, ScheduleRounding::nearest, ScheduleRounding::up, ScheduleRounding::down}) {
                AppConfig config = rules_only(
                    {rule(ServiceKind::maariv, anchor, offset, rounding, std::numeric_limits<std::uint32_t>::max())});
                // With the tzeis anchor the extreme value is applied twice, once as the distance
                // from sunset and once as the offset of the rule.
                config.zmanim.tzeis_minutes_after_sunset = offset;
                const auto entries = build_tefillah_schedule(config, a_thursday, sun);
                // Must be fatal, as the next lines index the first entry. Only the range is
                // checked after that, because the exact spot where a saturated time lands is not
                // what matters here.
                ASSERT_EQ(entries.size(), 1u);
                EXPECT_GE(entries[0].time, 0ns);
                EXPECT_LT(entries[0].time, 24h);
            }
        }
    }
    // Sun times at the ends of the range: the day length itself saturates.
    const LocalSunTimes extreme{local_seconds::min(), local_seconds::max()};
    EXPECT_EQ(build_tefillah_schedule(
                  rules_only({rule(ServiceKind::mincha, ScheduleAnchor::mincha_gedolah, 0, ScheduleRounding::nearest)}),
                  a_thursday, extreme)
                  .size(),
              1u);
}

TEST(TefillahSchedule, dedup_keeps_the_first_of_each_time_and_service) {
    // The repeats are not next to each other and the times are unsorted, so comparing neighbours
    // would not be enough. A difference of 1 ns makes a separate entry, and the survivors keep
    // their order, with 6 h still last.
    std::vector<ScheduleEntry> entries = {
        {7h, ServiceKind::shacharis}, {7h + 1ns, ServiceKind::shacharis}, {7h, ServiceKind::mincha},
        {7h, ServiceKind::shacharis}, {6h, ServiceKind::maariv},          {7h + 1ns, ServiceKind::shacharis},
    };
    dedup_schedule_entries(entries);
    const std::vector<ScheduleEntry> expected = {
        {7h, ServiceKind::shacharis},
        {7h + 1ns, ServiceKind::shacharis},
        {7h, ServiceKind::mincha},
        {6h, ServiceKind::maariv},
    };
    EXPECT_EQ(entries, expected);
}

}  // namespace
}  // namespace merovan
