#include "render/status_palette.hpp"

#include "render/theme_palette.hpp"

#include <array>
#include <cstddef>

namespace merovan {
namespace {

// What a theme's palette does not give, in ThemePreset order: heritage, classic_dark, steel_blue,
// forest, high_contrast, paper_light. The stripe is the window's fill moved a little away from the
// body text (lighter under light text on a dark fill, darker under dark text), so that the text
// keeps its contrast on it; the hovered fill is the accent behind dark header text, a lighter
// header fill behind light header text.
struct ThemeExtras {
    bool on_card_fill;  // the body text on the board fill is under 7:1: the window takes the card fill
    Colour stripe;
    Colour title_hovered;
};

constexpr std::array<ThemeExtras, 6> extras{{
    {true, opaque(56, 44, 33), opaque(226, 183, 105)},
    {false, opaque(20, 34, 40), opaque(36, 84, 96)},
    {false, opaque(22, 32, 44), opaque(255, 215, 90)},
    {false, opaque(24, 34, 27), opaque(240, 220, 60)},
    {false, opaque(24, 24, 24), opaque(255, 230, 80)},
    {false, opaque(219, 214, 202), opaque(52, 80, 88)},
}};

}  // namespace

StatusPalette status_palette(ThemePreset theme) {
    if (static_cast<std::size_t>(theme) >= extras.size()) theme = ThemePreset::heritage;
    const ThemePalette board = theme_palette(theme);
    const ThemeExtras& extra = extras[static_cast<std::size_t>(theme)];
    return StatusPalette{
        .fill = extra.on_card_fill ? board.card_fill : board.board_fill,
        .stripe = extra.stripe,
        .text = board.body_text,
        .mark = board.muted_text,
        .title_fill = board.header_fill,
        .title_hovered = extra.title_hovered,
        .title_text = board.header_text,
        // Lighter than the green (53, 171, 112) and red (225, 86, 78) of the words they hold, so
        // that the dark ink on them reaches 7:1.
        .ok_band = opaque(70, 185, 125),
        .check_band = opaque(246, 132, 120),
        .test_band = opaque(235, 190, 62),
        .band_text = opaque(24, 19, 14),
    };
}

}  // namespace merovan
