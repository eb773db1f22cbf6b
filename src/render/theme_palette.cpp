#include "render/theme_palette.hpp"

#include <array>
#include <cstddef>

namespace merovan {
namespace {

struct Column {
    Colour board_fill, card_fill, frame_stroke, header_fill, header_text, top_bar_fill, top_bar_text, body_text,
        muted_text, accent_color, highlight_text, highlight_fill, ticker_fill;
};

// One record per theme, in ThemePreset order; the fields in ThemePalette order.
constexpr std::array<Column, 6> themes{{
    // heritage
    {opaque(119, 113, 100), opaque(35, 25, 17), opaque(174, 169, 156), opaque(218, 215, 204), opaque(24, 19, 14),
     opaque(35, 25, 17), opaque(250, 247, 239), opaque(250, 247, 239), opaque(210, 204, 192), opaque(226, 183, 105),
     opaque(52, 37, 23), opaque(236, 224, 195), opaque(35, 25, 17)},
    // classic_dark
    {opaque(8, 18, 22), opaque(17, 31, 37), opaque(45, 70, 78), opaque(24, 61, 70), opaque(244, 241, 228),
     opaque(12, 42, 51), opaque(250, 247, 236), opaque(239, 240, 234), opaque(170, 187, 187), opaque(242, 183, 73),
     opaque(242, 183, 73), opaque(49, 65, 55), opaque(7, 27, 33)},
    // steel_blue
    {opaque(10, 16, 24), opaque(18, 28, 44), opaque(120, 140, 160), opaque(210, 220, 230), opaque(10, 16, 24),
     opaque(13, 45, 72), opaque(244, 249, 255), opaque(235, 245, 255), opaque(185, 200, 214), opaque(255, 215, 90),
     opaque(255, 215, 90), opaque(42, 59, 76), opaque(8, 12, 18)},
    // forest
    {opaque(12, 18, 14), opaque(18, 28, 22), opaque(130, 150, 135), opaque(220, 226, 220), opaque(12, 18, 14),
     opaque(25, 64, 43), opaque(245, 249, 240), opaque(238, 244, 238), opaque(190, 200, 190), opaque(240, 220, 60),
     opaque(240, 220, 60), opaque(46, 67, 49), opaque(10, 14, 11)},
    // high_contrast
    {opaque(0, 0, 0), opaque(12, 12, 12), opaque(255, 255, 255), opaque(255, 255, 255), opaque(0, 0, 0),
     opaque(0, 0, 0), opaque(255, 255, 255), opaque(255, 255, 255), opaque(220, 220, 220), opaque(255, 230, 80),
     opaque(255, 230, 80), opaque(60, 60, 60), opaque(0, 0, 0)},
    // paper_light
    {opaque(231, 227, 217), opaque(255, 252, 245), opaque(195, 185, 168), opaque(36, 57, 63), opaque(255, 250, 238),
     opaque(26, 48, 55), opaque(255, 251, 240), opaque(31, 39, 40), opaque(99, 105, 100), opaque(178, 105, 25),
     opaque(178, 105, 25), opaque(247, 232, 199), opaque(27, 47, 53)},
}};

}  // namespace

ThemePalette theme_palette(ThemePreset theme) {
    auto index = static_cast<std::size_t>(theme);
    if (index >= themes.size()) {
        theme = ThemePreset::heritage;
        index = 0;
    }
    const Column& c = themes[index];
    ThemePalette palette{c.board_fill,     c.card_fill,      c.frame_stroke, c.header_fill, c.header_text,
                         c.top_bar_fill,   c.top_bar_text,   c.body_text,    c.muted_text,  c.accent_color,
                         c.highlight_text, c.highlight_fill, c.ticker_fill};
    palette.look_flag = theme == ThemePreset::heritage;
    palette.dark_theme = theme != ThemePreset::paper_light;
    return palette;
}

}  // namespace merovan
