/*
 * Checks that splitting an instant into whole seconds and nanoseconds rounds towards the past, so
 * the fraction stays between 0 and 999,999,999 even before the epoch.
 */
#include "common/instant.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace merovan {
namespace {

using namespace std::chrono;

TEST(Instant, split_seconds_rounds_down_and_keeps_the_fraction_below_one_second) {
    constexpr auto most = std::numeric_limits<std::int64_t>::max();
    constexpr auto least = std::numeric_limits<std::int64_t>::min();
    struct Case {
        const char* name;
        std::int64_t nanoseconds;  // since the epoch
        std::int64_t whole;        // seconds since the epoch
        std::int64_t fraction;     // nanoseconds
    };
    // -1.5 s becomes -2 s plus 500,000,000 ns. At the least value, cutting towards zero would
    // leave -9,223,372,036 s and -854,775,808 ns; rounding down takes one second more and leaves
    // 1,000,000,000 - 854,775,808 = 145,224,192 ns.
    const Case cases[] = {
        {"the epoch", 0, 0, 0},
        {"a fraction after", 1'500'000'000, 1, 500'000'000},
        {"one nanosecond before the epoch", -1, -1, 999'999'999},
        {"a whole second before the epoch", -1'000'000'000, -1, 0},
        {"a fraction before", -1'500'000'000, -2, 500'000'000},
        {"the last instant", most, 9'223'372'036, 854'775'807},
        {"the first instant", least, -9'223'372'037, 145'224'192},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SplitInstant split = split_seconds(Instant{nanoseconds{c.nanoseconds}});
        EXPECT_EQ(split.whole.time_since_epoch().count(), c.whole);
        EXPECT_EQ(split.fraction.count(), c.fraction);
    }
}

}  // namespace
}  // namespace merovan
