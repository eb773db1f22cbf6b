#include "render/status_palette.hpp"

#include "render/theme_palette.hpp"
#include "support/contrast.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace merovan {
namespace {

using testing::contrast_ratio;
using testing::mark_contrast;
using testing::Rgb8;
using testing::small_text_value_contrast;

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

// Along each row, each run of pixels leaning a fifth of the way or more from the fill to the ink is
// a stroke, its inkiest pixel the stroke's core; a quarter of the cores reach the colour given.
TEST(StatusPalette, the_letter_core_measure_takes_the_upper_quartile_of_the_strokes_cores) {
    const auto grey = [](int v) {
        return std::array<std::uint8_t, 3>{static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v),
                                           static_cast<std::uint8_t>(v)};
    };
    const int rows[3][6] = {
        {0, 255, 0, 0, 200, 0},    // a crisp stem, and one at 78 %
        {0, 128, 128, 0, 100, 0},  // a stem across two pixels (core 50 %), and a faint one (39 %)
        {0, 40, 0, 0, 0, 0},       // 16 %: nothing drawn
    };
    std::vector<std::uint8_t> bytes;
    for (const auto& row : rows)
        for (const int value : row)
            for (const std::uint8_t channel : grey(value)) bytes.push_back(channel);
    const testing::PixelView picture{bytes, 6, 3, 3};
    EXPECT_EQ(testing::core_colour(picture, {255, 255, 255}, {0, 0, 0}, 0, 0, 6, 3), (Rgb8{255, 255, 255}));
    EXPECT_EQ(testing::core_colour(picture, {255, 255, 255}, {0, 0, 0}, 2, 0, 6, 3), (Rgb8{200, 200, 200}));
    EXPECT_EQ(testing::core_colour(picture, {255, 255, 255}, {0, 0, 0}, 0, 1, 6, 2), (Rgb8{128, 128, 128}));
    EXPECT_EQ(testing::core_colour(picture, {255, 255, 255}, {0, 0, 0}, 0, 2, 6, 3), std::nullopt);
    // With a dark ink on a light fill, the dark pixels are the strokes: the row is one stroke.
    EXPECT_EQ(testing::core_colour(picture, {0, 0, 0}, {255, 255, 255}, 0, 2, 6, 3), (Rgb8{0, 0, 0}));
}

// Every text of the window against every fill it is drawn on, in every theme: 7:1 by value, so
// that its small anti-aliased letters read at 4.5:1 at their cores on the screen.
TEST(StatusPalette, every_text_reaches_7_to_1_by_value_on_every_fill_it_lies_on_in_every_theme) {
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
            EXPECT_GE(contrast_ratio(rgb(palette.*pair.text), rgb(palette.*pair.fill)), small_text_value_contrast);
        }
    }
}

// Every mark that shows a control or its state, against what lies next to it, in every theme.
TEST(StatusPalette, every_mark_reaches_3_to_1_on_what_lies_next_to_it_in_every_theme) {
    struct Pair {
        const char* what;
        Colour StatusPalette::*mark;
        Colour StatusPalette::*next_to_it;
    };
    const Pair pairs[] = {
        {"the focus mark round the button", &StatusPalette::text, &StatusPalette::fill},
        {"the close cross and the collapse arrow on the title bar", &StatusPalette::title_text,
         &StatusPalette::title_fill},
        {"the close cross on its hovered disc", &StatusPalette::title_text, &StatusPalette::title_hovered},
        {"the button's border", &StatusPalette::mark, &StatusPalette::fill},
        {"a scroll bar's grab, the resize grip", &StatusPalette::mark, &StatusPalette::fill},
    };
    for (const ThemePreset theme : all_themes) {
        const StatusPalette palette = status_palette(theme);
        for (const Pair& pair : pairs) {
            SCOPED_TRACE(std::to_string(static_cast<int>(theme)) + ": " + pair.what);
            EXPECT_GE(contrast_ratio(rgb(palette.*pair.mark), rgb(palette.*pair.next_to_it)), mark_contrast);
        }
    }
}

// The board's own style: its body text, its header colours, its board fill where the body text
// reaches 7:1 on it, else its card fill (heritage alone); the bands the same in every theme.
TEST(StatusPalette, the_window_keeps_the_board_s_own_style_and_the_state_colours) {
    for (const ThemePreset theme : all_themes) {
        SCOPED_TRACE(static_cast<int>(theme));
        const StatusPalette palette = status_palette(theme);
        const ThemePalette board = theme_palette(theme);
        const bool board_fill_reads = contrast_ratio(rgb(board.body_text), rgb(board.board_fill)) >= 7.0;
        EXPECT_EQ(board_fill_reads, theme != ThemePreset::heritage);
        EXPECT_EQ(palette.fill, board_fill_reads ? board.board_fill : board.card_fill);
        EXPECT_EQ(palette.text, board.body_text);
        EXPECT_EQ(palette.mark, board.muted_text);
        EXPECT_EQ(palette.title_fill, board.header_fill);
        EXPECT_EQ(palette.title_text, board.header_text);
        EXPECT_EQ(palette.ok_band, status_palette(ThemePreset::paper_light).ok_band);
        EXPECT_EQ(palette.check_band, status_palette(ThemePreset::paper_light).check_band);
        EXPECT_EQ(palette.test_band, opaque(235, 190, 62));
        EXPECT_NE(palette.stripe, palette.fill);  // the rows are told apart
    }
    EXPECT_EQ(status_palette(static_cast<ThemePreset>(99)), status_palette(ThemePreset::heritage));
}

}  // namespace
}  // namespace merovan
