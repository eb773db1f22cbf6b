/*
 * Turns the configured place and offsets into one day's zmanim and copies them into the board
 * record. The cache holds the costly part, the day and its rows, per date; the next-row mark and
 * the countdown depend on the current time and are worked out at each write.
 */
#include "board/day_zmanim.hpp"

#include "common/saturating.hpp"

namespace merovan {

GeoPosition geo_position(const LocationConfig& location) {
    return GeoPosition{location.latitude, location.longitude, location.elevation_meters};
}

ZmanOffsets zman_offsets(const ZmanimConfig& zmanim) {
    return ZmanOffsets{zmanim.alos_minutes_before_sunrise, zmanim.tefillin_minutes_before_sunrise,
                       zmanim.tzeis_minutes_after_sunset, zmanim.motzaei_shabbat_minutes_after_sunset,
                       zmanim.candle_lighting_minutes_before_sunset};
}

DayZmanim compute_day_zmanim(const AppConfig& config, std::chrono::year_month_day date, const date::time_zone* zone) {
    return compute_day_zmanim(geo_position(config.location), zman_offsets(config.zmanim), config.ui.language, date,
                              zone);
}

std::optional<std::int64_t> sof_zman_alert_seconds(const DayZmanim& day, const AlertsConfig& alerts, Instant now) {
    if (!alerts.sof_zman_ksh_enabled || !day.latest_shema) return std::nullopt;
    // latest - now, truncated toward zero, worked out in whole seconds: the fraction of `now` takes
    // one second off a positive difference and leaves zero or a negative one as it is.
    const SplitInstant split = split_seconds(now);
    std::int64_t left =
        saturating_sub(day.latest_shema->time_since_epoch().count(), split.whole.time_since_epoch().count());
    // With the latest Shema at second 100 and now at 97.25, 100 - 97 = 3 drops to 2, the truncated
    // 2.75; at 100.5 the difference stays 0, so the alert still shows 0 during that second.
    if (split.fraction != std::chrono::nanoseconds{0} && left > 0) --left;
    // Testing for a negative value first keeps the unsigned cast exact. Both ends count: with a
    // lead of 600, 600 is shown and 601 is absent.
    if (left < 0 || static_cast<std::uint64_t>(left) > alerts.sof_zman_ksh_lead_seconds) return std::nullopt;
    return left;
}

void write_zmanim_fields(DisplayData& data, const BoardDayZmanim& zmanim, const AlertsConfig& alerts, Instant now,
                         std::chrono::nanoseconds local_time_of_day) {
    data.zmanim = zmanim.rows;
    // Marks the record's own copy, so the cached rows stay unmarked for the next second.
    mark_next_row(data.zmanim, local_time_of_day);
    data.candle_lighting_text = zmanim.day.candle_lighting_text;
    data.shabbat_ends_text = zmanim.day.shabbat_ends_text;
    data.sof_zman_alert_seconds = sof_zman_alert_seconds(zmanim.day, alerts, now);
}

DayZmanimCache::DayZmanimCache(const AppConfig& config, const date::time_zone* zone)
    : position_(geo_position(config.location)),
      offsets_(zman_offsets(config.zmanim)),
      language_(config.ui.language),
      zone_(zone) {}

const BoardDayZmanim& DayZmanimCache::day(std::chrono::year_month_day date) {
    // Only the date is compared, since the other inputs are fixed at construction; a changed
    // configuration needs a new cache. A call with another date replaces the day that earlier
    // returned references point to.
    if (!day_ || day_->day.date != date) {
        DayZmanim day = compute_day_zmanim(position_, offsets_, language_, date, zone_);
        std::vector<TimeRow> rows = make_zman_rows(day.zmanim);
        day_ = BoardDayZmanim{std::move(day), std::move(rows)};
    }
    return *day_;
}

}  // namespace merovan
