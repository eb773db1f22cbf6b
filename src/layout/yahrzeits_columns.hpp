#pragma once
// The body of the Yahrzeits panel: the first two entries of the week's names side by side, each in
// its own names box, or one centred message when both are blank.
//
//   entries (trimmed for the test only)   shows
//   none, or both blank                   the message, centred in the whole body
//   at least one not blank                a horizontal strip 0.5 | rest of two names boxes
//
// A names box is a frame (stroke 1.0, inner margin 10, radius 6, no outer margin). A box whose text
// is not blank fills its cell; a blank one is a frame with nothing inside, only as large as its
// stroke and margins, at its cell's top left. Entries past the second are not shown.

#include "layout/frame_box.hpp"
#include "render/geometry.hpp"

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace merovan {

/// The left and right box texts: the first and second entries, the empty text for a missing one.
std::array<std::string_view, 2> yahrzeits_texts(std::span<const std::string> mispalelim);

/// One names box.
struct NamesBoxLayout {
    Rect cell;
    FrameRects frame;
    bool text_shown = false;  // the text is not blank: the box fills its cell and shows it

    bool operator==(const NamesBoxLayout&) const = default;
};

/// The Yahrzeits body's geometry.
struct YahrzeitsBodyLayout {
    bool empty_message = false;  // both texts blank: the message in `area`, no boxes
    Rect area;                   // the whole body
    NamesBoxLayout left;
    NamesBoxLayout right;

    bool operator==(const YahrzeitsBodyLayout&) const = default;
};

/// The body in `area` for the box texts.
YahrzeitsBodyLayout layout_yahrzeits_body(const Rect& area, const std::array<std::string_view, 2>& texts);

}  // namespace merovan
