#include "render/theme_palette.hpp"

#include <array>
#include <cstddef>

namespace merovan {
namespace {

struct Rgb {
    std::uint8_t r, g, b;
};

// One row per palette field, one column per theme in ThemePreset order: heritage, classic_dark,
// steel_blue, forest, high_contrast, paper_light.
constexpr std::array<std::array<Rgb, 6>, 13> table{{
    {{{119, 113, 100}, {8, 18, 22}, {10, 16, 24}, {12, 18, 14}, {0, 0, 0}, {231, 227, 217}}},   // board_fill
    {{{35, 25, 17}, {17, 31, 37}, {18, 28, 44}, {18, 28, 22}, {12, 12, 12}, {255, 252, 245}}},  // card_fill
    {{{174, 169, 156},
      {45, 70, 78},
      {120, 140, 160},
      {130, 150, 135},
      {255, 255, 255},
      {195, 185, 168}}},                                                                                 // frame_stroke
    {{{218, 215, 204}, {24, 61, 70}, {210, 220, 230}, {220, 226, 220}, {255, 255, 255}, {36, 57, 63}}},  // header_fill
    {{{24, 19, 14}, {244, 241, 228}, {10, 16, 24}, {12, 18, 14}, {0, 0, 0}, {255, 250, 238}}},           // header_text
    {{{35, 25, 17}, {12, 42, 51}, {13, 45, 72}, {25, 64, 43}, {0, 0, 0}, {26, 48, 55}}},                 // top_bar_fill
    {{{250, 247, 239},
      {250, 247, 236},
      {244, 249, 255},
      {245, 249, 240},
      {255, 255, 255},
      {255, 251, 240}}},  // top_bar_text
    {{{250, 247, 239}, {239, 240, 234}, {235, 245, 255}, {238, 244, 238}, {255, 255, 255}, {31, 39, 40}}},  // body_text
    {{{210, 204, 192},
      {170, 187, 187},
      {185, 200, 214},
      {190, 200, 190},
      {220, 220, 220},
      {99, 105, 100}}},  // muted_text
    {{{226, 183, 105},
      {242, 183, 73},
      {255, 215, 90},
      {240, 220, 60},
      {255, 230, 80},
      {178, 105, 25}}},                                                                                // accent_color
    {{{52, 37, 23}, {242, 183, 73}, {255, 215, 90}, {240, 220, 60}, {255, 230, 80}, {178, 105, 25}}},  // highlight_text
    {{{236, 224, 195}, {49, 65, 55}, {42, 59, 76}, {46, 67, 49}, {60, 60, 60}, {247, 232, 199}}},      // highlight_fill
    {{{35, 25, 17}, {7, 27, 33}, {8, 12, 18}, {10, 14, 11}, {0, 0, 0}, {27, 47, 53}}},                 // ticker_fill
}};

}  // namespace

ThemePalette theme_palette(ThemePreset theme) {
    // A value outside the enumeration (only a fault elsewhere could make one) would index past
    // the table: it gets heritage's colours instead.
    if (static_cast<std::size_t>(theme) >= table[0].size()) theme = ThemePreset::heritage;
    const auto column = static_cast<std::size_t>(theme);
    const auto at = [&](std::size_t row) {
        const Rgb c = table[row][column];
        return opaque(c.r, c.g, c.b);
    };
    ThemePalette palette{at(0), at(1), at(2), at(3), at(4), at(5), at(6), at(7), at(8), at(9), at(10), at(11), at(12)};
    palette.look_flag = theme == ThemePreset::heritage;
    palette.dark_theme = theme != ThemePreset::paper_light;
    return palette;
}

BoardStyle compute_board_style(ThemePreset theme) {
    const ThemePalette palette = theme_palette(theme);
    return BoardStyle{palette.dark_theme, palette.board_fill, Vec2{8.0F, 5.0F}};
}

}  // namespace merovan
