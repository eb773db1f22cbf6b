#include "zmanim/local_time.hpp"

#include <date/tz.h>

namespace merovan {

std::chrono::seconds utc_offset_at(const date::time_zone* zone, std::chrono::sys_seconds instant) {
    if (zone == nullptr) return std::chrono::seconds{0};
    return zone->get_info(instant).offset;
}

LocalDateTime to_local(const date::time_zone* zone, Instant instant) {
    using namespace std::chrono;
    // The local day and time are worked out in seconds: adding the offset in nanoseconds would
    // overflow at the ends of the range.
    const SplitInstant utc = split_seconds(instant);
    const seconds offset = utc_offset_at(zone, utc.whole);
    const sys_seconds local = utc.whole + offset;
    const sys_days day = floor<days>(local);
    return LocalDateTime{year_month_day{day}, duration_cast<nanoseconds>(local - day) + utc.fraction, offset};
}

}  // namespace merovan
