#include "render/status_palette.hpp"

#include "render/theme_palette.hpp"

#include <array>
#include <cstddef>

namespace merovan {
namespace {

// The two colours a theme's palette does not give, in ThemePreset order: heritage, classic_dark,
// steel_blue, forest, high_contrast, paper_light. The stripe is the fill moved a little away from
// the body text (darker under light text), so that the text keeps its contrast on it; the hovered
// fill is the accent behind dark header text, a lighter header fill behind light header text.
struct ThemeExtras {
    Colour stripe;
    Colour title_hovered;
};

constexpr std::array<ThemeExtras, 6> extras{{
    {opaque(108, 102, 90), opaque(226, 183, 105)},
    {opaque(20, 34, 40), opaque(36, 84, 96)},
    {opaque(22, 32, 44), opaque(255, 215, 90)},
    {opaque(24, 34, 27), opaque(240, 220, 60)},
    {opaque(24, 24, 24), opaque(255, 230, 80)},
    {opaque(219, 214, 202), opaque(52, 80, 88)},
}};

}  // namespace

StatusPalette status_palette(ThemePreset theme) {
    if (static_cast<std::size_t>(theme) >= extras.size()) theme = ThemePreset::heritage;
    const ThemePalette board = theme_palette(theme);
    const ThemeExtras& extra = extras[static_cast<std::size_t>(theme)];
    return StatusPalette{
        .fill = board.board_fill,
        .stripe = extra.stripe,
        .text = board.body_text,
        .title_fill = board.header_fill,
        .title_hovered = extra.title_hovered,
        .title_text = board.header_text,
        .ok_band = opaque(53, 171, 112),
        .check_band = opaque(225, 86, 78),
        .test_band = opaque(235, 190, 62),
        .band_text = opaque(24, 19, 14),
    };
}

}  // namespace merovan
