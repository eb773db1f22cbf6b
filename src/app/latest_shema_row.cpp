/*
 * Scans the day's rows in order and returns the time of the first whose label contains either
 * abbreviation, so an earlier row wins whichever of the two it holds.
 */
#include "app/latest_shema_row.hpp"

#include <string_view>

namespace merovan {
namespace {

constexpr std::string_view full_abbreviation = "\xD7\xA1\xD7\x96\xD7\xA7";  // סזק
constexpr std::string_view short_abbreviation = "\xD7\xA7\x22\xD7\xA9";     // ק"ש

}  // namespace

std::optional<std::chrono::nanoseconds> find_latest_shema_row(std::span<const TimeRow> zmanim) {
    for (const auto& row : zmanim) {
        if (row.label.find(full_abbreviation) != std::string::npos ||
            row.label.find(short_abbreviation) != std::string::npos)
            return row.time;
    }
    return std::nullopt;
}

}  // namespace merovan
