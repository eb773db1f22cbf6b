/*
 * Checks the geometry of a titled panel, a framed cell split into a title card and a body card, in
 * the bar and accent looks. The window size gives a scale, the scale gives the title height and
 * the rounded margins, and the panel layout combines these with the cell. The cases pin the
 * separate steps with numbers and also the complete split, including cells and cards too small for
 * their contents.
 */
#include "layout/titled_panel.hpp"

#include "render/font_ladder.hpp"
#include "support/rect_near.hpp"

#include <gtest/gtest.h>

namespace merovan {
namespace {

using testing::rect;

TEST(TitledPanel, header_heights_follow_the_window_scale_whatever_the_cell) {
    struct Case {
        float width, height, bar, accent;
    };
    // The scale is the smaller of width / 1280 and height / 720. 800 x 720 gives 0.625, so the bar
    // title is 34 * 0.625 = 21.25 high, while 2560 x 720 stays at 1. Title heights are not
    // rounded, unlike the margins.
    const Case cases[] = {
        {1280, 720, 34, 38}, {800, 720, 21.25F, 23.75F}, {2560, 720, 34, 38},
        {640, 1440, 17, 19}, {1856, 1044, 49.3F, 55.1F},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        const float s = compute_layout_scale(c.width, c.height);
        EXPECT_FLOAT_EQ(header_height(BoardDesign::bar, s), c.bar);
        EXPECT_FLOAT_EQ(header_height(BoardDesign::accent, s), c.accent);
        // A tiny cell and a huge one get the same title card.
        for (const Rect cell : {rect(0, 0, 40, 30), rect(0, 0, 1800, 1000)}) {
            EXPECT_FLOAT_EQ(layout_titled_panel(cell, BoardDesign::bar, s).title.height(), c.bar);
            EXPECT_FLOAT_EQ(layout_titled_panel(cell, BoardDesign::accent, s).title.height(), c.accent);
        }
    }
}

TEST(TitledPanel, a_110_point_cell_holds_title_gap_and_body) {
    // The frame sits 3 points inside the cell, and the content a further 1.25 in for accent or 2
    // for bar. The title takes its height from the top, 5 points stay free, and the body gets the
    // rest: 110 - 6 - 2.5 = 101.5, less 38 and 5, leaves 58.5.
    const Rect cell = rect(100, 200, 400, 310);
    const TitledPanelLayout accent = layout_titled_panel(cell, BoardDesign::accent, 1.0F);
    EXPECT_RECT_NEAR(accent.frame.frame, rect(103, 203, 397, 307));
    EXPECT_RECT_NEAR(accent.frame.content, rect(104.25F, 204.25F, 395.75F, 305.75F));  // 101.5 high
    EXPECT_RECT_NEAR(accent.title, rect(104.25F, 204.25F, 395.75F, 242.25F));          // 38
    EXPECT_RECT_NEAR(accent.body, rect(104.25F, 247.25F, 395.75F, 305.75F));           // 5 lower, 58.5
    EXPECT_RECT_NEAR(accent.body_content, rect(116.25F, 256.25F, 383.75F, 296.75F));   // 12 and 9 in

    const TitledPanelLayout bar = layout_titled_panel(cell, BoardDesign::bar, 1.0F);
    EXPECT_RECT_NEAR(bar.frame.frame, rect(103, 203, 397, 307));
    EXPECT_RECT_NEAR(bar.frame.content, rect(105, 205, 395, 305));  // 100 high
    EXPECT_RECT_NEAR(bar.title, rect(105, 205, 395, 239));          // 34
    EXPECT_RECT_NEAR(bar.body, rect(105, 244, 395, 305));           // 61
    EXPECT_RECT_NEAR(bar.body_content, rect(116, 252, 384, 297));   // 11 and 8 in
}

TEST(TitledPanel, a_cell_lower_than_the_title_keeps_the_whole_title_card_and_an_empty_body) {
    // 30 points high in the bar look: a 20-point content area, a 34-point title card of which the
    // top 25 points lie inside the cell, and a body of height 0.
    const TitledPanelLayout panel = layout_titled_panel(rect(0, 0, 200, 30), BoardDesign::bar, 1.0F);
    EXPECT_FLOAT_EQ(panel.frame.content.height(), 20);
    EXPECT_RECT_NEAR(panel.title, rect(5, 5, 195, 39));
    // 20 - 34 - 5 would be -19. The height is clamped, and the exact comparison also rejects a
    // negative one.
    EXPECT_EQ(panel.body.height(), 0.0F);
    EXPECT_EQ(panel.body_content.height(), 0.0F);
}

TEST(TitledPanel, scaled_margins_round_half_away_from_zero) {
    struct Case {
        float factor, scale, margin;
    };
    // The halves tell rounding modes apart: 6 * 0.75 = 4.5 must give 5, where rounding to even
    // gives 4.
    const Case cases[] = {
        {6, 0.75F, 5},                    // 4.5
        {12, 0.75F, 9}, {12, 1.45F, 17},  // 17.4
        {6, 1.45F, 9},                    // 8.7
        {11, 0.5F, 6},                    // 5.5
        {9, 0.5F, 5},                     // 4.5
        {8, 0.5F, 4},   {11, 1.45F, 16},  // 15.95
        {9, 1.45F, 13},                   // 13.05
        {12, 1.2F, 14}, {9, 1.2F, 11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.factor) + " x " + std::to_string(c.scale));
        EXPECT_EQ(scaled_margin(c.factor, c.scale), c.margin);
    }
}

TEST(TitledPanel, body_card_margins_by_look_and_scale) {
    struct Case {
        float scale;
        float bar_across, bar_down, accent_across, accent_down;
    };
    // Each direction is rounded by itself, from 11 and 8 for bar, 12 and 9 for accent. At 1.2 the
    // bar look gets 13.2 -> 13 across and 9.6 -> 10 down.
    const Case cases[] = {
        {0.5F, 6, 4, 6, 5}, {0.75F, 8, 6, 9, 7}, {1.0F, 11, 8, 12, 9}, {1.2F, 13, 10, 14, 11}, {1.45F, 16, 12, 17, 13},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale);
        EXPECT_EQ(body_card_margins(BoardDesign::bar, c.scale),
                  (Insets{c.bar_across, c.bar_across, c.bar_down, c.bar_down}));
        EXPECT_EQ(body_card_margins(BoardDesign::accent, c.scale),
                  (Insets{c.accent_across, c.accent_across, c.accent_down, c.accent_down}));
    }
}

