#include "weather/weather_text.hpp"

#include "common/white_space.hpp"
#include "net/rfc3339.hpp"

#include <date/tz.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

namespace merovan {

namespace {

// One symbol and the lower-case words that select it. Keywords must be written in lower case,
// since they are compared with lower-cased text.
struct IconGroup {
    std::array<std::string_view, 4> keywords;  // empty entries unused
    std::string_view symbol;
};

// The first group with a keyword anywhere in the lower-cased text wins, so the order decides mixed
// texts: "Rain And Snow" is snow, "Partly Cloudy" is cloud although "Partly Sunny" is sun.
constexpr std::array<IconGroup, 7> icon_groups{{
    {{"thunder", "t-storm", "tstorm", ""}, "\u26A1"},    // ⚡
    {{"snow", "flurr", "sleet", "blizzard"}, "\u2744"},  // ❄
    {{"rain", "shower", "drizzle", ""}, "\u2614"},       // ☔
    {{"fog", "mist", "haze", ""}, "\U0001F32B"},         // 🌫
    {{"cloud", "overcast", "", ""}, "\u2601"},           // ☁
    {{"sun", "clear", "fair", ""}, "\u2600"},            // ☀
    {{"wind", "breezy", "", ""}, "\U0001F32C"},          // 🌬
}};
constexpr std::string_view fallback_icon = "\u26C5";  // ⛅

constexpr std::array<std::string_view, 12> month_abbreviations{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

constexpr std::size_t min_periods = 2;
constexpr std::size_t max_periods_cap = 40;

std::string temperature_text(std::int64_t temperature, std::string_view unit) {
    return std::to_string(temperature) + "\u00B0" + std::string(unit);  // 38°F
}

}  // namespace

// Matches substrings, so "cloud" also finds "Cloudy". Only ASCII letters are lowered and other
// bytes pass unchanged. The returned view points at a string literal and stays valid after the
// argument is gone.
std::string_view weather_icon(std::string_view short_forecast) {
    std::string lower(short_forecast);
    std::ranges::transform(lower, lower.begin(),
                           [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    for (const auto& group : icon_groups) {
        for (const auto keyword : group.keywords) {
            // An empty keyword would be found in every text, so without the first test the unused
            // entry of the thunder group would win for any forecast.
            if (!keyword.empty() && lower.find(keyword) != std::string::npos) return group.symbol;
        }
    }
    return fallback_icon;
}

std::string format_issue_time(std::chrono::sys_seconds instant, const date::time_zone* zone) {
    using namespace std::chrono;
    seconds offset{0};
    local_seconds local{instant.time_since_epoch()};
    if (zone != nullptr) {
        // The offset is the one in force at this very instant, daylight saving included. Without a
        // zone it stays zero and the text ends in +00:00.
        const auto info = zone->get_info(instant);
        offset = info.offset;
        local = local_seconds{instant.time_since_epoch() + offset};
    }
    // floor goes to the earlier midnight even before 1970, which keeps the time of day from being
    // negative.
    const auto day_start = floor<days>(local);
    const year_month_day date{day_start};
    const hh_mm_ss time{local - day_start};
    const auto hour24 = time.hours().count();
    // Hour 0 becomes 12 AM, 12 stays 12 PM and 15 becomes 3 PM.
    const auto hour12 = hour24 % 12 == 0 ? 12 : hour24 % 12;
    const auto offset_minutes = duration_cast<minutes>(offset).count();
    // The sign is printed separately, so the division and remainder need a positive number: -210
    // minutes gives 210, then 3 and 30, printed as -03:30.
    const auto magnitude = offset_minutes < 0 ? -offset_minutes : offset_minutes;

    std::array<char, 96> buffer{};
    // The %s arguments must end in a zero byte; the month views cover whole literals, so their
    // data does. Months count from 1, hence the index minus one.
    std::snprintf(buffer.data(), buffer.size(), "%s %u, %d, %ld:%02ld %s %c%02ld:%02ld",
                  month_abbreviations[static_cast<unsigned>(date.month()) - 1].data(),
                  static_cast<unsigned>(date.day()), static_cast<int>(date.year()), static_cast<long>(hour12),
                  static_cast<long>(time.minutes().count()), hour24 < 12 ? "AM" : "PM", offset_minutes < 0 ? '-' : '+',
                  static_cast<long>(magnitude / 60), static_cast<long>(magnitude % 60));
    return buffer.data();
}

std::string compute_weather_text(const NwsForecast& forecast, const NwsHourlyForecast& hourly,
                                 const date::time_zone* zone, std::size_t max_periods) {
    std::vector<std::string> parts;

    // A time that cannot be parsed only changes this part to "Unknown"; the rest is still built.
    const auto issued = parse_rfc3339(forecast.properties.update_time);
    parts.push_back("Weather updated: " + (issued ? format_issue_time(*issued, zone) : std::string("Unknown")));

    // Current conditions: the first hourly period, or 0°F with no text when there is none.
    NwsHourlyPeriod current{0, "F", ""};
    // Without hourly periods the defaults remain, and as an empty text matches no keyword the part
    // reads "⛅ 0°F".
    if (!hourly.properties.periods.empty()) current = hourly.properties.periods.front();
    std::string now_part = std::string(weather_icon(current.short_forecast)) + " " +
                           temperature_text(current.temperature, current.temperature_unit);
    if (!current.short_forecast.empty()) now_part += " " + current.short_forecast;
    parts.push_back(std::move(now_part));

    const auto& periods = forecast.properties.periods;
    // The symbol comes from the short forecast although the detailed one is shown, since a long
    // text may mention several kinds of weather. Fewer than two periods simply give fewer parts.
    for (std::size_t i = 0; i < std::min<std::size_t>(2, periods.size()); ++i) {
        const auto& period = periods[i];
        parts.push_back(std::string(weather_icon(period.short_forecast)) + " " + std::string(trim(period.name)) + ": " +
                        std::string(trim(period.detailed_forecast)));
    }

    // Short periods: the third on, at most N - 2 of them; a period without a name or text is left out
    // but still uses up its place.
    const std::size_t limit = std::clamp(max_periods, min_periods, max_periods_cap);
    for (std::size_t i = 2; i < std::min(limit, periods.size()); ++i) {
        const auto& period = periods[i];
        const auto name = trim(period.name);
        const auto text = trim(period.short_forecast);
        if (name.empty() || text.empty()) continue;
        parts.push_back(std::string(weather_icon(text)) + " " + std::string(name) + " " +
                        temperature_text(period.temperature, period.temperature_unit) + ": " + std::string(text));
    }

    std::string joined;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) joined += " | ";
        joined += parts[i];
    }
    return joined;
}

}  // namespace merovan
