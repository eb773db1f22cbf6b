#pragma once
// The reading-order box of a field holding Hebrew: while the owner types, the toolkit's field shows
// the logical text its caret moves through, which reads backwards; a read-only box beside it shows
// the text as the board will, wrapped at the field's width, each row shaped right to left.
//
// The box lies over the page like a tooltip and takes no room in it: nothing on the page moves when
// an entry starts or ends, so a click lands where the owner saw the control. It goes under the
// field, or over it where the screen has no room below; never where the pointer is, so the control
// under the pointer is never hidden. A click on the box itself only ends the entry (as a click
// anywhere off the field does) and never reaches a control it hides.

#include <imgui.h>
#include <imgui_internal.h>

#include <optional>
#include <string>

namespace merovan {

/// After a text field: while it is being edited and holds a Hebrew letter, shows the box for it.
void reading_order_box(const std::string& text);

/// Where a box of `size` goes for a field at `field`, `gap` apart from it, on `screen`, with the
/// pointer at `pointer` (none when it is not over the window): under the field, else over it,
/// the first that fits the screen and does not hold the pointer; else the first without the
/// pointer (clipped by the screen).
ImRect place_reading_order_box(const ImRect& field, ImVec2 size, float gap, const ImRect& screen,
                               std::optional<ImVec2> pointer);

}  // namespace merovan
