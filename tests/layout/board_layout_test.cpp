// Whole boards at the window sizes the design names, worked by hand from its formulas: the board
// area is the window less 4 points, the rows are those of board_rows_layout_test.cpp, each row is
// cut by its fractions of the whole row width with 8-point gaps off the rest, and every titled
// panel is its cell less 3 (outer margin) and the stroke, a title card and a body card 5 points
// below it.

#include "layout/board_layout.hpp"

#include "support/rect_near.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace merovan {
namespace {

using testing::rect;

// One row of a comparison table: the label to print on failure, the rectangle the layout computed
// and the one worked out by hand.
struct Expected {
    const char* name;
    Rect actual;
    Rect expected;
};

void check(const std::vector<Expected>& table) {
    for (const auto& row : table) {
        // The trace adds the row's name to a failure, which would otherwise point at the same line
        // of this loop for every row of every table.
        SCOPED_TRACE(row.name);
        EXPECT_RECT_NEAR(row.actual, row.expected);
    }
}

// Without the last argument neither optional card is asked for, and the layout then has no
// optional row.
BoardLayout board(float width, float height, BoardDesign look, OptionalRowCards optional = {}) {
    return compute_board_layout({{width, height}, look, optional});
}

// At this size the scale is 1, so the margins and title heights appear here as unscaled numbers
// that the tests at other sizes multiply.
TEST(BoardLayout, bar_look_at_1280_by_720_without_the_optional_row) {
    const BoardLayout b = board(1280, 720, BoardDesign::bar);
    EXPECT_EQ(b.scale, 1.0F);
    // ASSERT and not EXPECT, because the rest of the table holds only for a board without that
    // row.
    ASSERT_FALSE(b.optional.has_value());
    // std::get throws when the variant holds the other look, so these two lines also check that
    // the bar look was built.
    const auto& top = std::get<TopRowBarLook>(b.top);
    const auto& times = std::get<TimesAreaBarLook>(b.middle.times);
    // The outer cards take their fractions and the middle one the rest. In the top row 0.30 x 1272
    // = 381.6 ends the first card at 385.6, 0.23 x 1272 = 292.56 starts the last at 983.44, and
    // the emblem fills the space between, less 8 on each side. Inside the times area, Zmanim takes
    // 0.54 of 620 = 334.8, and Tefillos takes 0.6 of the height 276.92 = 166.152, with Classes 5
    // points below it. In a panel the title starts 3 + 2 points inside the cell and is 34 high.
    check({
        {"board area", b.board_area, rect(4, 4, 1276, 716)},
        {"top card", top.top_card.cell, rect(4, 4, 385.6F, 177.88F)},                        // 0.30 of 1272
        {"emblem", top.emblem, rect(393.6F, 4, 975.44F, 177.88F)},                           // the rest: 581.84
        {"Hayom Yom (Hebrew)", top.hayom_yom_hebrew.cell, rect(983.44F, 4, 1276, 177.88F)},  // 0.23
        {"top card frame", top.top_card.frame.frame, rect(7, 7, 382.6F, 174.88F)},
        {"top card title", top.top_card.title, rect(9, 9, 380.6F, 43)},
        {"top card body", top.top_card.body, rect(9, 48, 380.6F, 172.88F)},
        {"top card body content", top.top_card.body_content, rect(20, 56, 369.6F, 164.88F)},
        {"Jewish History", b.middle.jewish_history.cell, rect(4, 182.88F, 322, 459.8F)},
        {"times area", b.middle.times_cell, rect(330, 182.88F, 950, 459.8F)},
        {"Hayom Yom (English)", b.middle.hayom_yom_english.cell, rect(958, 182.88F, 1276, 459.8F)},
        {"Zmanim", times.zmanim.cell, rect(330, 182.88F, 664.8F, 459.8F)},
        {"Tefillos", times.tefillos.cell, rect(672.8F, 182.88F, 950, 349.032F)},
        {"Classes", times.classes.cell, rect(672.8F, 354.032F, 950, 459.8F)},
        {"Tehillim", b.learning.tehillim.cell, rect(4, 464.8F, 258.4F, 638)},
        {"Daily Study", b.learning.daily_study.cell, rect(266.4F, 464.8F, 962.72F, 638)},
        {"Yahrzeits", b.learning.yahrzeits.cell, rect(970.72F, 464.8F, 1276, 638)},
        {"Tehillim frame", b.learning.tehillim.frame.frame, rect(7, 467.8F, 255.4F, 635)},
        {"Tehillim title", b.learning.tehillim.title, rect(9, 469.8F, 253.4F, 503.8F)},
        {"Tehillim body", b.learning.tehillim.body, rect(9, 508.8F, 253.4F, 633)},
        {"Tehillim body content", b.learning.tehillim.body_content, rect(20, 516.8F, 242.4F, 625)},
        {"notice bar frame", b.notice_bar.frame.frame, rect(7, 645, 1273, 683)},
        {"notice bar content", b.notice_bar.frame.content, rect(20.25F, 652.25F, 1259.75F, 675.75F)},
        {"ticker", b.rows.ticker, rect(4, 690, 1276, 716)},
    });
    // The bar look has square corners on both strips; the accent test expects 8 and 6 at the same
    // scale.
    EXPECT_EQ(b.notice_bar.radius, 0.0F);
    EXPECT_EQ(b.ticker_radius, 0.0F);
}

// The accent look draws the top row as one bar, so its segments are cut from the bar's inner width
// of 1272 - 6 = 1266 and not from the row's.
TEST(BoardLayout, accent_look_at_1280_by_720_without_the_optional_row) {
    const BoardLayout b = board(1280, 720, BoardDesign::accent);
    const auto& top = std::get<TopRowAccentLook>(b.top);
    // The date segment is 0.24 x 1266 = 303.84 wide and ends at 310.84; the Hayom Yom segment is
    // 0.27 x 1266 = 341.82 wide and starts at 931.18. Segment content lies 18 points in from the
    // sides and 14 from top and bottom. The Hayom Yom panel is then laid out inside that content:
    // 3 points of margin, a stroke of 1.25 and a title 38 high.
    check({
        {"top bar", top.bar.frame, rect(7, 7, 1273, 174.88F)},
        {"top bar content", top.bar.content, rect(7, 7, 1273, 174.88F)},  // at least the row less 6 each way
        {"date segment", top.date.cell, rect(7, 7, 310.84F, 174.88F)},    // 0.24 of 1266
        {"time segment", top.time.cell, rect(318.84F, 7, 923.18F, 174.88F)},
        {"Hayom Yom segment", top.hayom_yom_hebrew.cell, rect(931.18F, 7, 1273, 174.88F)},  // 0.27
        {"date content", top.date.content, rect(25, 21, 292.84F, 160.88F)},
        {"Hayom Yom content", top.hayom_yom_hebrew.content, rect(949.18F, 21, 1255, 160.88F)},
        {"Hayom Yom panel frame", top.hayom_yom_hebrew_panel.frame.frame, rect(952.18F, 24, 1252, 157.88F)},
        {"Hayom Yom panel title", top.hayom_yom_hebrew_panel.title, rect(953.43F, 25.25F, 1250.75F, 63.25F)},
        {"Hayom Yom panel body content", top.hayom_yom_hebrew_panel.body_content,
         rect(965.43F, 77.25F, 1238.75F, 147.63F)},
        {"Jewish History frame", b.middle.jewish_history.frame.frame, rect(7, 185.88F, 319, 456.8F)},
        {"Jewish History title", b.middle.jewish_history.title, rect(8.25F, 187.13F, 317.75F, 225.13F)},
        {"Jewish History body", b.middle.jewish_history.body, rect(8.25F, 230.13F, 317.75F, 455.55F)},
        {"Jewish History body content", b.middle.jewish_history.body_content, rect(20.25F, 239.13F, 305.75F, 446.55F)},
    });
    // A separator stands 1 point inside the right edge of its segment, 310.84 - 1 = 309.84, and
    // runs from 7 + 18 = 25 to 174.88 - 18 = 156.88. The last segment has no neighbour on its
    // right and so no line.
    ASSERT_TRUE(top.date.separator.has_value());
    EXPECT_EQ(*top.date.separator, (LineSegment{{309.84F, 25}, {309.84F, 156.88F}}));
    ASSERT_TRUE(top.time.separator.has_value());
    // Near and not equal, since 923.18 - 1 comes out of float arithmetic and need not match the
    // literal bit for bit.
    EXPECT_NEAR(top.time.separator->from.x, 922.18F, 1e-3);
    EXPECT_FALSE(top.hayom_yom_hebrew.separator.has_value());
    // The top row and the times area are separate variants, so the look has to be checked in both.
    EXPECT_TRUE(std::holds_alternative<TimesAreaAccentLook>(b.middle.times));
    EXPECT_EQ(b.notice_bar.radius, 8.0F);
    EXPECT_EQ(b.ticker_radius, 6.0F);
}

TEST(BoardLayout, two_optional_cards_split_half_and_rest_so_the_right_frame_stays_in_the_row) {
    // 1920 x 1080, s = 1.45, bar look. Two halves of 956 and the 8-point gap would end at 1924,
    // past the row's right edge at 1916, and the clip would cut off the right card's frame.
    const BoardLayout b = board(1920, 1080, BoardDesign::bar, {true, true});
    // These three checks must stop the test on failure, because the lines below dereference the
    // optionals and doing so on an empty one is undefined.
    ASSERT_TRUE(b.optional.has_value());
    ASSERT_TRUE(b.optional->daily_thought.has_value());
    ASSERT_TRUE(b.optional->laws_and_customs.has_value());
    const auto& top = std::get<TopRowBarLook>(b.top);
    const auto& laws = *b.optional->laws_and_customs;
    // The first card takes half of 1912 and ends at 4 + 956 = 960; the second starts at 968 and
    // takes what is left, 948, not another 956. The title height scales to 34 x 1.45 = 49.3. Body
    // margins are scaled and then rounded: 11 x 1.45 = 15.95 gives 16 and 8 x 1.45 = 11.6 gives
    // 12.
    check({
        {"Daily Thought", b.optional->daily_thought->cell, rect(4, 607.774F, 960, 763.518F)},
        {"Laws and Customs", laws.cell, rect(968, 607.774F, 1916, 763.518F)},
        {"Laws and Customs frame", laws.frame.frame, rect(971, 610.774F, 1913, 760.518F)},
        {"Laws and Customs title", laws.title, rect(973, 612.774F, 1911, 662.074F)},  // 49.3
        {"Laws and Customs body", laws.body, rect(973, 667.074F, 1911, 758.518F)},
        {"Laws and Customs body content", laws.body_content, rect(989, 679.074F, 1895, 746.518F)},  // 16, 12
        {"top card", top.top_card.cell, rect(4, 4, 577.6F, 247.35F)},
        {"emblem", top.emblem, rect(585.6F, 4, 1468.24F, 247.35F)},
        {"Hayom Yom (Hebrew)", top.hayom_yom_hebrew.cell, rect(1476.24F, 4, 1916, 247.35F)},
        {"Jewish History", b.middle.jewish_history.cell, rect(4, 252.35F, 482, 602.774F)},
        {"times area", b.middle.times_cell, rect(490, 252.35F, 1430, 602.774F)},
        {"Hayom Yom (English)", b.middle.hayom_yom_english.cell, rect(1438, 252.35F, 1916, 602.774F)},
        {"Tehillim", b.learning.tehillim.cell, rect(4, 768.518F, 386.4F, 967.4F)},
        {"Daily Study", b.learning.daily_study.cell, rect(394.4F, 768.518F, 1449.12F, 967.4F)},
        {"Yahrzeits", b.learning.yahrzeits.cell, rect(1457.12F, 768.518F, 1916, 967.4F)},
        {"notice bar", b.rows.notice_bar, rect(4, 972.4F, 1916, 1033.3F)},
        {"ticker", b.rows.ticker, rect(4, 1038.3F, 1916, 1076)},
    });
}

// The loop expects the same rectangles for either card alone, so a single card's place must not
// depend on which one it is.
TEST(BoardLayout, one_optional_card_spans_the_row_in_the_accent_look_at_1000_by_600) {
    // s = 0.78125: accent header 29.6875 high, body margins round(9.375) = 9 and round(7.03125) = 7.
    for (const OptionalRowCards cards : {OptionalRowCards{true, false}, OptionalRowCards{false, true}}) {
        const BoardLayout b = board(1000, 600, BoardDesign::accent, cards);
        ASSERT_TRUE(b.optional.has_value());
        // Picks the card that was asked for and the one that was not, so that the second can be
        // checked to be absent and not merely empty in size.
        const auto& card = cards.daily_thought ? b.optional->daily_thought : b.optional->laws_and_customs;
        const auto& other = cards.daily_thought ? b.optional->laws_and_customs : b.optional->daily_thought;
        ASSERT_TRUE(card.has_value());
        EXPECT_FALSE(other.has_value());
        // The card runs from 4 to 996, the full 992 points of the row, with no gap taken off.
        // Margin, stroke and the 5 points under the title are not scaled: the body starts at
        // 365.87375 + 5 = 370.87375.
        check({
            {"card", card->cell, rect(4, 331.93625F, 996, 418.15625F)},
            {"frame", card->frame.frame, rect(7, 334.93625F, 993, 415.15625F)},
            {"title", card->title, rect(8.25F, 336.18625F, 991.75F, 365.87375F)},
            {"body", card->body, rect(8.25F, 370.87375F, 991.75F, 413.90625F)},
            {"body content", card->body_content, rect(17.25F, 377.87375F, 982.75F, 406.90625F)},
        });
    }
    const BoardLayout b = board(1000, 600, BoardDesign::accent, {true, false});
    const auto& times = std::get<TimesAreaAccentLook>(b.middle.times);
    // In this look the times area is a single frame with a header, and the cards share the content
    // below it. Their split differs from the bar look: Zmanim takes 0.57 of 442 = 251.94, and
    // Tefillos takes 0.67 of the height 124.78 = 83.6026, which ends it at 270.75885. Classes gets
    // the rest after a gap of 5.
    check({
        {"times area", b.middle.times_cell, rect(260, 143.71875F, 740, 326.93625F)},
        {"times frame", times.frame.frame, rect(263, 146.71875F, 737, 323.93625F)},
        {"times content", times.frame.content, rect(279, 158.71875F, 721, 311.93625F)},
        {"schedule header", times.header, rect(279, 158.71875F, 721, 182.15625F)},  // 30 s = 23.4375
        {"Zmanim card", times.zmanim.cell, rect(279, 187.15625F, 530.94F, 311.93625F)},
        {"Tefillos card", times.tefillos.cell, rect(538.94F, 187.15625F, 721, 270.75885F)},
        {"Classes card", times.classes.cell, rect(538.94F, 275.75885F, 721, 311.93625F)},
        {"Tefillos frame", times.tefillos.frame.frame, rect(541.94F, 190.15625F, 718, 267.75885F)},
        {"Tefillos title", times.tefillos.title, rect(551.94F, 198.15625F, 708, 217.6875F)},  // 25 s
        {"Tefillos rows", times.tefillos.rows, rect(551.94F, 222.6875F, 708, 259.75885F)},
    });
}

// The scale is 768 / 1280 = 0.6, the smallest in these tests, where rounding the margins shows
// most: 11 x 0.6 = 6.6 gives 7 and 8 x 0.6 = 4.8 gives 5.
TEST(BoardLayout, bar_look_at_768_by_432_uses_the_first_band) {
    const BoardLayout b = board(768, 432, BoardDesign::bar);
    const auto& top = std::get<TopRowBarLook>(b.top);
    check({
        {"top card", top.top_card.cell, rect(4, 4, 232, 107.464F)},
        {"emblem", top.emblem, rect(240, 4, 581.2F, 107.464F)},
        {"Hayom Yom (Hebrew)", top.hayom_yom_hebrew.cell, rect(589.2F, 4, 764, 107.464F)},
        {"top card title", top.top_card.title, rect(9, 9, 227, 29.4F)},                       // 34 s = 20.4
        {"top card body content", top.top_card.body_content, rect(16, 39.4F, 220, 97.464F)},  // 7 and 5
        {"middle row", b.rows.middle, rect(4, 112.464F, 764, 258.08F)},
    });
}

// One point narrower than 1280, so the scale falls just under 1, to 1279 / 1280 = 0.99921875. The
// odd fractions in the heights come from it.
TEST(BoardLayout, accent_look_at_1279_by_720_with_both_cards) {
    const BoardLayout b = board(1279, 720, BoardDesign::accent, {true, true});
    const auto& top = std::get<TopRowAccentLook>(b.top);
    ASSERT_TRUE(b.optional.has_value());
    // The bar is 1271 - 6 = 1265 wide inside, which makes the Hayom Yom segment 0.27 x 1265 =
    // 341.55 wide, starting at 930.45. The optional row is halved from its own 1271 points: 635.5
    // for the first card and 627.5 for the second after the gap.
    check({
        {"top bar", top.bar.frame, rect(7, 7, 1272, 162.01328125F)},
        {"date segment", top.date.cell, rect(7, 7, 310.6F, 162.01328125F)},  // 0.24 of 1265
        {"time segment", top.time.cell, rect(318.6F, 7, 922.45F, 162.01328125F)},
        {"Hayom Yom segment", top.hayom_yom_hebrew.cell, rect(930.45F, 7, 1272, 162.01328125F)},
        {"Daily Thought", b.optional->daily_thought->cell, rect(4, 393.99134375F, 639.5F, 497.03984375F)},
        {"Laws and Customs", b.optional->laws_and_customs->cell, rect(647.5F, 393.99134375F, 1275, 497.03984375F)},
    });
    // 38 x 0.99921875 = 37.9703125: the title height keeps its fraction, unlike the body margins,
    // which are rounded to whole points.
    EXPECT_NEAR(b.optional->daily_thought->title.height(), 37.9703125F, 1e-4);
}

TEST(BoardLayout, the_top_bar_covers_its_row_and_a_tiny_row_gives_a_zero_content) {
    const BoardLayout b = board(1280, 720, BoardDesign::accent);
    const auto& top = std::get<TopRowAccentLook>(b.top);
    // With its outer margins the bar covers the whole row.
    EXPECT_FLOAT_EQ(top.bar.frame.width() + 6, b.rows.top.width());
    // The 6 is the outer margin of 3 on both sides: 167.88 + 6 = 173.88, the height of the top
    // row.
    EXPECT_FLOAT_EQ(top.bar.frame.height() + 6, b.rows.top.height());
    // 1000 x 200 of row gives 994 x 194 of content; 4 x 4 gives 0 x 0.
    const BoardLayout wide = board(1008, 2000, BoardDesign::accent);
    // A window 1008 wide leaves a row of 1000 once 4 points go on each side, and 1000 - 6 = 994.
    EXPECT_FLOAT_EQ(std::get<TopRowAccentLook>(wide.top).bar.content.width(), 994);
    // The margins alone take 6 points of a 4-point rectangle, which would leave -2; the size must
    // stop at 0, since a negative one would turn the rectangle inside out.
    const FrameRects tiny = layout_sized_frame(rect(0, 0, 4, 4), frames::top_bar);
    EXPECT_EQ(tiny.content.width(), 0.0F);
    EXPECT_EQ(tiny.content.height(), 0.0F);
}

TEST(BoardLayout, the_separator_stays_18_points_from_the_segment_top_and_bottom) {
    // Round numbers make the rule readable: x is 110 - 1 = 109, and the line runs from 20 + 18 =
    // 38 to 220 - 18 = 202.
    EXPECT_EQ(segment_separator(rect(10, 20, 110, 220)), (LineSegment{{109, 38}, {109, 202}}));
}

}  // namespace
}  // namespace merovan
