/*
 * Checks the countdown box at the top centre and the test badge at the top left by reading back
 * what was painted. Each drawing test hands a text to a recording painter with fixed character
 * widths, then compares the recorded operations with sizes worked out by hand. The layout
 * functions are also called directly with ready text sizes, which needs no painter and shows that
 * both boxes follow a window whose corner is not at 0, 0.
 */
#include "panels/overlay_boxes.hpp"

#include "render/recording_painter.hpp"

#include <gtest/gtest.h>

namespace merovan {
namespace {

constexpr Rect window{{0.0F, 0.0F}, {1280.0F, 720.0F}};
constexpr Colour white = opaque(255, 255, 255);

TEST(OverlayBoxes, the_countdown_box_is_centred_18_points_below_the_top_around_its_text) {
    RecordingPainter painter;  // 14 points per character at 28 points
    draw_countdown_box(painter, window, "Sof Zman Krias Shema in 05:00");
    // A wrong count ends the test here, before the lines below index the list. std::get then fixes
    // the paint order of fill, outline and text, since it throws on an operation of another kind.
    ASSERT_EQ(painter.ops().size(), 3u);
    const float width = 29 * 14 + 28;
    // 434 wide, so 423 to 857 across, and 18 to 66 down: the 28-point line with 10 points above
    // and below.
    const Rect box{{640 - width / 2, 18}, {640 + width / 2, 18 + 28 + 20}};
    const auto& fill = std::get<FillRectOp>(painter.ops()[0]);
    EXPECT_EQ(fill.rect, box);
    EXPECT_EQ(fill.colour, unmultiplied(180, 0, 0, 210));  // drawn as given, not premultiplied
    EXPECT_EQ(fill.radius, 10.0F);
    const auto& stroke = std::get<StrokeRectOp>(painter.ops()[1]);
    EXPECT_EQ(stroke, (StrokeRectOp{box, white, 2.0F, 10.0F, stroke.clip}));
    const auto& text = std::get<TextOp>(painter.ops()[2]);
    EXPECT_EQ(text.top_left, (box.min + Vec2{14, 10}));
    EXPECT_EQ(text.style, (TextStyle{FontFamily::proportional, 28, white}));
}

TEST(OverlayBoxes, a_longer_countdown_widens_the_box_on_one_line_and_keeps_it_centred) {
    for (const char* text : {"Sof Zman Krias Shema in 00:59", "Sof Zman Krias Shema in 100:00"}) {
        SCOPED_TRACE(text);
        RecordingPainter painter;
        draw_countdown_box(painter, window, text);
        const auto& box = std::get<FillRectOp>(painter.ops()[0]).rect;
        EXPECT_EQ(box.centre().x, 640);
        EXPECT_EQ(box.height(), 48);
        EXPECT_EQ(box.width(), static_cast<float>(std::string_view(text).size()) * 14 + 28);
    }
    // 300 + 2 x 14 wide, around the window's centre, 18 below its top (here a window not at 0, 0).
    EXPECT_EQ(layout_countdown_box({{0, 0}, {1920, 1080}}, {300, 28}).box, (Rect{{796, 18}, {1124, 66}}));
    // The centre is 420 and half the width 164, so the left edge is 256; the top is 50 + 18.
    EXPECT_EQ(layout_countdown_box({{100, 50}, {740, 410}}, {300, 28}).box, (Rect{{256, 68}, {584, 116}}));
}

TEST(OverlayBoxes, the_test_badge_stands_at_10_10_in_the_palette_colours) {
    const ThemePalette palette = theme_palette(ThemePreset::heritage);
    RecordingPainter painter;  // 8 points per character at 16, 6 at 12
    draw_test_badge_box(painter, window, palette, "TEST: +1d 08:30:00");
    ASSERT_EQ(painter.ops().size(), 4u);
    // The hint takes 39 x 6 = 234 points against 18 x 8 = 144 for the badge text.
    const float width = 39 * 6 + 20;  // the hint is the wider line
    const Rect box{{10, 10}, {10 + width, 10 + 6 + 16 + 5 + 12 + 6}};
    const auto& fill = std::get<FillRectOp>(painter.ops()[0]);
    EXPECT_EQ(fill.rect, box);
    EXPECT_EQ(fill.radius, 0.0F);
    // card_fill 35,25,17 with every premultiplied channel x 0.85 + 0.5: 30,21,14 at alpha 217.
    EXPECT_EQ(to_premultiplied(fill.colour), (PremultipliedColour{30, 21, 14, 217}));
    EXPECT_EQ(std::get<StrokeRectOp>(painter.ops()[1]),
              (StrokeRectOp{box, opaque(174, 169, 156), 1.0F, 0.0F, painter.clip()}));
    const auto texts = painter.texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "TEST: +1d 08:30:00");
    EXPECT_EQ(texts[0].top_left, (Vec2{20, 16}));
    EXPECT_EQ(texts[0].style, (TextStyle{FontFamily::proportional, 16, palette.accent_color}));
    EXPECT_EQ(texts[1].text, "Settings -> Testing can change day/time");
    EXPECT_EQ(texts[1].top_left, (Vec2{20, 16 + 16 + 5}));
    EXPECT_EQ(texts[1].style, (TextStyle{FontFamily::proportional, 12, palette.muted_text}));
}

TEST(OverlayBoxes, a_badge_text_wider_than_the_hint_sets_the_width) {
    // 400 + 2 x 10 = 420 wide; the height stays 6 + 16 + 5 + 12 + 6 = 45.
    const TestBadgeLayout layout = layout_test_badge(window, {400, 16}, {234, 12});
    EXPECT_EQ(layout.box, (Rect{{10, 10}, {430, 55}}));
    EXPECT_EQ(layout_test_badge({{100, 50}, {740, 410}}, {400, 16}, {234, 12}).box, (Rect{{110, 60}, {530, 105}}));
}

}  // namespace
}  // namespace merovan
