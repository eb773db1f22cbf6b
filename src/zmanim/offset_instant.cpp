/*
 * Folds an instant plus its offset into a time since midnight.
 */
#include "zmanim/offset_instant.hpp"

#include "common/saturating.hpp"

#include <cstdint>

namespace merovan {

std::chrono::nanoseconds OffsetInstant::local_time_of_day() const {
    constexpr std::int64_t day = 86'400;
    const std::int64_t local = saturating_add(utc.time_since_epoch().count(), offset.count());
    // C++ remainders keep the sign: -3600 becomes 82800, which is 23:00.
    return std::chrono::seconds{((local % day) + day) % day};
}

}  // namespace merovan
