/*
 * Checks how the board's times cell is divided among Zmanim, Tefillos and Classes in the bar and
 * accent looks. layout_times_area returns a variant whose alternative follows the look. Without
 * row counts it cuts the right-hand column by a fixed fraction; with counts it can move that cut
 * so both lists get one row height. The tests feed the resulting rows areas to
 * fit_time_rows_to_height, which yields row height and font size, and compare both lists. Zmanim
 * and the outer edges of the column stay put when the cut moves.
 */
#include "layout/times_area_layout.hpp"

#include "layout/time_row_sizes.hpp"
#include "support/rect_near.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace merovan {
namespace {

using testing::rect;

// Zmanim gets 0.54 x 620 = 334.8 points. After a gap of 8 the column is 277.2 wide; 0.6 x 276.92 =
// 166.152 of its height goes to Tefillos, and Classes follow after a gap of 5.
TEST(TimesArea, the_bar_look_is_three_titled_panels_zmanim_left_tefillos_over_classes) {
    // The 1280 x 720 board's times cell with the optional row hidden: 620 x 276.92 points.
    const auto area =
        std::get<TimesAreaBarLook>(layout_times_area(rect(330, 182.88F, 950, 459.8F), BoardDesign::bar, 1.0F));
    EXPECT_RECT_NEAR(area.zmanim.cell, rect(330, 182.88F, 664.8F, 459.8F));      // 0.54 of 620
    EXPECT_RECT_NEAR(area.tefillos.cell, rect(672.8F, 182.88F, 950, 349.032F));  // 0.6 of 276.92
    EXPECT_RECT_NEAR(area.classes.cell, rect(672.8F, 354.032F, 950, 459.8F));    // the rest
    EXPECT_RECT_NEAR(area.zmanim.title, rect(335, 187.88F, 659.8F, 221.88F));
    // The rows begin 52 points below the top of the cell and end 13 above its bottom. These 65
    // points are the part of a panel that holds no rows, whatever its height.
    EXPECT_RECT_NEAR(area.zmanim.body_content, rect(346, 234.88F, 648.8F, 446.8F));
}

// The header and a gap of 5 leave 246.92 - 35 = 211.92 points of height for the cards. The
// fractions are 0.57 and 0.67 here, against 0.54 and 0.6 in the bar look, so the looks cannot
// share expected values.
TEST(TimesArea, the_accent_look_is_one_frame_with_the_header_line_over_three_cards) {
    const auto area =
        std::get<TimesAreaAccentLook>(layout_times_area(rect(330, 182.88F, 950, 459.8F), BoardDesign::accent, 1.0F));
    EXPECT_RECT_NEAR(area.frame.frame, rect(333, 185.88F, 947, 456.8F));
    EXPECT_RECT_NEAR(area.frame.content, rect(349, 197.88F, 931, 444.8F));         // 620 - 38 by 276.92 - 30
    EXPECT_RECT_NEAR(area.header, rect(349, 197.88F, 931, 227.88F));               // 30 s
    EXPECT_RECT_NEAR(area.zmanim.cell, rect(349, 232.88F, 680.74F, 444.8F));       // 0.57 of 582
    EXPECT_RECT_NEAR(area.tefillos.cell, rect(688.74F, 232.88F, 931, 374.8664F));  // 0.67 of 211.92
    EXPECT_RECT_NEAR(area.classes.cell, rect(688.74F, 379.8664F, 931, 444.8F));
    // A card: frame 3 in, content 13 and 11 in, a 25 s title row over the rows.
    EXPECT_RECT_NEAR(area.zmanim.frame.frame, rect(352, 235.88F, 677.74F, 441.8F));
    EXPECT_RECT_NEAR(area.zmanim.frame.content, rect(362, 243.88F, 667.74F, 433.8F));
    EXPECT_RECT_NEAR(area.zmanim.title, rect(362, 243.88F, 667.74F, 268.88F));
    // The title row and a gap of 5 leave 189.92 - 30 = 159.92 points for the rows.
    EXPECT_RECT_NEAR(area.zmanim.rows, rect(362, 273.88F, 667.74F, 433.8F));
}

// Both heights are a constant times s and are not rounded to whole points: 30 x 1.45 = 43.5 and 25
// x 1.45 = 36.25.
TEST(TimesArea, worked_sizes_of_the_header_line_and_the_title_row) {
    struct Case {
        float scale, header, title_row;
    };
    for (const Case& c : {Case{1.0F, 30, 25}, Case{1.45F, 43.5F, 36.25F}, Case{0.5F, 15, 12.5F}}) {
        SCOPED_TRACE(c.scale);
        const auto area =
            std::get<TimesAreaAccentLook>(layout_times_area(rect(0, 0, 600, 400), BoardDesign::accent, c.scale));
        EXPECT_FLOAT_EQ(area.header.height(), c.header);
        EXPECT_FLOAT_EQ(area.zmanim.title.height(), c.title_row);
        EXPECT_FLOAT_EQ(area.classes.title.height(), c.title_row);
    }
}

// At s = 1 the margins add up to 38 x 30 points around the accent frame's content and to 26 x 22
// in a card. 30 - 38 and 15 - 22 would be negative, so the content stops at 0. The card's frame
// lies 3 points in and still measures 14 x 9.
TEST(TimesArea, a_cell_smaller_than_the_margins_gives_empty_content_not_a_negative_one) {
    const auto area = std::get<TimesAreaAccentLook>(layout_times_area(rect(0, 0, 30, 20), BoardDesign::accent, 1.0F));
    EXPECT_EQ(area.frame.content.width(), 0.0F);
    EXPECT_EQ(area.frame.content.height(), 0.0F);
    const TimesCardLayout card = layout_times_card(rect(0, 0, 20, 15), 1.0F);
    EXPECT_EQ(card.frame.content.width(), 0.0F);
    EXPECT_EQ(card.frame.content.height(), 0.0F);
    EXPECT_RECT_NEAR(card.frame.frame, rect(3, 3, 17, 12));
}

// The rows areas of the Tefillos and Classes lists of a times area, in either look.
std::pair<Rect, Rect> column_rows(const TimesAreaLayout& area) {
    // get_if gives null for the accent look, which then goes on to std::get. Both branches return
    // Tefillos first and Classes second, the order the callers unpack.
    if (const auto* bar = std::get_if<TimesAreaBarLook>(&area))
        return {bar->tefillos.body_content, bar->classes.body_content};
    const auto& accent = std::get<TimesAreaAccentLook>(area);
    return {accent.tefillos.rows, accent.classes.rows};
}

TEST(TimesArea, lists_the_fixed_split_draws_at_different_sizes_share_the_column_by_their_rows) {
    // 7 tefillos and 4 classes in the 1280 x 720 board's times cell. The fixed split gives Tefillos
    // 10.33 and Classes 7.18 points (bar look), 9.12 and 1.88 (accent look).
    //   bar:    a panel outside its rows o = 10 + 34 + 5 + 16 = 65; column 276.92:
    //           B = (276.92 - 5 - 130 - 9) / 11 = 12.0836, Tefillos cell 65 + 7 B + 6 = 155.585
    //   accent: a card outside its rows o = 22 + 25 + 5 = 52; column 211.92:
    //           B = (211.92 - 5 - 104 - 9) / 11 = 8.53818, Tefillos cell 52 + 7 B + 6 = 117.767
    struct Case {
        BoardDesign look;
        Rect tefillos_cell;
        Rect classes_cell;
        // The B of the formulas above, expected for both lists.
        float row_height;
    };
    const Case cases[] = {
        {BoardDesign::bar, rect(672.8F, 182.88F, 950, 338.4653F), rect(672.8F, 343.4653F, 950, 459.8F), 12.08364F},
        {BoardDesign::accent, rect(688.74F, 232.88F, 931, 350.6473F), rect(688.74F, 355.6473F, 931, 444.8F), 8.538182F},
    };
    const Rect cell = rect(330, 182.88F, 950, 459.8F);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.look));
        const auto [fixed_tefillos, fixed_classes] = column_rows(layout_times_area(cell, c.look, 1.0F));
        // Premise of the test: the fixed split must give clearly different fonts, here 10.33
        // against 7.18 in the bar look. Lists that already have one size keep the fixed split, and
        // the expected cells would not apply.
        ASSERT_GT(fit_time_rows_to_height(fixed_tefillos.height(), 7, 1.0F).font_size,
                  fit_time_rows_to_height(fixed_classes.height(), 4, 1.0F).font_size + 3.0F);

        // The counts are given as tefillos, then classes. In the bar look Classes then need 65 + 4
        // x 12.0836 + 3 = 116.33 points, exactly what the 5-point gap leaves below Tefillos.
        const TimesAreaLayout area = layout_times_area(cell, c.look, 1.0F, {7, 4});
        if (const auto* bar = std::get_if<TimesAreaBarLook>(&area)) {
            EXPECT_RECT_NEAR(bar->tefillos.cell, c.tefillos_cell);
            EXPECT_RECT_NEAR(bar->classes.cell, c.classes_cell);
            // Row counts divide the column anew and nothing else, so Zmanim must equal the one
            // laid out without counts.
            EXPECT_EQ(bar->zmanim, std::get<TimesAreaBarLook>(layout_times_area(cell, c.look, 1.0F)).zmanim);
        } else {
            const auto& accent = std::get<TimesAreaAccentLook>(area);
            EXPECT_RECT_NEAR(accent.tefillos.cell, c.tefillos_cell);
            EXPECT_RECT_NEAR(accent.classes.cell, c.classes_cell);
            EXPECT_EQ(accent.zmanim, std::get<TimesAreaAccentLook>(layout_times_area(cell, c.look, 1.0F)).zmanim);
        }
        // Both lists get the same rows and so the same font; the title bands keep their heights.
        const auto [tefillos, classes] = column_rows(area);
        const TimeRowHeights tefillos_sizes = fit_time_rows_to_height(tefillos.height(), 7, 1.0F);
        const TimeRowHeights classes_sizes = fit_time_rows_to_height(classes.height(), 4, 1.0F);
        EXPECT_NEAR(tefillos_sizes.row_height, c.row_height, 1e-3F);
        EXPECT_NEAR(classes_sizes.row_height, c.row_height, 1e-3F);
        // Both fonts come to 0.76 x 12.0836 = 9.18 points in the bar look, between the two sizes
        // of the fixed split.
        EXPECT_NEAR(classes_sizes.font_size, tefillos_sizes.font_size, 1e-4F);
    }
}

