// The ImGui painter in real frames (off-screen driver): colours, strokes, clips and pictures read
// back pixel by pixel, and a sample of every family's text written as PNG files for a person to
// look at (fonts_<preset>.png in this test's build folder).

#include "ui/imgui_painter.hpp"

#include "common/utf8.hpp"
#include "config/app_config.hpp"
#include "render/theme_palette.hpp"
#include "support/gl_test_window.hpp"
#include "support/test_output_dir.hpp"
#include "ui/texture.hpp"

#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>

namespace merovan {
namespace {

using Pixel = std::array<std::uint8_t, 4>;
using Background = std::array<std::uint8_t, 3>;

constexpr Rect rect(float x0, float y0, float x1, float y1) { return {{x0, y0}, {x1, y1}}; }

// What straight-alpha blending of `c` over an opaque background gives, channel by channel.
std::array<int, 3> blended(Colour c, Background bg) {
    const double a = c.a / 255.0;
    return {static_cast<int>(std::lround(c.r * a + bg[0] * (1 - a))),
            static_cast<int>(std::lround(c.g * a + bg[1] * (1 - a))),
            static_cast<int>(std::lround(c.b * a + bg[2] * (1 - a)))};
}

void expect_near_rgb(const Pixel& p, std::array<int, 3> rgb) {
    EXPECT_NEAR(p[0], rgb[0], 1);
    EXPECT_NEAR(p[1], rgb[1], 1);
    EXPECT_NEAR(p[2], rgb[2], 1);
}

bool same_rgb(const Pixel& p, Background bg) { return p[0] == bg[0] && p[1] == bg[1] && p[2] == bg[2]; }

class ImGuiPainterTest : public ::testing::Test {
protected:
    ImGuiPainterTest() : window(testing::GlTestWindow::shared()) {}
    void SetUp() override {
        ASSERT_TRUE(window.ready()) << window.error();
        window.fonts().install_fonts(FontConfig{});
    }
    void paint(Background bg, const std::function<void(Painter&)>& draw) {
        window.frame(bg, [&](ImDrawList& list) {
            ImGuiPainter painter(list, window.fonts());
            draw(painter);
        });
    }

