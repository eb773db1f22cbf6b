#include "layout/times_area_layout.hpp"

#include "support/rect_near.hpp"

#include <gtest/gtest.h>

namespace merovan {
namespace {

using testing::rect;

TEST(TimesArea, the_bar_look_is_three_titled_panels_zmanim_left_tefillos_over_classes) {
    // The 1280 x 720 board's times cell with the optional row hidden: 620 x 276.92 points.
    const auto area =
        std::get<TimesAreaBarLook>(layout_times_area(rect(330, 182.88F, 950, 459.8F), BoardDesign::bar, 1.0F));
    EXPECT_RECT_NEAR(area.zmanim.cell, rect(330, 182.88F, 664.8F, 459.8F));      // 0.54 of 620
    EXPECT_RECT_NEAR(area.tefillos.cell, rect(672.8F, 182.88F, 950, 349.032F));  // 0.6 of 276.92
    EXPECT_RECT_NEAR(area.classes.cell, rect(672.8F, 354.032F, 950, 459.8F));    // the rest
    EXPECT_RECT_NEAR(area.zmanim.title, rect(335, 187.88F, 659.8F, 221.88F));
    EXPECT_RECT_NEAR(area.zmanim.body_content, rect(346, 234.88F, 648.8F, 446.8F));
}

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
    EXPECT_RECT_NEAR(area.zmanim.rows, rect(362, 273.88F, 667.74F, 433.8F));
}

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

TEST(TimesArea, a_cell_smaller_than_the_margins_gives_empty_content_not_a_negative_one) {
    const auto area = std::get<TimesAreaAccentLook>(layout_times_area(rect(0, 0, 30, 20), BoardDesign::accent, 1.0F));
    EXPECT_EQ(area.frame.content.width(), 0.0F);
    EXPECT_EQ(area.frame.content.height(), 0.0F);
    const TimesCardLayout card = layout_times_card(rect(0, 0, 20, 15), 1.0F);
    EXPECT_EQ(card.frame.content.width(), 0.0F);
    EXPECT_EQ(card.frame.content.height(), 0.0F);
    EXPECT_RECT_NEAR(card.frame.frame, rect(3, 3, 17, 12));
}

}  // namespace
}  // namespace merovan
