#include "render/status_palette.hpp"

#include "render/theme_palette.hpp"
#include "support/contrast.hpp"

#include <gtest/gtest.h>

namespace merovan {
namespace {

using testing::contrast_ratio;
using testing::readable_contrast;
using testing::Rgb8;

constexpr ThemePreset all_themes[] = {ThemePreset::heritage, ThemePreset::classic_dark,  ThemePreset::steel_blue,
                                      ThemePreset::forest,   ThemePreset::high_contrast, ThemePreset::paper_light};

Rgb8 rgb(Colour colour) { return {colour.r, colour.g, colour.b}; }

TEST(StatusPalette, the_contrast_measure_gives_the_known_ratios) {
    EXPECT_NEAR(contrast_ratio({0, 0, 0}, {255, 255, 255}), 21.0, 1e-9);
    EXPECT_NEAR(contrast_ratio({255, 255, 255}, {0, 0, 0}), 21.0, 1e-9);
    EXPECT_NEAR(contrast_ratio({119, 113, 100}, {119, 113, 100}), 1.0, 1e-9);
    // The CHECK the window used to draw on heritage's grey, as it was measured on the screen.
    EXPECT_NEAR(contrast_ratio({216, 88, 80}, {119, 113, 100}), 1.26, 0.01);
    EXPECT_NEAR(contrast_ratio({118, 118, 118}, {255, 255, 255}), 4.54, 0.01);  // the grey at the limit
}

// Every text of the window against every fill it is drawn on, in every theme.
TEST(StatusPalette, every_text_reaches_4_5_to_1_on_every_fill_it_lies_on_in_every_theme) {
    struct Pair {
        const char* what;
        Colour StatusPalette::*text;
        Colour StatusPalette::*fill;
    };
    const Pair pairs[] = {
        {"plain text on the window", &StatusPalette::text, &StatusPalette::fill},
        {"plain text on a grid stripe", &StatusPalette::text, &StatusPalette::stripe},
        {"the title", &StatusPalette::title_text, &StatusPalette::title_fill},
        {"the button's label and the title's marks, hovered", &StatusPalette::title_text,
         &StatusPalette::title_hovered},
        {"OK", &StatusPalette::band_text, &StatusPalette::ok_band},
        {"CHECK and the warnings", &StatusPalette::band_text, &StatusPalette::check_band},
        {"the test offset and time", &StatusPalette::band_text, &StatusPalette::test_band},
    };
    for (const ThemePreset theme : all_themes) {
        const StatusPalette palette = status_palette(theme);
        for (const Pair& pair : pairs) {
            SCOPED_TRACE(std::to_string(static_cast<int>(theme)) + ": " + pair.what);
            EXPECT_GE(contrast_ratio(rgb(palette.*pair.text), rgb(palette.*pair.fill)), readable_contrast);
        }
    }
}

TEST(StatusPalette, the_window_keeps_the_board_s_own_style_and_the_state_colours) {
    for (const ThemePreset theme : all_themes) {
        SCOPED_TRACE(static_cast<int>(theme));
        const StatusPalette palette = status_palette(theme);
        const ThemePalette board = theme_palette(theme);
        EXPECT_EQ(palette.fill, board.board_fill);
        EXPECT_EQ(palette.text, board.body_text);
        EXPECT_EQ(palette.title_fill, board.header_fill);
        EXPECT_EQ(palette.title_text, board.header_text);
        EXPECT_EQ(palette.ok_band, opaque(53, 171, 112));
        EXPECT_EQ(palette.check_band, opaque(225, 86, 78));
        EXPECT_EQ(palette.test_band, opaque(235, 190, 62));
        EXPECT_NE(palette.stripe, palette.fill);  // the rows are told apart
    }
    EXPECT_EQ(status_palette(static_cast<ThemePreset>(99)), status_palette(ThemePreset::heritage));
}

}  // namespace
}  // namespace merovan