    testing::GlTestWindow& window;
};

TEST_F(ImGuiPainterTest, scaled_colours_read_back_as_the_straight_colour_blended) {
    const ThemePalette heritage = theme_palette(ThemePreset::heritage);
    const Background bg{119, 113, 100};
    const Colour top_bar_stroke = scaled(heritage.accent_color, 0.65F);
    const Colour times_card_fill = from_premultiplied({0, 0, 0, 22});
    const Colour alert_flash = unmultiplied(220, 0, 0, 55);
    paint(bg, [&](Painter& p) {
        p.fill_rect(rect(0, 0, 100, 100), top_bar_stroke);
        p.fill_rect(rect(100, 0, 200, 100), times_card_fill);
        p.fill_rect(rect(200, 0, 300, 100), alert_flash);
    });
    ASSERT_EQ(top_bar_stroke, unmultiplied(226, 183, 105, 166));
    expect_near_rgb(window.pixel(50, 50), blended(top_bar_stroke, bg));
    // Not the darker colour that drawing the premultiplied bytes as straight would give.
    const auto darker = blended(unmultiplied(147, 119, 68, 166), bg);
    EXPECT_GT(window.pixel(50, 50)[0], darker[0] + 40);
    expect_near_rgb(window.pixel(150, 50), blended(times_card_fill, bg));
    expect_near_rgb(window.pixel(250, 50), blended(alert_flash, bg));
}

TEST_F(ImGuiPainterTest, strokes_lie_inside_their_rectangle_and_lines_on_their_segment) {
    const Background black{0, 0, 0};
    paint(black, [&](Painter& p) {
        p.stroke_rect(rect(20, 20, 60, 60), opaque(255, 0, 0), 4.0F);
        p.line({100, 10}, {100, 50}, opaque(0, 255, 0), 2.0F);
    });
    EXPECT_EQ(window.pixel(20, 40)[0], 255);  // the stroke's outer column
    EXPECT_EQ(window.pixel(23, 40)[0], 255);  // its inner column
    EXPECT_TRUE(same_rgb(window.pixel(19, 40), black));
    EXPECT_TRUE(same_rgb(window.pixel(25, 40), black));
    EXPECT_EQ(window.pixel(40, 20)[0], 255);
    EXPECT_EQ(window.pixel(59, 40)[0], 255);
    EXPECT_TRUE(same_rgb(window.pixel(60, 40), black));
    EXPECT_TRUE(same_rgb(window.pixel(40, 60), black));
    // A 2-point line at x = 100 covers the pixels 99 and 100.
    EXPECT_EQ(window.pixel(99, 30)[1], 255);
    EXPECT_EQ(window.pixel(100, 30)[1], 255);
    EXPECT_TRUE(same_rgb(window.pixel(98, 30), black));
    EXPECT_TRUE(same_rgb(window.pixel(101, 30), black));
}

TEST_F(ImGuiPainterTest, a_clip_is_the_overlap_with_the_clip_in_force) {
    const Background black{0, 0, 0};
    paint(black, [&](Painter& p) {
        p.push_clip(rect(100, 100, 150, 150));
        p.push_clip(rect(130, 0, 300, 300));
        EXPECT_EQ(p.clip(), rect(130, 100, 150, 150));
        p.fill_rect(rect(0, 0, 1100, 760), opaque(0, 0, 255));
        p.pop_clip();
        p.pop_clip();
        p.fill_rect(rect(0, 0, 10, 10), opaque(0, 0, 255));  // the clip is whole again
    });
    EXPECT_EQ(window.pixel(140, 120)[2], 255);
    EXPECT_TRUE(same_rgb(window.pixel(120, 120), black));
    EXPECT_TRUE(same_rgb(window.pixel(160, 120), black));
    EXPECT_TRUE(same_rgb(window.pixel(140, 160), black));
    EXPECT_EQ(window.pixel(5, 5)[2], 255);
}

TEST_F(ImGuiPainterTest, a_frame_whose_stroke_lies_on_a_fractional_clip_edge_keeps_that_stroke) {
    // The GL back end cuts clip rectangles to whole pixels by truncation; a frame painted exactly
    // at its clip (a names box in its cell) at y = 20.8 would lose its top stroke to that.
    const Background black{0, 0, 0};
    const Rect cell = rect(10.4F, 20.8F, 100.6F, 120.4F);
    paint(black, [&](Painter& p) {
        p.push_clip(cell);
        p.stroke_rect(cell, opaque(255, 0, 0), 1.0F);
        p.pop_clip();
    });
    EXPECT_GT(window.pixel(50, 21)[0], 150);   // the top stroke covers 80 % of pixel row 21
    EXPECT_GT(window.pixel(10, 60)[0], 100);   // the left one 60 % of column 10
    EXPECT_GT(window.pixel(50, 119)[0], 100);  // the bottom one 60 % of row 119
    EXPECT_GT(window.pixel(100, 60)[0], 100);  // the right one 60 % of column 100
    EXPECT_TRUE(same_rgb(window.pixel(50, 17), black));
}

TEST_F(ImGuiPainterTest, convex_shapes_fill_in_either_winding_and_pictures_take_their_tint) {
    const Background black{0, 0, 0};
    ColorImage white;
    white.width = 2;
    white.height = 2;
    white.rgba.assign(16, 255);
    const GlTexture texture(white, TextureFilter::nearest, "white");
    ASSERT_TRUE(texture);
    const std::array<Vec2, 3> clockwise{Vec2{10, 10}, Vec2{60, 10}, Vec2{35, 60}};
    const std::array<Vec2, 3> counter{Vec2{70, 10}, Vec2{95, 60}, Vec2{120, 10}};
    paint(black, [&](Painter& p) {
        p.fill_convex(clockwise, opaque(255, 255, 0));
        p.fill_convex(counter, opaque(255, 255, 0));
        p.image(texture.handle(), rect(150, 10, 200, 60), unmultiplied(255, 255, 255, 128));
        p.fill_circle({250, 35}, 10, opaque(0, 255, 255));
    });
    EXPECT_EQ(window.pixel(35, 25)[0], 255);
    EXPECT_EQ(window.pixel(95, 25)[0], 255);
    EXPECT_NEAR(window.pixel(175, 35)[0], 128, 1);
    EXPECT_EQ(window.pixel(250, 35)[1], 255);
    EXPECT_TRUE(same_rgb(window.pixel(265, 35), black));
}

// The visual order of a right-to-left line for this sample: every character reversed, points
// included, as reordering without moving marks does. (The board's own shaping is the text
// library's; this sample only needs letters in the right order on screen.)
std::string visual(std::string_view logical) {
    std::u32string chars = decode_utf8(logical);
    std::reverse(chars.begin(), chars.end());
    return encode_utf8(chars);
}

class FontSampleTest : public ::testing::TestWithParam<FontPreset> {};

TEST_P(FontSampleTest, every_family_draws_hebrew_english_niqqud_and_weather_symbols) {
    testing::GlTestWindow& window = testing::GlTestWindow::shared();
    ASSERT_TRUE(window.ready()) << window.error();
    window.fonts().install_fonts(FontConfig{GetParam(), ""});
    const ThemePalette palette = theme_palette(ThemePreset::heritage);
    const std::string lines[] = {
        visual("שבת שלום ומבורך — פרשת בראשית"),
        "Shabbat Shalom - Candle lighting 4:32 pm",
        visual("בְּרֵאשִׁית בָּרָא אֱלֹהִים אֵת הַשָּׁמַיִם"),
        "\u26A1 \u2744 \u2614 \U0001F32B \u2601 \u2600 \U0001F32C \u26C5  38\u00B0F \u2022 \u2026 \u20AA",
    };
    const struct {
        FontFamily family;
        float size;
        const char* name;
    } rows[] = {
        {FontFamily::proportional, 46.0F, "proportional 46"},
        {FontFamily::proportional, 18.0F, "proportional 18"},
        {FontFamily::bold, 20.0F, "bold 20"},
        {FontFamily::monospace, 16.5F, "monospace 16.5"},
    };
    std::vector<Rect> drawn;
    window.frame({palette.card_fill.r, palette.card_fill.g, palette.card_fill.b}, [&](ImDrawList& list) {
        ImGuiPainter painter(list, window.fonts());
        float y = 10.0F;
        for (const auto& row : rows) {
            painter.text({10, y}, row.name, TextStyle{FontFamily::proportional, 12.0F, palette.muted_text});
            y += 14.0F;
            for (const std::string& line : lines) {
                const Vec2 size = painter.measure_text(line, row.family, row.size);
                // Hebrew lines are right-aligned, as on the board.
                const float x = line == lines[0] || line == lines[2] ? 1090.0F - size.x : 10.0F;
                painter.text({x, y}, line, TextStyle{row.family, row.size, palette.body_text});
                drawn.push_back(Rect{{x, y}, {x + size.x, y + size.y}});
                y += row.size + 4.0F;
            }
            y += 6.0F;
        }
    });
    const char* preset = GetParam() == FontPreset::david_libre ? "david_libre" : "noto_sans_hebrew";
    const auto png = testing::test_output_dir() / (std::string("fonts_") + preset + ".png");
    EXPECT_TRUE(window.write_png(png)) << png;

    // Every line left ink inside its measured box.
    const Background bg{palette.card_fill.r, palette.card_fill.g, palette.card_fill.b};
    for (const Rect& box : drawn) {
        int inked = 0;
        for (int y = static_cast<int>(box.min.y); y < static_cast<int>(box.max.y) && y < 760; ++y)
            for (int x = static_cast<int>(box.min.x); x < static_cast<int>(box.max.x) && x < 1100; ++x)
                if (!same_rgb(window.pixel(x, y), bg)) ++inked;
        EXPECT_GT(inked, 20) << box.min.x << "," << box.min.y;
    }
}

INSTANTIATE_TEST_SUITE_P(Presets, FontSampleTest,
                         ::testing::Values(FontPreset::noto_sans_hebrew, FontPreset::david_libre));

}  // namespace
}  // namespace merovan

namespace merovan {
namespace {

// A window resize or a new configuration bakes the fonts again while the program runs; the
// frames after it still draw.
TEST_F(ImGuiPainterTest, frames_after_the_fonts_were_baked_again_still_draw) {
    const Background black{0, 0, 0};
    for (float scale : {1.0F, 1.2F, 1.0F}) {
        SCOPED_TRACE(scale);
        window.fonts().set_layout_scale(scale);
        paint(black, [&](Painter& p) {
            p.fill_rect(rect(0, 0, 5, 5), opaque(255, 0, 0));
            p.text({10, 0}, "Zmanim", TextStyle{FontFamily::proportional, 30.0F, opaque(255, 255, 255)});
        });
        EXPECT_EQ(window.pixel(2, 2)[0], 255);
        int inked = 0;
        for (int x = 10; x < 100; ++x)
            for (int y = 0; y < 30; ++y) inked += window.pixel(x, y)[1] > 0 ? 1 : 0;
        EXPECT_GT(inked, 50);
    }
}

}  // namespace
}  // namespace merovan
