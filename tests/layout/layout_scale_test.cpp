/*
 * Checks how a window size becomes the layout scale and how that scale turns a margin into whole
 * points. compute_layout_scale takes the smaller of width / 1280 and height / 720 and holds it
 * between 0.5 and 1.45; scaled_margin multiplies factor by scale and rounds.
 */
#include "layout/layout_scale.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace merovan {
namespace {

constexpr float nan = std::numeric_limits<float>::quiet_NaN();
constexpr float inf = std::numeric_limits<float>::infinity();

TEST(LayoutScale, comes_from_the_smaller_ratio_clamped_to_the_board_range) {
    struct Case {
        float width, height, scale;
    };
    // 800 x 720 gives min(0.625, 1) = 0.625, and 639 x 2000 gives 0.499, raised to 0.5.
    const Case cases[] = {
        {1280, 720, 1.0F},    {640, 360, 0.5F},     {3840, 2160, 1.45F}, {2560, 360, 0.5F},  // the smaller ratio wins
        {0, 0, 0.5F},         {800, 720, 0.625F},   {2560, 720, 1.0F},   {1856, 1044, 1.45F},
        {1920, 1080, 1.45F},  {1000, 600, 0.78125F}, {639, 2000, 0.5F},  {2000, 359, 0.5F},
        {-100, 720, 0.5F},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        EXPECT_EQ(compute_layout_scale(c.width, c.height), c.scale);
    }
}

TEST(LayoutScale, is_computed_in_single_precision) {
    // 768 / 1280 is 0.600000024 as a float: the value the row-share bands are compared with.
    EXPECT_EQ(compute_layout_scale(768, 432), 0.6F);
    EXPECT_EQ(compute_layout_scale(1279, 720), 1279.0F / 1280.0F);
    EXPECT_LT(compute_layout_scale(1279, 720), 1.0F);
}

// One NaN ratio leaves the other to decide, and two give the lower limit. Infinity counts as a
// large ratio: it loses to 1, and two of them are cut to 1.45.
TEST(LayoutScale, a_ratio_that_is_not_a_number_never_wins) {
    EXPECT_EQ(compute_layout_scale(nan, 720), 1.0F);
    EXPECT_EQ(compute_layout_scale(1280, nan), 1.0F);
    EXPECT_EQ(compute_layout_scale(nan, nan), 0.5F);
    EXPECT_EQ(compute_layout_scale(inf, 720), 1.0F);
    EXPECT_EQ(compute_layout_scale(inf, inf), 1.45F);
}

// 6 x 0.75 = 4.5 separates this rule from rounding half to even, which would give 4.
TEST(LayoutScale, scaled_margins_round_half_away_from_zero) {
    struct Case {
        float factor, scale, margin;
    };
    const Case cases[] = {
        {6, 0.75F, 5},    // 4.5
        {12, 0.75F, 9},   {12, 1.45F, 17},  // 17.4
        {6, 1.45F, 9},    // 8.7
        {11, 0.5F, 6},    // 5.5
        {9, 0.5F, 5},     // 4.5
        {8, 0.5F, 4},     {11, 1.45F, 16},  // 15.95
        {9, 1.45F, 13},   // 13.05
        {12, 1.2F, 14},   {9, 1.2F, 11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.factor) + " x " + std::to_string(c.scale));
        EXPECT_EQ(scaled_margin(c.factor, c.scale), c.margin);
    }
}

}  // namespace
}  // namespace merovan
