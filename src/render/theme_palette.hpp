#pragma once
// The board's colours for each theme, and the style record the board keeps for the GUI toolkit.

#include "config/config_enums.hpp"
#include "render/colour.hpp"
#include "render/geometry.hpp"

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

/// What the board sets in the GUI toolkit's style. The toolkit has no light/dark flag of its own,
/// so the board keeps it here for whoever asks (the Owner Center's widgets, the ticker).
struct BoardStyle {
    bool dark_mode = true;
    Colour fill;                    // window, panel and the four widget background fills
    Vec2 item_spacing{8.0F, 5.0F};  // between neighbouring items, points

    bool operator==(const BoardStyle&) const = default;
};

/// The board style of a theme: its dark flag, its `board_fill` and the board's item spacing.
BoardStyle compute_board_style(ThemePreset theme);

}  // namespace merovan