// Tests the rule itself instead of fixed coordinates: equal row heights, equal fonts and a filled
// column, in both looks.
TEST(TimesArea, the_column_shared_by_rows_gives_both_lists_one_row_height_at_every_scale_and_count) {
    struct Case {
        float width, height, scale;
        std::size_t tefillos, classes;
    };
    // The counts include 12 against 1 and, with 3 against 9, a case where Classes need the larger
    // part of the column, so the cut has to move either way.
    const Case cases[] = {{620, 276.92F, 1.0F, 7, 4}, {930, 452, 1.45F, 7, 4}, {930, 452, 1.45F, 12, 1},
                          {400, 200, 0.5F, 3, 9},     {620, 260, 1.0F, 2, 2},  {900, 320, 1.45F, 9, 6}};
    for (const Case& c : cases) {
        for (const BoardDesign look : {BoardDesign::bar, BoardDesign::accent}) {
            SCOPED_TRACE(std::to_string(c.height) + " " + std::to_string(c.tefillos) + "/" + std::to_string(c.classes) +
                         " look " + std::to_string(static_cast<int>(look)));
            // The cell starts at (100, 50), so a position mistaken for a size would show.
            const Rect cell = rect(100, 50, 100 + c.width, 50 + c.height);
            const auto [tefillos, classes] =
                column_rows(layout_times_area(cell, look, c.scale, {c.tefillos, c.classes}));
            const auto [fixed_tefillos, fixed_classes] = column_rows(layout_times_area(cell, look, c.scale));
            // Same premise as above: with equal fonts the fixed split would stay and the row
            // heights need not agree.
            ASSERT_NE(fit_time_rows_to_height(fixed_tefillos.height(), c.tefillos, c.scale).font_size,
                      fit_time_rows_to_height(fixed_classes.height(), c.classes, c.scale).font_size);
            const TimeRowHeights t = fit_time_rows_to_height(tefillos.height(), c.tefillos, c.scale);
            const TimeRowHeights k = fit_time_rows_to_height(classes.height(), c.classes, c.scale);
            EXPECT_NEAR(t.row_height, k.row_height, 1e-3F);
            EXPECT_NEAR(t.font_size, k.font_size, 1e-3F);
            // The lists fill their column: from its top to its bottom with the 5-point gap between.
            EXPECT_NEAR(tefillos.min.y, fixed_tefillos.min.y, 1e-3F);
            EXPECT_NEAR(classes.max.y, fixed_classes.max.y, 1e-3F);
            // Moving the cut hands height from one list to the other. Titles, margins and the gap
            // cost the same in both splits, so the sum of the rows areas is unchanged.
            EXPECT_NEAR(tefillos.height() + classes.height(), fixed_tefillos.height() + fixed_classes.height(), 1e-3F);
        }
    }
}

