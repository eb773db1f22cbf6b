#pragma once
// The reading-order box of a field holding Hebrew: while the owner types, the toolkit's field shows
// the logical text its caret moves through, which reads backwards; a read-only box near it shows
// the text as the board will, wrapped at the field's width, each row shaped right to left, the
// rows aligned on their right (as Hebrew reads) and the box as wide as its widest row.
//
// The box lies over the window like a tooltip and takes no room in it: nothing in the window moves
// when an entry starts or ends. It lies where the window draws nothing (no text, no control, no
// line): beside the field on its right, else under it or over it (first on the field's left edge,
// then on its right edge), inside the area the field is seen in. Only where every one of these
// places hides something does it go under the field's right end (over it where the screen has no
// room below), where a field's own text and a label are least often, and never where the pointer
// is. It takes no input at all: a press where it lies goes to what
// lies under it (and, being off the field, ends the entry), however the pointer came there.

#include <imgui.h>
#include <imgui_internal.h>

#include <functional>
#include <optional>
#include <string>

namespace merovan {

/// After a text field: while it is being edited and holds a Hebrew letter, lays its box out for
/// show_reading_order_box.
void reading_order_box(const std::string& text);

/// Last thing inside a window whose fields may have laid a box out (before its End), once all
/// of the window has been drawn: shows the box a field of this window laid out in this frame.
void show_reading_order_box();

/// What placing a box depends on.
struct ReadingOrderPlace {
    ImRect field;                   // the field being edited
    ImVec2 size;                    // the box
    ImVec2 gap;                     // between the box and the field, beside it (x) and under or over it (y)
    ImRect area;                    // where the field is seen (its window's visible part)
    ImRect screen;                  // where a box may lie at all
    std::optional<ImVec2> pointer;  // none when it is not over the window
};

/// Where the box goes (see the header's comment). `hides_something` tells whether a box at a place
/// would hide something the window drew.
ImRect place_reading_order_box(const ReadingOrderPlace& place,
                               const std::function<bool(const ImRect&)>& hides_something);

}  // namespace merovan