TEST(TitledPanel, the_accent_header_bar_and_title_area) {
    struct Case {
        const char* name;
        Rect card;
        float scale;
        Rect bar, title_area;
    };
    // The bar is 0.32 of the card's width but at least 48; the scale changes only its height, 3 *
    // s, which is not rounded. The title area goes in by rounded margins of 12 across and 6 down:
    // at 0.75 these are 9 and 4.5 -> 5.
    const Case cases[] = {
        {"s 1, 300 wide", rect(10, 20, 310, 58), 1.0F, rect(10, 20, 106, 23), rect(22, 26, 298, 52)},
        {"narrower than 150: a 48-point bar", rect(0, 0, 120, 38), 1.0F, rect(0, 0, 48, 3), rect(12, 6, 108, 32)},
        {"narrower than 48: the bar reaches past the card", rect(0, 0, 30, 38), 1.0F, rect(0, 0, 48, 3),
         rect(12, 6, 18, 32)},
        {"s 0.75", rect(0, 0, 400, 28.5F), 0.75F, rect(0, 0, 128, 2.25F), rect(9, 5, 391, 23.5F)},
        {"s 1.45", rect(0, 0, 400, 55.1F), 1.45F, rect(0, 0, 128, 4.35F), rect(17, 9, 383, 46.1F)},
        {"s 0.5", rect(0, 0, 400, 19), 0.5F, rect(0, 0, 128, 1.5F), rect(6, 3, 394, 16)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const AccentHeaderLayout header = layout_accent_header(c.card, c.scale);
        EXPECT_RECT_NEAR(header.bar, c.bar);
        EXPECT_RECT_NEAR(header.title_area, c.title_area);
    }
}

TEST(TitledPanel, the_header_bar_title_area_is_8_and_3_points_in_and_never_negative) {
    EXPECT_RECT_NEAR(header_bar_title_area(rect(0, 0, 200, 34)), rect(8, 3, 192, 31));
    EXPECT_RECT_NEAR(header_bar_title_area(rect(0, 0, 200, 49.3F)), rect(8, 3, 192, 46.3F));  // not scaled
    // 12 - 16 and 5 - 6 both fall below zero, so both sizes are clamped to 0.
    const Rect narrow = header_bar_title_area(rect(0, 0, 12, 5));
    EXPECT_EQ(narrow.width(), 0.0F);
    EXPECT_EQ(narrow.height(), 0.0F);
}

}  // namespace
}  // namespace merovan
