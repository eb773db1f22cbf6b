#pragma once
// The Location and weather page and the Advanced "Location" and "Weather (NWS)" sections without
// the toolkit: the ZIP text, the start of a lookup, the ranges the fields hold and the contact
// warning. The lookup lives in its record (zip_lookup_record.hpp), which takes its result.
//
//   ZIP lookup      record                              button                 message
//   -------------   ---------------------------------   --------------------   -----------------------------
//   idle            no receiver                         "Find location"        as left by the last lookup
//   bad text        nothing starts                      "Find location"        the entry's invalid-ZIP text
//   running         receiver held (busy)                "Looking up..." (off)  "Looking up ZIP..."
//   answered        idle again (worker polling)         "Find location"        the result's text

#include "owner_center/owner_center_state.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace merovan {

/// Where the owner asked for a lookup: the page's ZIP row or the Advanced "Location" field.
enum class ZipEntry { page, advanced };

/// The weather ranges. The forecast length holds the range the configuration accepts (2..40) on
/// the page as well, so showing the page never rewrites a value the board takes.
inline constexpr std::uint64_t page_refresh_min = 5;
inline constexpr std::uint64_t advanced_refresh_min = 1;
inline constexpr std::uint64_t refresh_max = 240;
inline constexpr std::size_t periods_min = 2;
inline constexpr std::size_t periods_max = 40;

/// The ASCII digits of `text` in order; the first five, or none when there are fewer.
std::optional<std::string> normalize_zip_code(std::string_view text);

/// The message for a ZIP text without five digits.
std::string_view invalid_zip_message(ZipEntry entry);

/// The label of the page's lookup button.
std::string_view find_location_label(bool busy);

/// A click on "Find location" or "Lookup": starts the lookup of the working copy's ZIP text on its
/// worker (dropping a lookup still running) or says why not. The ZIP text is left as typed.
void request_zip_lookup(OwnerCenterState& state, ZipEntry entry);

/// Showing the page's weather card: while the weather line is on, refresh 5..240 minutes and
/// 2..40 periods. True when a value changed.
bool update_weather_card_on_show(WeatherConfig& weather);

/// Showing the Advanced "Weather (NWS)" section: refresh 1..240 minutes, 2..40 periods.
bool update_advanced_weather_on_show(WeatherConfig& weather);

/// Showing the Advanced "Location" section: latitude -90..90, longitude -180..180, elevation
/// -500..9000 meters.
bool update_advanced_location_on_show(LocationConfig& location);

/// The weather identity still holds the placeholder without an operator contact.
bool weather_needs_contact(const WeatherConfig& weather);

}  // namespace merovan
