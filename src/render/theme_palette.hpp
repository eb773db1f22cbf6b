#pragma once
// The board's colours for each theme: thirteen opaque colours and two flags, read by every drawer
// of the board and by the Owner Center. A palette is a copy of one column of a constant table, so
// building it every frame costs nothing.

#include "config/config_enums.hpp"
#include "render/colour.hpp"

namespace merovan {

/// Thirteen opaque colours and two flags of one theme.
struct ThemePalette {
    Colour board_fill;
    Colour card_fill;
    Colour frame_stroke;
    Colour header_fill;
    Colour header_text;
    Colour top_bar_fill;
    Colour top_bar_text;
    Colour body_text;
    Colour muted_text;
    Colour accent_color;
    Colour highlight_text;
    Colour highlight_fill;
    Colour ticker_fill;
    bool look_flag = false;   // heritage only: the bar look (else the accent look)
    bool dark_theme = false;  // every theme but paper_light

    bool operator==(const ThemePalette&) const = default;
};

/// The palette of a theme (a value outside the six themes gets heritage's).
ThemePalette theme_palette(ThemePreset theme);

}  // namespace merovan
