#pragma once
// The zmanim of one local civil day: the ten zmanim, candle lighting on Friday, the end of Shabbat on
// Saturday and the instant of the latest morning Shema. They depend only on the date, the place, the
// zone and the offsets, so the board computes them once per date.
//
//   zman                       time                           local time read at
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

#include "common/language.hpp"
#include "zmanim/sun_times.hpp"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace date {
class time_zone;
}

namespace merovan {

/// The fixed offsets of the zmanim, in minutes (negative values move the other way).
struct ZmanOffsets {
    std::int64_t alos_minutes_before_sunrise = 0;
    std::int64_t tefillin_minutes_before_sunrise = 0;
    std::int64_t tzeis_minutes_after_sunset = 0;
    std::int64_t motzaei_shabbat_minutes_after_sunset = 0;
    std::int64_t candle_lighting_minutes_before_sunset = 0;
};

/// What the board shows of the sun for one local civil date.
struct DayZmanim {
    std::chrono::year_month_day date;
    std::optional<SunTimes> sun;                           // absent when `error` is set
    std::string error;                                     // why the sun times are unavailable, else empty
    std::vector<LabelledInstant> zmanim;                   // the ten zmanim in fixed order; empty without sun times
    std::optional<std::chrono::sys_seconds> latest_shema;  // the instant of zman 4
    std::string candle_lighting_text;                      // Fridays only: "Candle lighting: 7:14"
    std::string shabbat_ends_text;                         // Saturdays only: "Shabbat ends: 8:21"

    bool operator==(const DayZmanim&) const = default;
};

/// The day's zmanim from its sun times; `date` names the local civil day (its weekday picks the
/// Friday and Saturday lines). Offsets of any size saturate instead of overflowing.
DayZmanim zmanim_from_sun_times(const SunTimes& sun, std::chrono::year_month_day date, const ZmanOffsets& offsets,
                                DisplayLanguage language);

/// The whole day: sun times of the position for `date` in `zone` (null: UTC), then the zmanim.
DayZmanim compute_day_zmanim(const GeoPosition& position, const ZmanOffsets& offsets, DisplayLanguage language,
                             std::chrono::year_month_day date, const date::time_zone* zone);

}  // namespace merovan
