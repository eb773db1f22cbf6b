/*
 * Splits a nanosecond count with integer division, corrected to round down for instants before the
 * epoch.
 */
#include "common/instant.hpp"

#include <cstdint>

namespace merovan {

SplitInstant split_seconds(Instant instant) {
    constexpr std::int64_t per_second = 1'000'000'000;
    const std::int64_t count = instant.time_since_epoch().count();
    std::int64_t whole = count / per_second;
    std::int64_t fraction = count % per_second;
    // -1 ns gives 0 remainder -1, corrected to second -1, fraction 999,999,999.
    if (fraction < 0) {
        fraction += per_second;
        --whole;
    }
    return {std::chrono::sys_seconds{std::chrono::seconds{whole}}, std::chrono::nanoseconds{fraction}};
}

}  // namespace merovan
