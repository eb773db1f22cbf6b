#pragma once
// Sunrise and sunset of a local civil day by the published sunrise equation.
//
// The sun is taken at the standard altitude: its centre 50 arcminutes below the horizon, lowered by
// the dip of an elevated observer (2.076° × √elevation / 60; a negative elevation raises it by the
// same amount). One solar transit and one declination serve both events. Instants are truncated to
// whole seconds and carry the board zone's UTC offset in force at each of them.
//
// The solar day of a local date is the one whose mean noon (12:00 UTC less longitude/360 days,
// moved by whole days) falls on that date in the board zone. Where the clock is within twelve hours
// of the longitude's solar time that is the date's own 12:00 UTC less longitude/360; where it is
// further (Kiritimati at UTC+14, Samoa, Tonga and the Chatham Islands west of the date line) the noon
// moves a day, so the sunrise and sunset shown for a date are those of that date where the board is.

#include "zmanim/offset_instant.hpp"

#include <chrono>
#include <expected>
#include <string>

namespace date {
class time_zone;
}

namespace merovan {

/// Where the board stands.
struct GeoPosition {
    double latitude = 0.0;   // degrees, north positive
    double longitude = 0.0;  // degrees, east positive
    double elevation_meters = 0.0;
};

/// The day's sunrise and sunset as local date-times (the UTC instant plus the board zone's offset in
/// force at it, whole seconds): what the tefillah rules anchor on.
struct LocalSunTimes {
    std::chrono::local_seconds sunrise;
    std::chrono::local_seconds sunset;

    bool operator==(const LocalSunTimes&) const = default;
};

struct SunTimes {
    OffsetInstant sunrise;
    OffsetInstant sunset;

    bool operator==(const SunTimes&) const = default;
};

/// Sunrise and sunset of `date` at the location, with the offsets of `zone` (null: UTC); or the text
/// that says why there are none: "invalid coordinates (40.7128, 200)" or "sunrise is unavailable for
/// 2026-06-21 at this location" (polar day or night, or an elevation that is not a finite number).
std::expected<SunTimes, std::string> compute_sun_times(const GeoPosition& location, std::chrono::year_month_day date,
                                                       const date::time_zone* zone);

/// The same two moments as local date-times (UTC instant plus its offset), as the tefillah rules take them.
LocalSunTimes to_local_sun_times(const SunTimes& sun);

/// A coordinate as the shortest decimal that reads back as the same number, never with an exponent
/// ("40.7128", "-74.006", "91").
std::string coordinate_text(double degrees);

}  // namespace merovan
