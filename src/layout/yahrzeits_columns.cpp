/*
 * Lays out two texts side by side, with blankness alone deciding which boxes there are and how
 * large. yahrzeits_texts picks the entries; layout_yahrzeits_body then stops with the message flag
 * or gives each half of the area to layout_names_box.
 */
#include "layout/yahrzeits_columns.hpp"

#include "common/white_space.hpp"
#include "layout/board_strip.hpp"

namespace merovan {
namespace {

NamesBoxLayout layout_names_box(const Rect& cell, std::string_view text) {
    NamesBoxLayout box;
    box.cell = cell;
    box.text_shown = !is_blank(text);
    if (box.text_shown) {
        box.frame = layout_frame(cell, frames::names_box);
    } else {
        // Nothing inside: the frame shrinks to its stroke and margins.
        const float side = 2.0F * (frames::names_box.stroke + frames::names_box.inner.left);
        // With stroke 1 and inner margin 10 the side is 2 x (1 + 10) = 22 points, whatever the
        // cell's size.
        box.frame = layout_frame(Rect{cell.min, {cell.min.x + side, cell.min.y + side}}, frames::names_box);
    }
    return box;
}

}  // namespace

std::array<std::string_view, 2> yahrzeits_texts(std::span<const std::string> mispalelim) {
    // These are views into the caller's strings, which must outlive them.
    return {mispalelim.size() > 0 ? std::string_view(mispalelim[0]) : std::string_view(),
            mispalelim.size() > 1 ? std::string_view(mispalelim[1]) : std::string_view()};
}

YahrzeitsBodyLayout layout_yahrzeits_body(const Rect& area, const std::array<std::string_view, 2>& texts) {
    YahrzeitsBodyLayout body;
    body.area = area;
    body.empty_message = is_blank(texts[0]) && is_blank(texts[1]);
    // Both boxes keep their default values here, so check empty_message before using them.
    if (body.empty_message) return body;
    const auto cells =
        split_strip(area, StripAxis::horizontal, std::array{StripSize::relative(0.5F), StripSize::remainder()});
    body.left = layout_names_box(cells[0], texts[0]);
    body.right = layout_names_box(cells[1], texts[1]);
    return body;
}

}  // namespace merovan
