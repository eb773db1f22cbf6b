#include "owner_center/place_zone_check.hpp"

#include "common/time_zone.hpp"
#include "zmanim/local_time.hpp"

#include <date/tz.h>
#include <fmt/format.h>

#include <cmath>
#include <cstdlib>
#include <string_view>

namespace merovan {
namespace {

// "UTC+05:30", "UTC-04:56": an offset in whole minutes.
std::string utc_offset_text(std::chrono::minutes offset) {
    const long long minutes = offset.count();
    const long long magnitude = std::llabs(minutes);
    return fmt::format("UTC{}{:02}:{:02}", minutes < 0 ? '-' : '+', magnitude / 60, magnitude % 60);
}

std::string zone_warning_text(std::string_view zone_name, std::string_view zone_offset, double gap_hours,
                              double longitude_degrees, std::string_view sun_offset) {
    return fmt::format(
        "Check the time zone: the board shows times in {} ({}), {:.1f} hours from the sun time at longitude {:.4f} "
        "(about {}), so sunrise and the zmanim will read at the wrong hours. Set the place's zone under Location, in "
        "Precise coordinates and timezone.",
        zone_name, zone_offset, gap_hours, longitude_degrees, sun_offset);
}

}  // namespace

ZoneInUse compute_zone_in_use(const std::optional<std::string>& timezone) {
    if (timezone) {
        const date::time_zone* zone = find_time_zone(*timezone);
        if (zone == nullptr) return {nullptr, "Time zone: \"" + *timezone + "\" is not a time zone name"};
        return {zone, "Time zone: " + std::string(zone->name())};
    }
    const date::time_zone* zone = system_time_zone();
    const std::string name = zone != nullptr ? std::string(zone->name()) : std::string("UTC");
    return {zone, "Time zone: " + name + " (this computer's; none is set)"};
}

std::optional<std::string> compute_zone_warning(const date::time_zone* zone, double longitude_degrees, Instant at) {
    // A longitude outside -180..180 (the page takes any number) is validation's to report.
    if (zone == nullptr || !(std::abs(longitude_degrees) <= 180.0)) return std::nullopt;
    const std::chrono::seconds offset = utc_offset_at(zone, std::chrono::floor<std::chrono::seconds>(at));
    const double zone_hours = static_cast<double>(offset.count()) / 3600.0;
    const double sun_hours = longitude_degrees / 15.0;
    // The difference around the clock: -12 to 12 hours.
    double gap = std::fmod(zone_hours - sun_hours, 24.0);
    if (gap > 12.0) gap -= 24.0;
    if (gap < -12.0) gap += 24.0;
    if (std::abs(gap) <= max_zone_sun_gap_hours) return std::nullopt;

    const auto sun_offset = std::chrono::minutes(std::lround(sun_hours * 60.0));
    return zone_warning_text(zone->name(), utc_offset_text(std::chrono::duration_cast<std::chrono::minutes>(offset)),
                             std::abs(gap), longitude_degrees, utc_offset_text(sun_offset));
}

std::string widest_zone_warning() {
    // The longest zone name of the time zone database, and the widest numbers: 12.0 hours at most
    // (the gap is taken around the clock), a longitude of -180 to 180 with four decimals.
    return zone_warning_text("America/Argentina/ComodRivadavia", "UTC-12:00", 12.0, -179.9999, "UTC-12:00");
}

}  // namespace merovan
