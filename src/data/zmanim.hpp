#pragma once
// The zmanim of one local civil day: the ten rows, candle lighting on Friday, the end of Shabbat on
// Saturday and the instant of the latest morning Shema. They depend only on the date, the place, the
// zone and the configuration, so DayZmanimCache computes them once per date; the per-second part
// (the next-row mark and the countdown) is write_zmanim_fields.
//
//   row                        time                           local time read at
//   1 Alos Hashachar           sunrise - alos minutes         sunrise's offset
//   2 Tefillin                 sunrise - tefillin minutes     sunrise's offset
//   3 Sunrise                  sunrise                        sunrise's offset
//   4 Latest Shema (A.Z.)      sunrise + round(D × 0.25)      sunrise's offset
//   5 Chatzos                  sunrise + round(D × 0.5)       sunrise's offset
//   6 Mincha Gedola            sunrise + round(D × 6.5/12)    sunrise's offset
//   7 Mincha Ketana            sunrise + round(D × 9.5/12)    sunrise's offset
//   8 Plag HaMincha            sunrise + round(D × 10.75/12)  sunrise's offset
//   9 Sunset                   sunset                         sunset's offset
//  10 Tzeis                    sunset + tzeis minutes         sunset's offset
//
// D is the day length in whole seconds (0 when negative); round is half away from zero.

#include "config/app_config.hpp"
#include "data/display_data.hpp"
#include "data/local_time.hpp"
#include "data/sun_times.hpp"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace date {
class time_zone;
}

namespace merovan {

/// What the board shows of the sun for one local civil date.
struct DayZmanim {
    std::chrono::year_month_day date;
    std::optional<SunTimes> sun;                         // absent when `error` is set
    std::string error;                                   // why the sun times are unavailable, else empty
    std::vector<TimeRow> rows;                           // the ten zmanim, none marked; empty without sun times
    std::optional<std::chrono::sys_seconds> latest_shema;  // the instant of row 4
    std::string candle_lighting_text;                    // Fridays only: "Candle lighting: 7:14"
    std::string shabbat_ends_text;                       // Saturdays only: "Shabbat ends: 8:21"

    bool operator==(const DayZmanim&) const = default;
};

/// The day's zmanim from its sun times; `date` names the local civil day (its weekday picks the
/// Friday and Saturday lines). Offsets of any size saturate instead of overflowing.
DayZmanim zmanim_from_sun_times(const SunTimes& sun, std::chrono::year_month_day date, const ZmanimConfig& zmanim,
                                DisplayLanguage language);

/// The whole day: sun times of the location for `date` in `zone` (null: UTC), then the zmanim.
DayZmanim compute_day_zmanim(const AppConfig& config, std::chrono::year_month_day date, const date::time_zone* zone);

/// Whole seconds left until the latest Shema (truncated toward zero) while 0 <= left <= the lead and
/// the alert is enabled; absent otherwise and on a day without sun times.
std::optional<std::int64_t> sof_zman_alert_seconds(const DayZmanim& day, const AlertsConfig& alerts, Instant now);

/// Copies the day into the record for the current second: the rows with the next one marked, the
/// Friday and Saturday lines and the countdown.
void write_zmanim_fields(DisplayData& data, const DayZmanim& day, const AlertsConfig& alerts, Instant now,
                         std::chrono::nanoseconds local_time_of_day);

/// The zmanim of the most recent date asked for, computed again only when the date changes. Holds its
/// own copy of what it reads of the configuration.
class DayZmanimCache {
public:
    DayZmanimCache(const AppConfig& config, const date::time_zone* zone);

    /// The zmanim of a local civil date.
    const DayZmanim& day(std::chrono::year_month_day date);

private:
    AppConfig config_;  // only location, zmanim and ui.language are read
    const date::time_zone* zone_;
    std::optional<DayZmanim> day_;
};

}  // namespace merovan
