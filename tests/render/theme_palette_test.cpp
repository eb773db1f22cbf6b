#include "render/theme_palette.hpp"

#include <gtest/gtest.h>

namespace merovan {
namespace {

constexpr ThemePreset all_themes[] = {ThemePreset::heritage,   ThemePreset::classic_dark,  ThemePreset::steel_blue,
                                      ThemePreset::forest,     ThemePreset::high_contrast, ThemePreset::paper_light};

TEST(ThemePalette, heritage_alone_has_the_bar_look_and_paper_light_alone_is_light) {
    for (ThemePreset theme : all_themes) {
        SCOPED_TRACE(static_cast<int>(theme));
        const ThemePalette palette = theme_palette(theme);
        EXPECT_EQ(palette.look_flag, theme == ThemePreset::heritage);
        EXPECT_EQ(palette.dark_theme, theme != ThemePreset::paper_light);
        // The board style follows the palette: the dark flag and the board's fill everywhere.
        const BoardStyle style = compute_board_style(theme);
        EXPECT_EQ(style.dark_mode, palette.dark_theme);
        EXPECT_EQ(style.fill, palette.board_fill);
        EXPECT_EQ(style.item_spacing, (Vec2{8.0F, 5.0F}));
        EXPECT_EQ(palette.board_fill.a, 255);
    }
}

TEST(ThemePalette, columns_follow_the_theme_order) {
    // One field per theme, from different rows, so a swapped row or column shows.
    EXPECT_EQ(theme_palette(ThemePreset::heritage).accent_color, opaque(226, 183, 105));
    EXPECT_EQ(theme_palette(ThemePreset::classic_dark).top_bar_fill, opaque(12, 42, 51));
    EXPECT_EQ(theme_palette(ThemePreset::steel_blue).frame_stroke, opaque(120, 140, 160));
    EXPECT_EQ(theme_palette(ThemePreset::forest).highlight_fill, opaque(46, 67, 49));
    EXPECT_EQ(theme_palette(ThemePreset::high_contrast).muted_text, opaque(220, 220, 220));
    EXPECT_EQ(theme_palette(ThemePreset::paper_light).body_text, opaque(31, 39, 40));
    EXPECT_EQ(theme_palette(ThemePreset::paper_light).ticker_fill, opaque(27, 47, 53));
    EXPECT_EQ(theme_palette(ThemePreset::heritage).highlight_text, opaque(52, 37, 23));
}

}  // namespace
}  // namespace merovan
