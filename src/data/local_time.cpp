/*
 * Turns an instant into local date, time of day and UTC offset; without a zone the result is UTC.
 */
#include "data/local_time.hpp"

#include <date/tz.h>

namespace merovan {

std::chrono::seconds utc_offset_at(const date::time_zone* zone, std::chrono::sys_seconds instant) {
    if (zone == nullptr) return std::chrono::seconds{0};
    return zone->get_info(instant).offset;
}

LocalDateTime to_local(const date::time_zone* zone, Instant instant) {
    using namespace std::chrono;
    const seconds offset = utc_offset_at(zone, floor<seconds>(instant));
    const auto local = instant + offset;
    // floor, unlike truncation, keeps the time of day non-negative before 1970 as well.
    const auto day = floor<days>(local);
    return LocalDateTime{year_month_day{day}, local - day, offset};
}

}  // namespace merovan
