/*
 * Checks how split_strip cuts a rectangle into cells along one axis. Exact and relative sizes are
 * taken off first, then the gaps, 8 points in a horizontal strip and 5 in a vertical one, and
 * remainder cells divide what is left. Cells follow each other from the start of the strip and
 * keep its full extent across the axis.
 */
#include "layout/board_strip.hpp"

#include "support/rect_near.hpp"

#include <gtest/gtest.h>

#include <array>

namespace merovan {
namespace {

using testing::rect;

// The fractions apply to 1000, not to 1000 less the gaps: 1000 - 300 - 230 - 2 x 8 = 454.
TEST(BoardStrip, relative_cells_are_fractions_of_the_whole_width_and_the_gaps_come_off_the_remainder) {
    // A bar-look top row 1000 points wide: 300, 454 and 230 points.
    const auto top =
        split_strip(rect(0, 0, 1000, 200), StripAxis::horizontal,
                    std::array{StripSize::relative(0.30F), StripSize::remainder(), StripSize::relative(0.23F)});
    EXPECT_RECT_NEAR(top[0], rect(0, 0, 300, 200));
    EXPECT_RECT_NEAR(top[1], rect(308, 0, 762, 200));
    EXPECT_RECT_NEAR(top[2], rect(770, 0, 1000, 200));

    // A middle row of the same width: 250, 484 and 250.
    const auto middle =
        split_strip(rect(0, 0, 1000, 200), StripAxis::horizontal,
                    std::array{StripSize::relative(0.25F), StripSize::remainder(), StripSize::relative(0.25F)});
    EXPECT_RECT_NEAR(middle[0], rect(0, 0, 250, 200));
    EXPECT_RECT_NEAR(middle[1], rect(258, 0, 742, 200));
    EXPECT_RECT_NEAR(middle[2], rect(750, 0, 1000, 200));
}

TEST(BoardStrip, a_vertical_strip_places_its_cells_five_points_apart) {
    const auto cells = split_strip(rect(10, 20, 110, 220), StripAxis::vertical,
                                   std::array{StripSize::exact(30), StripSize::remainder(), StripSize::exact(40)});
    EXPECT_RECT_NEAR(cells[0], rect(10, 20, 110, 50));
    EXPECT_RECT_NEAR(cells[1], rect(10, 55, 110, 175));  // 200 - 30 - 40 - 2 x 5
    EXPECT_RECT_NEAR(cells[2], rect(10, 180, 110, 220));
}

// (216 - 100 - 2 x 8) / 2 = 50 points for each remainder cell.
TEST(BoardStrip, remainder_cells_share_what_is_left_equally) {
    const auto cells = split_strip(rect(0, 0, 216, 10), StripAxis::horizontal,
                                   std::array{StripSize::remainder(), StripSize::exact(100), StripSize::remainder()});
    EXPECT_RECT_NEAR(cells[0], rect(0, 0, 50, 10));
    EXPECT_RECT_NEAR(cells[1], rect(58, 0, 158, 10));
    EXPECT_RECT_NEAR(cells[2], rect(166, 0, 216, 10));
}

// 100 - 70 - 70 - 16 = -56, so the remainder becomes 0. The empty cell keeps a gap on both sides,
// which starts the last cell at 70 + 8 + 0 + 8 = 86 and ends it 56 points past the strip.
TEST(BoardStrip, the_remainder_is_never_below_zero_and_oversized_cells_reach_past_the_strip) {
    const auto cells =
        split_strip(rect(0, 0, 100, 10), StripAxis::horizontal,
                    std::array{StripSize::relative(0.7F), StripSize::remainder(), StripSize::relative(0.7F)});
    EXPECT_RECT_NEAR(cells[0], rect(0, 0, 70, 10));
    EXPECT_RECT_NEAR(cells[1], rect(78, 0, 78, 10));
    EXPECT_RECT_NEAR(cells[2], rect(86, 0, 156, 10));
}

// Gaps lie between cells, so a lone remainder covers the whole strip.
TEST(BoardStrip, a_strip_of_one_cell_has_no_gap) {
    const auto cells = split_strip(rect(5, 5, 95, 45), StripAxis::horizontal, std::array{StripSize::remainder()});
    EXPECT_RECT_NEAR(cells[0], rect(5, 5, 95, 45));
}

}  // namespace
}  // namespace merovan
