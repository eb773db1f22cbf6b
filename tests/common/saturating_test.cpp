/*
 * One table checks saturating add, subtract and multiply together, each row giving an operand pair
 * and the three results expected. Results past either end of the signed 64-bit range must stop at
 * the end they passed.
 */
#include "common/saturating.hpp"

#include <gtest/gtest.h>

namespace merovan {
namespace {

constexpr std::int64_t max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t min = std::numeric_limits<std::int64_t>::min();

TEST(Saturating, holds_results_at_the_ends_of_the_range) {
    struct Case {
        std::int64_t a, b, sum, difference, product;
    };
    // For {-1, min} the difference is exactly max without clamping, while the product is max + 1
    // and clamps. In the row before last, 153'722'867'280'912'930 * 60 would still fit.
    const Case cases[] = {
        {2, 3, 5, -1, 6},
        {-7, 60, 53, -67, -420},
        {max, 1, max, max - 1, max},
        {min, -1, min, min + 1, max},
        {min, 1, min + 1, min, min},
        {0, min, min, max, 0},
        {-1, min, min, max, max},
        {max, max, max, 0, max},
        {min, max, -1, min, min},
        {153'722'867'280'912'931, 60, 153'722'867'280'912'991, 153'722'867'280'912'871, max},
        {-153'722'867'280'912'931, 60, -153'722'867'280'912'871, -153'722'867'280'912'991, min},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << ", " << c.b);
        EXPECT_EQ(saturating_add(c.a, c.b), c.sum);
        EXPECT_EQ(saturating_sub(c.a, c.b), c.difference);
        EXPECT_EQ(saturating_mul(c.a, c.b), c.product);
    }
}

}  // namespace
}  // namespace merovan
