/*
 * Checks how the height of a window is divided among the rows of the board. rows_of serves the
 * worked example and the golden table: board_area insets the window, compute_layout_scale turns
 * the window size into s, and layout_board_rows returns the rows. The notice bar and the ticker
 * are 42 s and 26 s high, and the board height they leave is the shared height R. The upper rows
 * take fractions of R picked by s, while the learning row pays for the gaps and gets what remains.
 * Other tests pin the scale, the share bands and the choice of optional cards.
 */
#include "layout/board_rows_layout.hpp"

#include "render/font_ladder.hpp"
#include "support/rect_near.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <string>

namespace merovan {
namespace {

using testing::rect;

// The arguments of rect are corners, not sizes: 1280 x 720 gives (4, 4) to (1276, 716), an area of
// 1272 x 712 points.
Rect board_area(float width, float height) { return rect(4, 4, width - 4, height - 4); }

// The scale comes from the whole window, not from the inset area. At 1280 x 720 the window gives s
// = 1, whereas 1272 / 1280 would fall just below 1 and select the shares of the middle band.
BoardRows rows_of(float width, float height, bool optional_shown) {
    return layout_board_rows(board_area(width, height), compute_layout_scale(width, height), optional_shown);
}

// Rounding to two decimals hides float error far below a hundredth, so the text can be compared
// with the digits of the worked example. snprintf cuts a text that does not fit and still
// terminates it.
std::string two_places(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    return text;
}

// At s = 1 the shares with the optional row are 0.25, 0.36 and 0.16 of R, or 161, 231.84 and
// 103.04 points. Learning gets 712 - 161 - 231.84 - 103.04 - 68 - 25 = 123.12, where 25 is five
// gaps of 5 points.
TEST(BoardRows, the_worked_example_at_1280_by_720_comes_out_digit_for_digit) {
    const BoardRows shown = rows_of(1280, 720, true);
    // R = 712 - 42 - 26. The gaps are not taken out of it, so R is the same with and without the
    // optional row.
    EXPECT_EQ(shown.shared_height, 644.0F);
    EXPECT_EQ(two_places(shown.top.height()), "161.00");
    EXPECT_EQ(two_places(shown.middle.height()), "231.84");
    // ASSERT ends the test on an empty optional, because the next line dereferences it.
    ASSERT_TRUE(shown.optional.has_value());
    EXPECT_EQ(two_places(shown.optional->height()), "103.04");
    EXPECT_EQ(two_places(shown.learning.height()), "123.12");
    EXPECT_EQ(two_places(shown.notice_bar.height()), "42.00");
    EXPECT_EQ(two_places(shown.ticker.height()), "26.00");

    // Without the optional row there are four gaps and the shares grow to 0.27 and 0.43, so
    // learning gets 712 - 173.88 - 276.92 - 68 - 20 = 173.20.
    const BoardRows hidden = rows_of(1280, 720, false);
    EXPECT_EQ(hidden.shared_height, 644.0F);
    EXPECT_EQ(two_places(hidden.top.height()), "173.88");
    EXPECT_EQ(two_places(hidden.middle.height()), "276.92");
    EXPECT_FALSE(hidden.optional.has_value());
    EXPECT_EQ(two_places(hidden.learning.height()), "173.20");
}

// Rows placed top to bottom with 5-point gaps; the values are the design's formulas worked by hand.
struct RowsCase {
    const char* name;
    float width, height;
    bool optional_shown;
    // Expected R, for example 1072 - 60.9 - 37.7 = 973.4 at 1920 x 1080.
    float shared;
    // In the hidden cases optional stays {} and the loop does not compare it.
    Rect top, middle, optional, learning, notice_bar, ticker;
};

// Each size appears with and without the optional row, and together the sizes reach all three
// share bands. 1279 x 720 lies one point of width below the last band: its hidden middle row is
// 0.40 x 644.053 = 257.62 points high, against 276.92 at 1280 x 720.
TEST(BoardRows, golden_rows_at_every_window_size) {
    const RowsCase cases[] = {
        {"1280x720 hidden",
         1280,
         720,
         false,
         644,
         rect(4, 4, 1276, 177.88F),
         rect(4, 182.88F, 1276, 459.8F),
         {},
         rect(4, 464.8F, 1276, 638),
         rect(4, 643, 1276, 685),
         rect(4, 690, 1276, 716)},
        {"1280x720 shown", 1280, 720, true, 644, rect(4, 4, 1276, 165), rect(4, 170, 1276, 401.84F),
         rect(4, 406.84F, 1276, 509.88F), rect(4, 514.88F, 1276, 638), rect(4, 643, 1276, 685),
         rect(4, 690, 1276, 716)},
        // s = 1.45: the notice bar is 60.9 points high and the ticker 37.7.
        {"1920x1080 hidden",
         1920,
         1080,
         false,
         973.4F,
         rect(4, 4, 1916, 266.818F),
         rect(4, 271.818F, 1916, 690.38F),
         {},
         rect(4, 695.38F, 1916, 967.4F),
         rect(4, 972.4F, 1916, 1033.3F),
         rect(4, 1038.3F, 1916, 1076)},
        {"1920x1080 shown", 1920, 1080, true, 973.4F, rect(4, 4, 1916, 247.35F), rect(4, 252.35F, 1916, 602.774F),
         rect(4, 607.774F, 1916, 763.518F), rect(4, 768.518F, 1916, 967.4F), rect(4, 972.4F, 1916, 1033.3F),
         rect(4, 1038.3F, 1916, 1076)},
        // s = 0.78125, the middle band.
        {"1000x600 hidden",
         1000,
         600,
         false,
         538.875F,
         rect(4, 4, 996, 149.49625F),
         rect(4, 154.49625F, 996, 370.04625F),
         {},
         rect(4, 375.04625F, 996, 532.875F),
         rect(4, 537.875F, 996, 570.6875F),
         rect(4, 575.6875F, 996, 596)},
        {"1000x600 shown", 1000, 600, true, 538.875F, rect(4, 4, 996, 138.71875F), rect(4, 143.71875F, 996, 326.93625F),
         rect(4, 331.93625F, 996, 418.15625F), rect(4, 423.15625F, 996, 532.875F), rect(4, 537.875F, 996, 570.6875F),
         rect(4, 575.6875F, 996, 596)},
        // s = 0.6 exactly in single precision: the first band.
        {"768x432 hidden",
         768,
         432,
         false,
         383.2F,
         rect(4, 4, 764, 107.464F),
         rect(4, 112.464F, 764, 258.08F),
         {},
         rect(4, 263.08F, 764, 377.2F),
         rect(4, 382.2F, 764, 407.4F),
         rect(4, 412.4F, 764, 428)},
        {"768x432 shown", 768, 432, true, 383.2F, rect(4, 4, 764, 99.8F), rect(4, 104.8F, 764, 238.92F),
         rect(4, 243.92F, 764, 301.4F), rect(4, 306.4F, 764, 377.2F), rect(4, 382.2F, 764, 407.4F),
         rect(4, 412.4F, 764, 428)},
        // s = 0.99921875, the middle band.
        {"1279x720 hidden",
         1279,
         720,
         false,
         644.053125F,
         rect(4, 4, 1275, 177.89434375F),
         rect(4, 182.89434375F, 1275, 440.51559375F),
         {},
         rect(4, 445.51559375F, 1275, 638.053125F),
         rect(4, 643.053125F, 1275, 685.0203125F),
         rect(4, 690.0203125F, 1275, 716)},
        {"1279x720 shown", 1279, 720, true, 644.053125F, rect(4, 4, 1275, 165.01328125F),
         rect(4, 170.01328125F, 1275, 388.99134375F), rect(4, 393.99134375F, 1275, 497.03984375F),
         rect(4, 502.03984375F, 1275, 638.053125F), rect(4, 643.053125F, 1275, 685.0203125F),
         rect(4, 690.0203125F, 1275, 716)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const BoardRows rows = rows_of(c.width, c.height, c.optional_shown);
        EXPECT_NEAR(rows.shared_height, c.shared, 1e-3);
        EXPECT_RECT_NEAR(rows.top, c.top);
        EXPECT_RECT_NEAR(rows.middle, c.middle);
        EXPECT_EQ(rows.optional.has_value(), c.optional_shown);
        // The check above does not stop the test on a mismatch, so this guard keeps an empty
        // optional from being dereferenced.
        if (rows.optional) {
            EXPECT_RECT_NEAR(*rows.optional, c.optional);
        }
        EXPECT_RECT_NEAR(rows.learning, c.learning);
        EXPECT_RECT_NEAR(rows.notice_bar, c.notice_bar);
        EXPECT_RECT_NEAR(rows.ticker, c.ticker);
    }
}

TEST(BoardRows, the_window_scale_is_computed_in_single_precision_and_a_nan_ratio_never_wins) {
    // 768 / 1280 is 0.600000024 as a float: the value the first band is compared with.
    EXPECT_EQ(compute_layout_scale(768, 432), 0.6F);
    EXPECT_EQ(compute_layout_scale(1279, 720), 1279.0F / 1280.0F);
    EXPECT_LT(compute_layout_scale(1279, 720), 1.0F);
    // min(1000 / 1280, 600 / 720) = min(0.78125, 0.8333). 0.78125 is 25/32, which binary holds
    // exactly.
    EXPECT_EQ(compute_layout_scale(1000, 600), 0.78125F);
    // 1920 / 1280 = 1.5 is cut to the upper limit, while 1856 x 1044 reaches 1.45 by its own
    // ratios.
    EXPECT_EQ(compute_layout_scale(1920, 1080), 1.45F);
    EXPECT_EQ(compute_layout_scale(1856, 1044), 1.45F);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The other side decides: 1280 / 1280 = 1 here, and 720 / 720 = 1 beside an infinite width.
    EXPECT_EQ(compute_layout_scale(1280, nan), 1.0F);
    EXPECT_EQ(compute_layout_scale(inf, 720), 1.0F);
    // A negative width gives a negative ratio, which is raised to the lower limit.
    EXPECT_EQ(compute_layout_scale(-100, 720), 0.5F);
}

// The bands are s up to and including 0.6, s between 0.6 and 1, and s from 1 upwards. The limit
// 0.6 has to be a float: 768.0F / 1280.0F is slightly above the double 0.6 and would slip into the
// middle band.
TEST(BoardRows, the_shares_follow_the_scale_bands_compared_in_single_precision) {
    struct Case {
        float scale;
        // Shares of R in the order top, middle, optional. Learning has no share because it takes
        // the rest.
        RowShares shown, hidden;
    };
    // 0.6000001F is the next float above 0.6F, so these neighbours pin the edge of the first band.
    const Case cases[] = {
        {0.5F, {0.25F, 0.35F, 0.15F}, {0.27F, 0.38F, 0}},
        {768.0F / 1280.0F, {0.25F, 0.35F, 0.15F}, {0.27F, 0.38F, 0}},  // 0.600000024 is "0.6"
        {0.6000001F, {0.25F, 0.34F, 0.16F}, {0.27F, 0.40F, 0}},
        {1279.0F / 1280.0F, {0.25F, 0.34F, 0.16F}, {0.27F, 0.40F, 0}},
        {1.0F, {0.25F, 0.36F, 0.16F}, {0.27F, 0.43F, 0}},
        {1.45F, {0.25F, 0.36F, 0.16F}, {0.27F, 0.43F, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale);
        EXPECT_EQ(compute_row_shares(c.scale, true), c.shown);
        EXPECT_EQ(compute_row_shares(c.scale, false), c.hidden);
    }
}

TEST(BoardRows, a_board_area_too_low_for_the_bars_keeps_R_at_1_and_the_learning_row_at_0) {
    // 100 points high at s = 1: R = max(92 - 68, 1) = 24; with the optional row hidden the rows need
    // 0.27 R + 0.43 R + 68 + 20 points of gaps = 104.8 > 92, so nothing is left for learning.
    const BoardRows low = layout_board_rows(rect(4, 4, 1276, 96), 1.0F, false);
    EXPECT_NEAR(low.shared_height, 24, 1e-4);
    EXPECT_EQ(low.learning.height(), 0.0F);
    // The ticker ends at 4 + 104.8 = 108.8.
    EXPECT_GT(low.ticker.max.y, 96.0F);  // the rows reach past the board area

    // 36 points of height less 68 for the bars is negative, so the floor of 1 applies.
    const BoardRows tiny = layout_board_rows(rect(4, 4, 1276, 40), 1.0F, true);
    EXPECT_EQ(tiny.shared_height, 1.0F);
    EXPECT_EQ(tiny.learning.height(), 0.0F);
}

// The laws card needs its switch and a text that is not blank. The daily thought needs its switch
// alone, since compute_optional_row is not given its text. The row is shown when at least one card
// is left.
TEST(BoardRows, the_optional_row_follows_the_switches_and_the_laws_text) {
    struct Case {
        const char* name;
        bool daily_thought, laws;
        const char* laws_text;
        OptionalRowCards cards;
        bool shown;
    };
    const Case cases[] = {
        {"daily thought on, its text blank or not", true, false, "", {true, false}, true},
        {"laws on with a text", false, true, "Shabbos candles", {false, true}, true},
        {"laws on, text only spaces and line breaks", false, true, "  \n\t \u00a0\r\n", {false, false}, false},
        {"both on, laws text blank", true, true, " ", {true, false}, true},
        {"both on with a text", true, true, "x", {true, true}, true},
        {"both off", false, false, "text", {false, false}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const OptionalRowCards cards = compute_optional_row(c.daily_thought, c.laws, c.laws_text);
        EXPECT_EQ(cards, c.cards);
        EXPECT_EQ(cards.shown(), c.shown);
    }
}

}  // namespace
}  // namespace merovan
