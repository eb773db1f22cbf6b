#pragma once
// The colours of the System Status window in each theme. The window is drawn in the board's own
// style: on the theme's board fill, in the theme's body text, under a title bar in the theme's
// header colours. Every text on it reaches a contrast of at least 4.5:1 with what lies behind it.
// No red or green word reaches that on every theme's fill (on heritage's mid grey none does), so
// the state words and the warnings lie on bands of their own colour, the same in every theme: OK
// on green, CHECK and each warning on red, the test offset and time on amber, in a dark ink.

#include "config/config_enums.hpp"
#include "render/colour.hpp"

namespace merovan {

/// The System Status window's colours in one theme (all opaque).
struct StatusPalette {
    Colour fill;           // the window: the theme's board fill
    Colour stripe;         // every other row of the status grid
    Colour text;           // every plain text, on the fill and on the stripe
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
