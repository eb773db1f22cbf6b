/*
 * Checks how the window size becomes a layout scale and how that scale becomes a ladder of baked
 * font sizes, listed from largest to smallest. ladder_index then maps a requested size to a rung.
 */
#include "render/font_ladder.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace merovan {
namespace {

TEST(LayoutScale, the_window_gives_the_scale_within_its_bounds) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The smaller of width / 1280 and height / 720 counts, held within 0.5 and 1.45: 2560 x 360
    // gives 2 and 0.5, hence 0.5. A NaN side is ignored, and two of them give the lower bound.
    const struct {
        float width, height, scale;
    } cases[] = {
        {1280, 720, 1.0F}, {640, 360, 0.5F}, {3840, 2160, 1.45F}, {2560, 360, 0.5F},
        {0, 0, 0.5F},      {768, 432, 0.6F}, {nan, 1440, 1.45F},  {nan, nan, 0.5F},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        EXPECT_FLOAT_EQ(compute_layout_scale(c.width, c.height), c.scale);
    }
}

TEST(FontLadder, every_board_size_is_drawn_from_a_baked_size_at_most_four_percent_larger) {
    for (float scale : {0.5F, 0.6F, 1.0F, 1.45F}) {
        SCOPED_TRACE(scale);
        const auto ladder = compute_font_ladder(scale, FontFamily::proportional);
        for (std::size_t i = 1; i < ladder.size(); ++i) EXPECT_GT(ladder[i - 1], ladder[i] * 1.04F);
        // At scale 0.6 the top is 38.4, rounded up to 39. The small subtraction keeps a float
        // error just above a whole number from adding a size.
        EXPECT_FLOAT_EQ(ladder.front(), std::max(std::ceil(64.0F * scale - 0.001F), 28.0F));
        for (float size : ladder) EXPECT_EQ(size, std::floor(size));
        for (float asked : {64.0F * scale, 46.0F * scale, 16.5F * scale, 13.0F * scale, 28.0F, 11.0F, 6.0F}) {
            const float baked = ladder[ladder_index(ladder, asked)];
            EXPECT_GE(baked, asked);
            // The margin applies after rounding up: 9.9 becomes 10, and the limit of 10.4 leaves
            // only 10.
            EXPECT_LE(baked, std::ceil(asked) * 1.04F);
        }
    }
}

TEST(FontLadder, bold_and_monospace_stop_at_their_largest_text) {
    for (float scale : {0.5F, 1.0F, 1.45F}) {
        SCOPED_TRACE(scale);
        const auto bold = compute_font_ladder(scale, FontFamily::bold);
        const auto mono = compute_font_ladder(scale, FontFamily::monospace);
        EXPECT_GE(bold[ladder_index(bold, 20.0F * scale)], 20.0F * scale);
        // At scale 1 the largest bold size must be at least 20 and below 22.
        EXPECT_LT(bold.front(), 20.0F * scale * 1.1F);
        EXPECT_GE(mono[ladder_index(mono, 16.5F * scale)], 16.5F * scale);
        EXPECT_LT(mono.front(), 16.5F * scale * 1.1F);
        EXPECT_EQ(mono.back(), 6.0F);
    }
}

TEST(FontLadder, requests_take_the_smallest_size_that_is_not_smaller) {
    const float ladder[] = {40.0F, 20.0F, 10.0F};
    EXPECT_EQ(ladder_index(ladder, 20.0F), 1u);
    EXPECT_EQ(ladder_index(ladder, 20.5F), 0u);
    EXPECT_EQ(ladder_index(ladder, 3.0F), 2u);
    EXPECT_EQ(ladder_index(ladder, 80.0F), 0u);  // above every size: the largest, the only upscale
}

}  // namespace
}  // namespace merovan