// Sharing by rows applies when both lists have rows, the fixed split gives them different fonts,
// and the column has room. If one of these fails, passing the counts must change nothing.
TEST(TimesArea, the_fixed_split_stays_for_an_empty_list_lists_at_one_size_and_a_column_too_low_for_rows) {
    struct Case {
        const char* what;
        Rect cell;
        float scale;
        TimesColumnRows rows;
    };
    // In the 800-point cell both lists reach the 16.5-point limit of the font. In the 120-point
    // cell the bar look would give (120 - 5 - 130 - 9) / 11, a negative row height.
    const Case cases[] = {
        {"no classes: zmanim and tefillos keep their sizes", rect(330, 182.88F, 950, 459.8F), 1.0F, {7, 0}},
        {"no tefillos", rect(330, 182.88F, 950, 459.8F), 1.0F, {0, 4}},
        {"both at full size", rect(330, 100, 950, 900), 1.0F, {3, 2}},
        {"no room for a row of a point", rect(0, 0, 200, 120), 1.0F, {7, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The comparison is exact, without a tolerance: the layout with counts must equal the one
        // made without them.
        for (const BoardDesign look : {BoardDesign::bar, BoardDesign::accent})
            EXPECT_EQ(layout_times_area(c.cell, look, c.scale, c.rows), layout_times_area(c.cell, look, c.scale));
    }
}

}  // namespace
}  // namespace merovan
