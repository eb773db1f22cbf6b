// The ticker: a new text starts at the right edge, the line moves 90 points a second by the frame
// step alone and starts again once it has left the bar; the logo's size, place and tint; the
// line's colour by theme and its shaping.

#include "panels/ticker.hpp"

#include "null_painter.hpp"
#include "render/recording_painter.hpp"
#include "text/bidi_text.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace merovan {
namespace {

TEST(Ticker, a_new_text_enters_at_the_right_edge_and_crosses_in_w_plus_width_over_90_seconds) {
    TickerState state;
    // W = 900, line 180 wide: from 900 it needs (900 + 180) / 90 = 12 s to leave.
    EXPECT_FLOAT_EQ(update_ticker(state, "Shabbat Shalom", 900, 180, 1.0F / 60), 900.0F - 1.5F);
    float offset = 0;
    for (int frame = 1; frame < 60 * 12 - 1; ++frame)
        offset = update_ticker(state, "Shabbat Shalom", 900, 180, 1.0F / 60);
    EXPECT_NEAR(offset, -178.5F, 0.05F);  // 1.5 points of the line still in the bar
    EXPECT_FLOAT_EQ(update_ticker(state, "Shabbat Shalom", 900, 180, 0.1F), 900.0F);  // gone: again from the right

    // A frame step of 0 does not move it; a change of text restarts it whatever its place.
    const float before = update_ticker(state, "Shabbat Shalom", 900, 180, 0.5F);
    EXPECT_FLOAT_EQ(update_ticker(state, "Shabbat Shalom", 900, 180, 0.0F), before);
    EXPECT_FLOAT_EQ(update_ticker(state, "Rain at 3 pm", 900, 120, 0.0F), 900.0F);
    // A negative step counts as none.
    EXPECT_FLOAT_EQ(update_ticker(state, "Rain at 3 pm", 900, 120, -1.0F), 900.0F);
}

TEST(Ticker, an_offset_of_exactly_zero_starts_again_at_the_right_edge) {
    TickerState state;
    update_ticker(state, "a", 500, 10, 0.0F);
    state.offset = 0.0F;
    EXPECT_FLOAT_EQ(update_ticker(state, "a", 500, 10, 1.0F), 410.0F);
}

TEST(Ticker, the_logo_keeps_its_aspect_fits_the_bar_and_is_tinted_by_its_opacity) {
    const Rect bar{{4, 680}, {1276, 700}};  // 20 high, centre y 690
    BrandingConfig branding;
    const TextureHandle logo{9, 200, 100};
    struct Case {
        float height;
        float opacity;
        LogoPosition position;
        std::optional<Rect> rect;
    };
    const Case cases[] = {
        {22, 0.35F, LogoPosition::left, Rect{{6, 682}, {38, 698}}},        // 16 high (bar - 4), 32 wide
        {10, 0.35F, LogoPosition::center, Rect{{630, 685}, {650, 695}}},   // 20 x 10 in the middle
        {10, 0.35F, LogoPosition::right, Rect{{1254, 685}, {1274, 695}}},  // 2 points from the right
        {0, 0.35F, LogoPosition::left, std::nullopt},
        {22, 0.0F, LogoPosition::left, std::nullopt},
        {-3, 1.0F, LogoPosition::left, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        branding.logo_height = c.height;
        branding.logo_opacity = c.opacity;
        branding.logo_position = c.position;
        EXPECT_EQ(logo_rect(bar, logo, branding), c.rect);
    }
    branding.logo_height = 10;
    branding.logo_opacity = 1;
    branding.logo_position = LogoPosition::left;
    EXPECT_EQ(logo_rect(bar, TextureHandle{9, 200, 0}, branding), (Rect{{6, 685}, {16, 695}}));  // a square

    EXPECT_EQ(logo_tint(1.5F), opaque(255, 255, 255));
    EXPECT_EQ(logo_tint(0.35F), from_premultiplied({89, 89, 89, 89}));  // trunc(89.25)
    EXPECT_EQ(logo_tint(std::nanf("")).a, 0);
}

TEST(Ticker, the_line_is_shaped_coloured_by_theme_and_painted_over_the_logo) {
    RecordingPainter painter({{0, 0}, {1280, 720}});
    TickerView view;
    const Rect bar{{4, 690}, {1276, 716}};
    BrandingConfig branding;
    const std::string hebrew = "שבת שלום 7:00";
    const ThemePalette paper = theme_palette(ThemePreset::paper_light);
    draw_ticker(painter, bar, paper, 1.0F, view, hebrew, 0, 0.5F, TextureHandle{3, 64, 64}, branding);
    ASSERT_EQ(painter.ops().size(), 2U);
    EXPECT_TRUE(std::holds_alternative<ImageOp>(painter.ops()[0]));
    const TextOp& line = std::get<TextOp>(painter.ops()[1]);
    EXPECT_EQ(line.text, shape_bidi_text(hebrew));
    EXPECT_EQ(line.style.colour, paper.header_text);
    EXPECT_FLOAT_EQ(line.style.size, 15.0F);
    EXPECT_FLOAT_EQ(line.top_left.x, 4.0F + 1272.0F - 45.0F);
    EXPECT_FLOAT_EQ(line.top_left.y, 703.0F - 7.5F);

    // On a dark theme: muted_text. An empty text paints only the logo (none here): nothing.
    painter.clear();
    const ThemePalette dark = theme_palette(ThemePreset::classic_dark);
    draw_ticker(painter, bar, dark, 1.0F, view, "Rain", 0, 0.5F, std::nullopt, branding);
    EXPECT_EQ(painter.texts().at(0).style.colour, dark.muted_text);
    painter.clear();
    draw_ticker(painter, bar, dark, 1.0F, view, "", 0, 0.5F, std::nullopt, branding);
    EXPECT_TRUE(painter.ops().empty());
}

TEST(Ticker, while_the_content_generation_stays_the_text_is_not_read_again) {
    RecordingPainter painter({{0, 0}, {1280, 720}});
    TickerView view;
    const Rect bar{{4, 690}, {1276, 716}};
    const BrandingConfig branding;
    const ThemePalette dark = theme_palette(ThemePreset::classic_dark);
    const auto painted = [&](std::string_view text, std::uint64_t generation) {
        painter.clear();
        draw_ticker(painter, bar, dark, 1.0F, view, text, generation, 0.5F, std::nullopt, branding);
        return painter.texts().at(0).text;
    };
    EXPECT_EQ(painted("Sunny", 7), "Sunny");
    // A text cannot change without a new generation, so the ticker does not look at it.
    EXPECT_EQ(painted("Rainy", 7), "Sunny");
    EXPECT_EQ(painted("Rainy", 8), "Rainy");
    EXPECT_FLOAT_EQ(view.state.offset, 1272.0F - 45.0F);  // the new text entered at the right edge
    // Generation 0 is unknown: the text is read every frame.
    EXPECT_EQ(painted("Windy", 0), "Windy");
    EXPECT_EQ(painted("Snowy", 0), "Snowy");
}

TEST(Ticker, a_line_of_a_megabyte_is_measured_once_and_a_frame_paints_the_part_over_the_bar) {
    testing::NullPainter painter;  // 0.5 x 15 = 7.5 points a character
    TickerView view;
    const Rect bar{{0, 1054}, {1920, 1080}};
    const BrandingConfig branding;
    const ThemePalette dark = theme_palette(ThemePreset::classic_dark);
    const std::string line(1 << 20, 't');
    draw_ticker(painter, bar, dark, 1.0F, view, line, 1, 1.0F / 60, std::nullopt, branding);
    EXPECT_LE(painter.measured_bytes, 2 * line.size());
    painter.measured_bytes = 0;
    for (int frame = 0; frame < 600; ++frame) {
        painter.painted_bytes = 0;
        draw_ticker(painter, bar, dark, 1.0F, view, line, 1, 1.0F / 60, std::nullopt, branding);
        EXPECT_LE(painter.painted_bytes, 1920U / 7U + 3U * 256U);
    }
    EXPECT_EQ(painter.measured_bytes, 0U);
    EXPECT_FLOAT_EQ(view.state.offset, 1920.0F - 90.0F * 601.0F / 60.0F);  // 10 seconds in
}

}  // namespace
}  // namespace merovan
