/*
 * Builds one day's list in three stages: fixed times are parsed, rules are computed from the sun
 * times, and the merged list is deduplicated and sorted. A rule's time starts as an anchor in
 * local seconds since 1970, takes its offset, is folded to a time of day and is rounded last.
 * Collection order matters until the end, because it decides the order of entries with equal
 * times.
 */
#include "schedule/tefillah_schedule.hpp"

#include "common/saturating.hpp"
#include "config/time_of_day.hpp"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

namespace merovan {

namespace {

constexpr std::int64_t seconds_per_day = 86'400;

/// Seconds since 1970 of a local date-time, as a plain number for saturating arithmetic.
std::int64_t count(std::chrono::local_seconds t) { return t.time_since_epoch().count(); }

// The % operator keeps the sign of the dividend, so a negative remainder is lifted by one divisor:
// -3600 over a day becomes 82800, or 23:00. The divisor must be positive.
std::int64_t floor_mod(std::int64_t value, std::int64_t divisor) {
    const std::int64_t r = value % divisor;
    return r < 0 ? r + divisor : r;
}

void add_fixed_times(const std::vector<std::string>& texts, ServiceKind service, std::vector<ScheduleEntry>& out) {
    for (const auto& text : texts) {
        if (auto time = parse_hh_mm(text)) out.push_back(ScheduleEntry{*time, service});
    }
}

bool applies_on(const ServiceRule& rule, std::chrono::weekday weekday) {
    // A rule that lists no days applies on all of them.
    if (rule.days.empty()) return true;
    const auto today = static_cast<ScheduleDay>(weekday.c_encoding());  // both count from Sunday = 0
    return std::ranges::find(rule.days, today) != rule.days.end();
}

/// The anchor as seconds since 1970 (local); the caller has checked that the day length is positive.
std::int64_t anchor_seconds(ScheduleAnchor anchor, std::int64_t sunrise, std::int64_t sunset, std::int64_t length,
                            std::int64_t tzeis_minutes) {
    switch (anchor) {
        case ScheduleAnchor::sunrise: return sunrise;
        case ScheduleAnchor::chatzos: return saturating_add(sunrise, length / 2);
        // For a 12-hour day of 43200 s this adds 23400 s, so a 06:00 sunrise gives 12:30.
        case ScheduleAnchor::mincha_gedolah:
            // Multiplication first, then division, as doubles; never above the length, so it fits.
            return saturating_add(sunrise,
                                  static_cast<std::int64_t>(std::round(static_cast<double>(length) * 13.0 / 24.0)));
        case ScheduleAnchor::sunset: return sunset;
        case ScheduleAnchor::tzeis: return saturating_add(sunset, saturating_mul(tzeis_minutes, 60));
    }
    return sunset;
}

/// Seconds since midnight rounded to the rule's step; the result is back on the 24-hour dial.
std::int64_t rounded(std::int64_t s, ScheduleRounding rounding, std::uint32_t step_minutes) {
    if (rounding == ScheduleRounding::none) return s;
    // The lower bound of 1 keeps a step of 0 from dividing by zero below; the step ends up between
    // 60 and 3600 seconds.
    const std::int64_t step = std::clamp<std::int64_t>(step_minutes, 1, 60) * 60;
    std::int64_t result = s;
    switch (rounding) {
        // With a step of 300, 449 goes to 300 and 450 to 600. Rounding up sends 301 to 600 but
        // leaves 300 alone, as it adds one second less than a step.
        case ScheduleRounding::nearest: result = (s + step / 2) - (s + step / 2) % step; break;
        case ScheduleRounding::up: result = (s + step - 1) / step * step; break;
        case ScheduleRounding::down: result = s / step * step; break;
        case ScheduleRounding::none: break;
    }
    // Rounding 23:59 up to 5 minutes reaches 86400, which must wrap to 0 to stay below 24 hours.
    return result % seconds_per_day;
}

std::optional<std::chrono::nanoseconds> rule_time_of_day(const ServiceRule& rule, const LocalSunTimes& sun,
                                                         std::int64_t tzeis_minutes) {
    const std::int64_t sunrise = count(sun.sunrise);
    const std::int64_t sunset = count(sun.sunset);
    const std::int64_t length = saturating_sub(sunset, sunrise);
    if (length <= 0) return std::nullopt;
    const std::int64_t anchor = anchor_seconds(rule.anchor, sunrise, sunset, length, tzeis_minutes);
    const std::int64_t moment = saturating_add(anchor, saturating_mul(rule.offset_minutes, 60));
    // Local seconds count from a midnight, so the remainder is the time of day. A moment pushed
    // past midnight stays in this date's list: 06:00 with an offset of -420 minutes is listed as
    // 23:00.
    const std::int64_t time_of_day = floor_mod(moment, seconds_per_day);
    return std::chrono::seconds{rounded(time_of_day, rule.rounding, rule.rounding_minutes)};
}

}  // namespace

std::vector<ScheduleEntry> build_tefillah_schedule(const AppConfig& config, std::chrono::year_month_day date,
                                                   const std::optional<LocalSunTimes>& sun) {
    std::vector<ScheduleEntry> entries;
    const ServicesConfig& services = config.services;
    add_fixed_times(services.shacharis, ServiceKind::shacharis, entries);
    add_fixed_times(services.mincha, ServiceKind::mincha, entries);
    add_fixed_times(services.maariv, ServiceKind::maariv, entries);

    if (sun) {
        // The weekday comes from the requested date, not from the sun times, so a rule's offset
        // cannot change which days it applies on.
        const std::chrono::weekday weekday{std::chrono::sys_days{date}};
        for (const auto& rule : services.rules) {
            if (!rule.enabled || !applies_on(rule, weekday)) continue;
            if (auto time = rule_time_of_day(rule, *sun, config.zmanim.tzeis_minutes_after_sunset))
                entries.push_back(ScheduleEntry{*time, rule.service});
        }
    }

    dedup_schedule_entries(entries);
    // Stability keeps collection order among equal times; a plain sort could swap two services at
    // the same minute.
    std::ranges::stable_sort(entries, {}, &ScheduleEntry::time);
    return entries;
}

void dedup_schedule_entries(std::vector<ScheduleEntry>& entries) {
    std::set<std::pair<std::chrono::nanoseconds::rep, ServiceKind>> seen;
    std::vector<ScheduleEntry> kept;
    kept.reserve(entries.size());
    for (const auto& entry : entries) {
        // The second member is false when the pair was already in the set, so the first occurrence
        // survives. Different services at the same time are both kept.
        if (seen.emplace(entry.time.count(), entry.service).second) kept.push_back(entry);
    }
    entries = std::move(kept);
}

}  // namespace merovan
