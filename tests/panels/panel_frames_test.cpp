// Frames, title cards and title labels painted through the recording painter, whose test font
// draws every character 0.5 x size wide and every line `size` tall.

#include "panels/panel_frames.hpp"

#include "recording_contents.hpp"
#include "render/recording_painter.hpp"
#include "support/rect_near.hpp"

#include <gtest/gtest.h>

namespace merovan {
namespace {

using testing::rect;

// Copies out the operations of one kind in the order they were painted. get_if gives null for
// every other kind, so those are passed over, and a test can count fills or strokes without
// knowing what was painted between them.
template <class Op>
std::vector<Op> ops_of(const RecordingPainter& painter) {
    std::vector<Op> found;
    for (const auto& op : painter.ops())
        if (const auto* typed = std::get_if<Op>(&op)) found.push_back(*typed);
    return found;
}

// Follows one panel from the outside in, with `scale` 1. The five operations are checked by index,
// so their order counts as well: a later fill covers an earlier one, and the title has to come
// after its band.
TEST(PanelFrames, a_bar_look_titled_panel_paints_frame_header_band_centred_title_and_body_card) {
    const ThemePalette heritage = theme_palette(ThemePreset::heritage);
    RecordingPainter painter;
    testing::RecordingContents contents;
    Rect body_area{};
    Rect body_clip{};
    const TitledPanelLayout panel = layout_titled_panel(rect(100, 200, 400, 310), BoardDesign::bar, 1.0F);
    draw_titled_panel(painter, panel, BoardDesign::bar, heritage, "Tehillim", contents, 1.0F, [&](const Rect& area) {
        // The body callback runs while the body card's clip is in force, so the clip has to be
        // noted here; after the call it is gone.
        body_area = area;
        body_clip = painter.clip();
    });

    const auto& ops = painter.ops();
    ASSERT_EQ(ops.size(), 5u);
    // The frame stands 3 points inside the panel on each side. Its expected clip is read after the
    // drawing and matches only if the panel has put back the clip it started with.
    EXPECT_EQ(std::get<FillRectOp>(ops[0]),
              (FillRectOp{rect(103, 203, 397, 307), heritage.card_fill, 0, painter.clip()}));
    EXPECT_EQ(std::get<StrokeRectOp>(ops[1]),
              (StrokeRectOp{rect(103, 203, 397, 307), heritage.frame_stroke, 2.0F, 0, painter.clip()}));
    const auto band = std::get<FillRectOp>(ops[2]);
    // 2 points inside the frame and 34 high. The band is clipped to its own rectangle, which keeps
    // a title from running out of it.
    EXPECT_EQ(band.rect, rect(105, 205, 395, 239));
    EXPECT_EQ(band.colour, heritage.header_fill);
    EXPECT_EQ(band.radius, 0.0F);
    EXPECT_EQ(band.clip, rect(105, 205, 395, 239));
    // 8 characters at 19 points: 76 wide, centred on the card less 8 and 3 points.
    const auto title = std::get<TextOp>(ops[3]);
    EXPECT_EQ(title.text, "Tehillim");
    EXPECT_EQ(title.style, (TextStyle{FontFamily::proportional, 19.0F, heritage.header_text}));
    EXPECT_EQ(title.top_left, (Vec2{212, 212.5F}));
    const auto body = std::get<FillRectOp>(ops[4]);
    // The body card starts 5 points below the band, 239 + 5 = 244, and ends 2 points inside the
    // frame.
    EXPECT_EQ(body.rect, rect(105, 244, 395, 305));
    EXPECT_EQ(body.colour, heritage.card_fill);
    // The area handed to the callback is smaller than the clip: 11 points in from the card at the
    // sides, 8 at top and bottom. A body may therefore paint a little past its area without being
    // cut.
    EXPECT_EQ(body_area, rect(116, 252, 384, 297));
    EXPECT_EQ(body_clip, rect(105, 244, 395, 305));
    // Every clip pushed for the band and the body has been popped again.
    EXPECT_EQ(painter.clip_depth(), 0u);
}

TEST(PanelFrames, an_accent_header_puts_the_bar_top_left_and_the_title_by_its_script) {
    const ThemePalette steel = theme_palette(ThemePreset::steel_blue);
    const TitledPanelLayout panel = layout_titled_panel(rect(100, 200, 400, 310), BoardDesign::accent, 1.0F);
    struct Case {
        const char* title;
        const char* drawn;
        float x;
    };
    const Case cases[] = {
        {"Tehillim", "Tehillim", 118.25F},  // 2 points in from the title area's left edge
        {"תהילים", "םיליהת", 330.75F},      // 6 characters, 51 wide, ending 2 points in from the right
        {"770 חי", "יח 077", 330.75F},      // a Hebrew letter among digits counts as Hebrew
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        RecordingPainter painter;
        testing::RecordingContents contents;
        draw_titled_panel(painter, panel, BoardDesign::accent, steel, c.title, contents, 1.0F, [](const Rect&) {});
        const auto fills = ops_of<FillRectOp>(painter);
        ASSERT_EQ(fills.size(), 3u);  // frame, accent bar, body card
        EXPECT_EQ(fills[0].radius, 10.0F);
        // The card runs from 104.25 to 395.75, so the bar is 0.32 x 291.5 = 93.28 wide. That
        // product is not exact in a float, hence the near comparison.
        EXPECT_RECT_NEAR(fills[1].rect, rect(104.25F, 204.25F, 197.53F, 207.25F));  // 0.32 of 291.5, 3 s
        EXPECT_EQ(fills[1].colour, steel.accent_color);
        EXPECT_EQ(fills[1].radius, 2.0F);
        const auto strokes = ops_of<StrokeRectOp>(painter);
        ASSERT_EQ(strokes.size(), 1u);
        EXPECT_EQ(strokes[0].width, 1.25F);
        EXPECT_EQ(strokes[0].radius, 10.0F);
        const auto texts = painter.texts();
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, c.drawn);
        EXPECT_EQ(texts[0].style, (TextStyle{FontFamily::proportional, 17.0F, steel.body_text}));
        EXPECT_NEAR(texts[0].top_left.x, c.x, 1e-3);
        // The card is 38 high from 204.25, its middle at 223.25; half of the 17-point line above
        // that gives 214.75.
        EXPECT_NEAR(texts[0].top_left.y, 214.75F, 1e-3);  // centred on the card
    }
}

// The exception to the case above, where steel_blue draws the same kind of title in body_text.
TEST(PanelFrames, paper_light_draws_accent_titles_in_header_fill) {
    const ThemePalette paper = theme_palette(ThemePreset::paper_light);
    RecordingPainter painter;
    draw_accent_header_card(painter, rect(0, 0, 300, 38), "Zmanim", "Zmanim", paper, 1.0F);
    ASSERT_EQ(painter.texts().size(), 1u);
    EXPECT_EQ(painter.texts()[0].style.colour, paper.header_fill);
}

TEST(PanelFrames, an_empty_title_gives_the_bare_band_or_the_bare_accent_bar) {
    const ThemePalette heritage = theme_palette(ThemePreset::heritage);
    RecordingPainter painter;
    draw_header_bar_card(painter, rect(0, 0, 200, 34), "", heritage, 1.0F);
    draw_accent_header_card(painter, rect(0, 50, 200, 88), "", "", heritage, 1.0F);
    EXPECT_TRUE(painter.texts().empty());
    // One fill from each call, the band and the bar: an empty title leaves out the text operation,
    // not the header.
    EXPECT_EQ(ops_of<FillRectOp>(painter).size(), 2u);
}

TEST(PanelFrames, a_header_bar_title_too_wide_is_cut_with_an_ellipsis_and_a_tall_one_starts_at_the_top) {
    const ThemePalette heritage = theme_palette(ThemePreset::heritage);
    RecordingPainter painter;
    // 84 points of room at 9.5 a character: 7 characters and the ellipsis, 76 wide, centred.
    draw_header_bar_card(painter, rect(0, 0, 100, 34), "Daily Thought and more", heritage, 1.0F);
    // A 20-point card leaves 14 points for a 19-point line: it starts 3 points below the card's top.
    draw_header_bar_card(painter, rect(0, 100, 100, 120), "Zmanim", heritage, 1.0F);
    const auto texts = painter.texts();
    ASSERT_EQ(texts.size(), 2u);
    // A ninth character would need 85.5 points, more than the 84 there are. The 76 points kept
    // leave 8 over, so the text starts at 8 + 4 = 12.
    EXPECT_EQ(texts[0].text, "Daily T\u2026");
    EXPECT_EQ(texts[0].top_left, (Vec2{12, 7.5F}));
    // Plain centring would give 100.5, above the margin; the start is held at the margin, and the
    // line runs over at the bottom instead.
    EXPECT_EQ(texts[1].top_left.y, 103.0F);
}

// The card heights are the 34-point band at each scale, 17 and 49.3, and the title is 19 points
// times the scale. The 3-point margins are taken off unscaled, leaving 11 and 43.3 for the line.
TEST(PanelFrames, header_bar_margins_do_not_scale) {
    const ThemePalette heritage = theme_palette(ThemePreset::heritage);
    RecordingPainter painter;
    draw_header_bar_card(painter, rect(0, 0, 400, 17), "Zmanim", heritage, 0.5F);      // 9.5-point title
    draw_header_bar_card(painter, rect(0, 0, 400, 49.3F), "Zmanim", heritage, 1.45F);  // 27.55-point title
    const auto texts = painter.texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_FLOAT_EQ(texts[0].style.size, 9.5F);
    EXPECT_FLOAT_EQ(texts[0].top_left.y, 3.75F);  // (11 - 9.5) / 2 below the 3-point margin
    EXPECT_FLOAT_EQ(texts[1].style.size, 27.55F);
    EXPECT_NEAR(texts[1].top_left.y, 10.875F, 1e-4);  // (43.3 - 27.55) / 2 + 3
}

TEST(PanelFrames, the_schedule_header_is_a_dot_the_title_and_a_rule_across_the_rest) {
    const ThemePalette forest = theme_palette(ThemePreset::forest);
    RecordingPainter painter;
    draw_schedule_header_card(painter, rect(0, 0, 400, 30), "Today's Schedule", forest, 1.0F);
    const auto circles = ops_of<CircleOp>(painter);
    ASSERT_EQ(circles.size(), 1u);
    // The dot and the rule share the card's middle, y = 15, and the 18-point title is centred on
    // it too: (30 - 18) / 2 = 6.
    EXPECT_EQ(circles[0].centre, (Vec2{4, 15}));
    EXPECT_EQ(circles[0].radius, 3.5F);
    EXPECT_EQ(circles[0].colour, forest.accent_color);
    const auto texts = painter.texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].top_left, (Vec2{16, 6}));
    EXPECT_EQ(texts[0].style, (TextStyle{FontFamily::proportional, 18.0F, forest.top_bar_text}));
    const auto lines = ops_of<LineOp>(painter);
    ASSERT_EQ(lines.size(), 1u);
    // The rule starts 8 points after the measured end of the title, so a longer title shortens it;
    // its other end stays at the card's right edge.
    EXPECT_EQ(lines[0].from, (Vec2{168, 15}));  // 16 + 16 x 9 + 8
    EXPECT_EQ(lines[0].to, (Vec2{400, 15}));
    EXPECT_EQ(lines[0].width, 1.0F);
    EXPECT_EQ(lines[0].colour, scaled(forest.top_bar_text, 0.18F));
}

}  // namespace
}  // namespace merovan
