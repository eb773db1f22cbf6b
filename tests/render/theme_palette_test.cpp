/*
 * Compares the palette of each theme with colours written out by hand, then checks the board style
 * derived from it and the premultiplied form of two scaled colours. The colour check is done
 * twice: a few hand-picked cells catch swapped rows or columns, and a full table covers the
 * thirteen colours it lists for all six themes. The theme list and the table are tied by position,
 * since the index of a theme in the list selects its column in each table row. The tests share
 * only these constants, so they can run in any order.
 */
#include "render/theme_palette.hpp"

#include <gtest/gtest.h>

#include <array>
#include <iterator>
#include <string>

namespace merovan {
namespace {

// The order is part of the test: position t here reads column t of design_table. Reordering this
// list without reordering the columns makes the table test compare the wrong themes.
constexpr ThemePreset all_themes[] = {ThemePreset::heritage, ThemePreset::classic_dark,  ThemePreset::steel_blue,
                                      ThemePreset::forest,   ThemePreset::high_contrast, ThemePreset::paper_light};

TEST(ThemePalette, heritage_alone_has_the_bar_look_and_paper_light_alone_is_light) {
    for (ThemePreset theme : all_themes) {
        SCOPED_TRACE(static_cast<int>(theme));
        const ThemePalette palette = theme_palette(theme);
        // Comparing the flag with a condition checks both directions at once: it must be set for
        // heritage and clear for the other five.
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
    // Heritage is the one theme where highlight_text and accent_color differ, (52, 37, 23) against
    // (226, 183, 105). In the other five columns the two rows are equal, so only this column can
    // reveal that they were swapped.
    EXPECT_EQ(theme_palette(ThemePreset::heritage).highlight_text, opaque(52, 37, 23));
}

// The theme table as the board's design writes it: one line per colour, one entry per theme.
struct FieldRow {
    const char* name;
    // A pointer to member lets one loop read whichever colour the row is about.
    Colour ThemePalette::*field;
    // The outer index is the theme, the inner one red, green and blue. For board_fill, rgb[5] is
    // {231, 227, 217}, the paper_light entry.
    std::array<std::array<int, 3>, 6> rgb;
};

const FieldRow design_table[] = {
    {"board_fill",
     &ThemePalette::board_fill,
     {{{119, 113, 100}, {8, 18, 22}, {10, 16, 24}, {12, 18, 14}, {0, 0, 0}, {231, 227, 217}}}},
    {"card_fill",
     &ThemePalette::card_fill,
     {{{35, 25, 17}, {17, 31, 37}, {18, 28, 44}, {18, 28, 22}, {12, 12, 12}, {255, 252, 245}}}},
    {"frame_stroke",
     &ThemePalette::frame_stroke,
     {{{174, 169, 156}, {45, 70, 78}, {120, 140, 160}, {130, 150, 135}, {255, 255, 255}, {195, 185, 168}}}},
    {"header_fill",
     &ThemePalette::header_fill,
     {{{218, 215, 204}, {24, 61, 70}, {210, 220, 230}, {220, 226, 220}, {255, 255, 255}, {36, 57, 63}}}},
    {"header_text",
     &ThemePalette::header_text,
     {{{24, 19, 14}, {244, 241, 228}, {10, 16, 24}, {12, 18, 14}, {0, 0, 0}, {255, 250, 238}}}},
    {"top_bar_fill",
     &ThemePalette::top_bar_fill,
     {{{35, 25, 17}, {12, 42, 51}, {13, 45, 72}, {25, 64, 43}, {0, 0, 0}, {26, 48, 55}}}},
    {"top_bar_text",
     &ThemePalette::top_bar_text,
     {{{250, 247, 239}, {250, 247, 236}, {244, 249, 255}, {245, 249, 240}, {255, 255, 255}, {255, 251, 240}}}},
    {"body_text",
     &ThemePalette::body_text,
     {{{250, 247, 239}, {239, 240, 234}, {235, 245, 255}, {238, 244, 238}, {255, 255, 255}, {31, 39, 40}}}},
    {"muted_text",
     &ThemePalette::muted_text,
     {{{210, 204, 192}, {170, 187, 187}, {185, 200, 214}, {190, 200, 190}, {220, 220, 220}, {99, 105, 100}}}},
    {"accent_color",
     &ThemePalette::accent_color,
     {{{226, 183, 105}, {242, 183, 73}, {255, 215, 90}, {240, 220, 60}, {255, 230, 80}, {178, 105, 25}}}},
    {"highlight_text",
     &ThemePalette::highlight_text,
     {{{52, 37, 23}, {242, 183, 73}, {255, 215, 90}, {240, 220, 60}, {255, 230, 80}, {178, 105, 25}}}},
    {"highlight_fill",
     &ThemePalette::highlight_fill,
     {{{236, 224, 195}, {49, 65, 55}, {42, 59, 76}, {46, 67, 49}, {60, 60, 60}, {247, 232, 199}}}},
    {"ticker_fill",
     &ThemePalette::ticker_fill,
     {{{35, 25, 17}, {7, 27, 33}, {8, 12, 18}, {10, 14, 11}, {0, 0, 0}, {27, 47, 53}}}},
};

TEST(ThemePalette, every_theme_yields_its_column_of_the_design_table_all_opaque) {
    // An index is needed here because it picks both the theme and its column. Indexing std::array
    // is unchecked, so the theme list must not grow beyond the six columns.
    for (std::size_t t = 0; t < std::size(all_themes); ++t) {
        const ThemePalette palette = theme_palette(all_themes[t]);
        for (const auto& row : design_table) {
            SCOPED_TRACE(std::string(row.name) + " of theme " + std::to_string(t));
            const auto& rgb = row.rgb[t];
            // The table holds plain ints, so its entries must stay within 0 to 255: the cast would
            // silently turn 256 into 0.
            EXPECT_EQ(palette.*row.field, opaque(static_cast<std::uint8_t>(rgb[0]), static_cast<std::uint8_t>(rgb[1]),
                                                 static_cast<std::uint8_t>(rgb[2])));
        }
    }
}

TEST(ThemePalette, a_value_outside_the_six_themes_gets_heritage) {
    EXPECT_EQ(theme_palette(static_cast<ThemePreset>(6)), theme_palette(ThemePreset::heritage));
    EXPECT_EQ(theme_palette(static_cast<ThemePreset>(255)), theme_palette(ThemePreset::heritage));
}

TEST(ThemePalette, scaled_palette_colours_follow_the_premultiplied_rule) {
    const ThemePalette heritage = theme_palette(ThemePreset::heritage);
    // Alpha is 0.65 x 255 = 165.75, rounded to 166, and each channel shrinks in proportion: 226 x
    // 166 / 255 = 147.1 gives 147.
    EXPECT_EQ(to_premultiplied(scaled(heritage.accent_color, 0.65F)), (PremultipliedColour{147, 119, 68, 166}));
    // Shows rounding to nearest rather than truncation: 239 x 0.2 = 47.8 gives 48, while 247 x 0.2
    // = 49.4 gives 49.
    EXPECT_EQ(to_premultiplied(scaled(heritage.top_bar_text, 0.2F)), (PremultipliedColour{50, 49, 48, 51}));
}

}  // namespace
}  // namespace merovan
