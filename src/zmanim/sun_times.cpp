#include "zmanim/sun_times.hpp"

#include "zmanim/local_time.hpp"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>

namespace merovan {

namespace {

constexpr double unix_epoch_julian_date = 2440587.5;  // 1970-01-01 00:00 UTC
constexpr double j2000_julian_date = 2451545.0;       // 2000-01-01 12:00 TT
constexpr double standard_depression = 0.833333;      // degrees: refraction and the sun's radius (50')
constexpr double seconds_per_day = 86400.0;

double radians(double degrees) { return degrees * (std::numbers::pi / 180.0); }
double degrees(double radians) { return radians * (180.0 / std::numbers::pi); }

double reduce_degrees(double angle) {
    const double reduced = std::fmod(angle, 360.0);
    return reduced < 0.0 ? reduced + 360.0 : reduced;
}

/// Depression of the visible horizon for an observer this high (negative below sea level), in degrees.
double horizon_dip(double elevation_meters) {
    const double dip = 2.076 * std::sqrt(std::fabs(elevation_meters)) / 60.0;
    return elevation_meters < 0.0 ? -dip : dip;
}

struct SolarDay {
    double transit;      // Julian date
    double declination;  // radians
};

/// Whole days by which the date's mean noon (12:00 UTC less longitude/360 days) moves so that it
/// falls on that date in the board zone: 0 wherever the zone's offset is within twelve hours of the
/// longitude's solar time; -1 where the clock is further ahead, as at Kiritimati (UTC+14 at 157° W),
/// whose unshifted noon is already the next local day; +1 where it is further behind. The offset is
/// the one in force at the unshifted noon (they differ only across a move of the date line, which
/// skips or repeats a date).
std::int64_t solar_day_shift(std::int64_t day_number, double longitude, const date::time_zone* zone) {
    const double noon = 43200.0 - longitude * 240.0;  // seconds after 00:00 UTC of the date
    const std::chrono::sys_seconds at{std::chrono::seconds{day_number * 86'400 + static_cast<std::int64_t>(noon)}};
    // From the local midnight that starts the date to that noon, in seconds; either midnight counts
    // as the date's, so a zone exactly twelve hours from solar time keeps the unshifted noon.
    const double local = noon + static_cast<double>(utc_offset_at(zone, at).count());
    if (local >= 0.0 && local <= seconds_per_day) return 0;
    return -static_cast<std::int64_t>(std::floor(local / seconds_per_day));
}

/// The sun on the day whose mean noon is 12:00 UTC of day `day_number` (since 1970) less longitude/360.
SolarDay solar_day(std::int64_t day_number, double longitude) {
    const double noon = static_cast<double>(day_number) + unix_epoch_julian_date + 0.5;
    const double j = noon - longitude / 360.0;
    const double d = j - j2000_julian_date;
    const double mean_anomaly = reduce_degrees(357.5291 + 0.98560028 * d);
    const double m = radians(mean_anomaly);
    const double centre = 1.9148 * std::sin(m) + 0.02 * std::sin(2.0 * m) + 0.0003 * std::sin(3.0 * m);
    const double ecliptic_longitude =
        reduce_degrees(mean_anomaly + centre + 102.93005 + 0.3179526 * d / 36525.0 + 180.0);
    const double l = radians(ecliptic_longitude);
    const double transit = j + 0.0053 * std::sin(m) - 0.0069 * std::sin(2.0 * l);
    const double declination = std::asin(std::sin(l) * 0.39779);
    return SolarDay{transit, declination};
}

/// A Julian date as whole seconds since 1970, truncated toward zero; nothing when out of range.
std::optional<std::chrono::sys_seconds> to_unix_seconds(double julian_date) {
    const double seconds = std::trunc((julian_date - unix_epoch_julian_date) * seconds_per_day);
    constexpr double limit = 9.2e18;  // inside the 64-bit range
    if (!std::isfinite(seconds) || std::fabs(seconds) > limit) return std::nullopt;
    return std::chrono::sys_seconds{std::chrono::seconds{static_cast<std::int64_t>(seconds)}};
}

std::string date_text(std::chrono::year_month_day date) {
    return fmt::format("{:04}-{:02}-{:02}", static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                       static_cast<unsigned>(date.day()));
}

std::string unavailable(std::string_view event, std::chrono::year_month_day date) {
    return fmt::format("{} is unavailable for {} at this location", event, date_text(date));
}

}  // namespace

std::string coordinate_text(double value) {
    char buffer[400];  // the longest fixed form of a double has 309 digits before the point
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return std::string(buffer, result.ptr);
}

std::expected<SunTimes, std::string> compute_sun_times(const GeoPosition& location, std::chrono::year_month_day date,
                                                       const date::time_zone* zone) {
    const double latitude = location.latitude;
    const double longitude = location.longitude;
    if (std::isnan(latitude) || std::isnan(longitude) || std::fabs(latitude) > 90.0 || std::fabs(longitude) > 180.0)
        return std::unexpected(
            fmt::format("invalid coordinates ({}, {})", coordinate_text(latitude), coordinate_text(longitude)));

    const std::int64_t day_number = std::chrono::sys_days{date}.time_since_epoch().count();
    const SolarDay day = solar_day(day_number + solar_day_shift(day_number, longitude, zone), longitude);
    const double altitude = -(standard_depression + horizon_dip(location.elevation_meters));
    const double phi = radians(latitude);
    const double cos_hour_angle = (std::sin(radians(altitude)) - std::sin(phi) * std::sin(day.declination)) /
                                  (std::cos(phi) * std::cos(day.declination));
    // Outside -1..1 (or NaN) the sun never reaches the altitude that day.
    if (!(cos_hour_angle >= -1.0 && cos_hour_angle <= 1.0)) return std::unexpected(unavailable("sunrise", date));
    const double hour_angle = degrees(std::acos(cos_hour_angle));

    const auto sunrise = to_unix_seconds(day.transit - hour_angle / 360.0);
    if (!sunrise) return std::unexpected(unavailable("sunrise", date));
    const auto sunset = to_unix_seconds(day.transit + hour_angle / 360.0);
    if (!sunset) return std::unexpected(unavailable("sunset", date));

    return SunTimes{OffsetInstant{*sunrise, utc_offset_at(zone, *sunrise)},
                    OffsetInstant{*sunset, utc_offset_at(zone, *sunset)}};
}

LocalSunTimes to_local_sun_times(const SunTimes& sun) {
    const auto local = [](const OffsetInstant& at) {
        return std::chrono::local_seconds{at.utc.time_since_epoch() + at.offset};
    };
    return LocalSunTimes{local(sun.sunrise), local(sun.sunset)};
}

}  // namespace merovan
