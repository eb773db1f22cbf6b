/*
 * Turns typed ZIP text into a lookup and keeps number fields inside their ranges when a section is
 * shown. request_zip_lookup reads the working copy's text and either leaves a message or starts a
 * worker whose receiver is kept in state.zip_lookup. The update functions change the configuration
 * they are given in place and report whether a value moved.
 */
#include "owner_center/location_page_model.hpp"

#include "owner_center/clamp_on_show.hpp"

namespace merovan {

std::optional<std::string> normalize_zip_code(std::string_view text) {
    std::string digits;
    for (const char c : text) {
        // Other characters are skipped, so "11213-4567" stops at the fifth digit with "11213",
        // while "1121" runs out and gives none.
        if (c >= '0' && c <= '9') digits += c;
        if (digits.size() == 5) return digits;
    }
    return std::nullopt;
}

std::string_view invalid_zip_message(ZipEntry entry) {
    return entry == ZipEntry::page ? "Enter a valid 5-digit US ZIP code." : "Enter a 5-digit US ZIP (e.g. 11213)";
}

std::string_view find_location_label(bool busy) { return busy ? "Looking up..." : "Find location"; }

void request_zip_lookup(OwnerCenterState& state, ZipEntry entry) {
    const std::optional<std::string> zip = normalize_zip_code(state.working.location.zip_code);
    // The receiver is not touched on this path, so a lookup already running goes on.
    if (!zip) {
        state.zip_lookup.message = std::string(invalid_zip_message(entry));
        return;
    }
    state.zip_lookup.message = "Looking up ZIP...";
    state.zip_lookup.receiver = start_zip_lookup(*zip, state.zip_lookup.service);
}

bool update_weather_card_on_show(WeatherConfig& weather) {
    if (!weather.enabled) return false;
    // Each clamp gets its own statement because calls joined directly with || would skip the
    // second once the first changed a value.
    const bool refresh = clamp_on_show(weather.refresh_minutes, page_refresh_min, refresh_max);
    const bool periods = clamp_on_show(weather.max_periods, periods_min, periods_max);
    return refresh || periods;
}

bool update_advanced_weather_on_show(WeatherConfig& weather) {
    const bool refresh = clamp_on_show(weather.refresh_minutes, advanced_refresh_min, refresh_max);
    const bool periods = clamp_on_show(weather.max_periods, periods_min, periods_max);
    return refresh || periods;
}

bool update_advanced_location_on_show(LocationConfig& location) {
    const bool latitude = clamp_on_show(location.latitude, -90.0, 90.0);
    const bool longitude = clamp_on_show(location.longitude, -180.0, 180.0);
    const bool elevation = clamp_on_show(location.elevation_meters, -500.0, 9000.0);
    return latitude || longitude || elevation;
}

bool weather_needs_contact(const WeatherConfig& weather) {
    return weather.user_agent.find("set contact") != std::string::npos;
}

}  // namespace merovan
