#pragma once
// The colours of the System Status window in each theme. The window is drawn in the board's own
// style: in the theme's body text, under a title bar in the theme's header colours, on the theme's
// board fill, or on its card fill where the body text on the board fill stays under 7:1 (heritage's
// mid grey): the window's texts are small (about 13 points) and anti-aliased, and the cores of
// their letters reach 4.5:1 on the screen only with about 7:1 by value. No red or green word
// reaches that on every theme's fill, so the state words and the warnings lie on bands of their
// own colour, the same in every theme: OK on green, CHECK and each warning on red, the test offset
// and time on amber, in a dark ink. Every mark of a control or a state (the focus mark, the title
// bar's close cross and collapse arrow, the button's border, a scroll bar's grab, the resize grip)
// reaches 3:1 on what lies next to it.

#include "config/config_enums.hpp"
#include "render/colour.hpp"

namespace merovan {

/// The System Status window's colours in one theme (all opaque).
struct StatusPalette {
    Colour fill;           // the window
    Colour stripe;         // every other row of the status grid
    Colour text;           // every plain text, on the fill and on the stripe; the focus mark
    Colour mark;           // the button's border, a scroll bar's grab, the resize grip, on the fill
    Colour title_fill;     // the title bar, focused or not, and the button at rest
    Colour title_hovered;  // the title bar's buttons and the button, hovered or pressed
    Colour title_text;     // the title, the marks of its buttons and the button's label
    Colour ok_band;        // behind "OK"
    Colour check_band;     // behind "CHECK" and every warning
    Colour test_band;      // behind the test offset and the test time
    Colour band_text;      // the words on the three bands

    bool operator==(const StatusPalette&) const = default;
};

/// The System Status colours of a theme (a value outside the six themes gets heritage's).
StatusPalette status_palette(ThemePreset theme);

}  // namespace merovan
