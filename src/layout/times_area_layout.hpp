#pragma once
// The times area, the centre cell of the middle row: Zmanim on the left, Tefillos above Classes on
// the right, in both languages.
//
//   bar look     a horizontal strip 0.54 | rest of three titled panels; the right cell a vertical
//                strip 0.6 / rest (Tefillos over Classes); no common frame
//   accent look  one frame filling the cell (outer margin 3, inner 16/16/12/12), holding a vertical
//                strip: the "Today's Schedule" header, exactly 30 s, over the cards, the rest; the
//                cards a horizontal strip 0.57 | rest, the right one vertical 0.67 / rest. Each card
//                is a frame filling its cell (outer 3, inner 10/10/8/8) holding its title row,
//                exactly 25 s, over its time rows, the rest.
//
// The accent frames hold their content at the cell less both margins, so they fill their cells
// however little they hold (w - 38 by h - 30 for the area, w - 26 by h - 22 for a card).
//
// When both lists of the right column hold rows and its fixed split (0.6 or 0.67 of its height for
// Tefillos) would give one of them a smaller font by its height than the other
// (layout/time_row_sizes.hpp), the column is shared by their rows instead, so that both lists get
// the same row height and font. Each card keeps its frame and title band (o: its height less its
// rows area), and with nt and nc rows, H the column's height and 5 the gap:
//
//   B = (H - 5 - 2 o - (nt + nc - 2) s) / (nt + nc)      the rows' common height
//   Tefillos cell = o + nt B + (nt - 1) s                 Classes: the rest, o + nc B + (nc - 1) s
//
// The fixed split stays when the fonts by height are equal (both lists fit at full size), when a
// list is empty (an empty Classes list changes neither Zmanim nor Tefillos) and when the column is
// too low for a row height of 1 point.

#include "layout/frame_box.hpp"
#include "layout/titled_panel.hpp"
#include "render/geometry.hpp"

#include <cstddef>
#include <variant>

namespace merovan {

/// How many rows the two lists of the right column hold.
struct TimesColumnRows {
    std::size_t tefillos = 0;
    std::size_t classes = 0;

    bool operator==(const TimesColumnRows&) const = default;
};

/// The times area in the bar look: three titled panels.
struct TimesAreaBarLook {
    TitledPanelLayout zmanim;
    TitledPanelLayout tefillos;
    TitledPanelLayout classes;

    bool operator==(const TimesAreaBarLook&) const = default;
};

/// One times card of the accent look.
struct TimesCardLayout {
    Rect cell;
    FrameRects frame;  // fill black at alpha 22, stroke 1.0 in top_bar_text x 0.14, radius 8
    Rect title;        // the title row (exactly 25 s)
    Rect rows;         // the time rows

    bool operator==(const TimesCardLayout&) const = default;
};

/// The times area in the accent look: one frame, the header line and three cards.
struct TimesAreaAccentLook {
    FrameRects frame;  // fill top_bar_fill, stroke 1.5 in accent_color x 0.55, radius 12
    Rect header;       // the "Today's Schedule" line (exactly 30 s)
    TimesCardLayout zmanim;
    TimesCardLayout tefillos;
    TimesCardLayout classes;

    bool operator==(const TimesAreaAccentLook&) const = default;
};

using TimesAreaLayout = std::variant<TimesAreaBarLook, TimesAreaAccentLook>;

/// The times area in the middle row's centre cell for lists of `rows` rows (none: the fixed split).
TimesAreaLayout layout_times_area(const Rect& cell, BoardDesign look, float scale, TimesColumnRows rows = {});

/// One times card in `cell`.
TimesCardLayout layout_times_card(const Rect& cell, float scale);

}  // namespace merovan
