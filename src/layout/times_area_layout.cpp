#include "layout/times_area_layout.hpp"

#include "layout/board_strip.hpp"
#include "layout/time_row_sizes.hpp"

#include <array>

namespace merovan {
namespace {

// Tefillos's share of the right column's height in the fixed split.
constexpr float bar_tefillos_share = 0.6F;
constexpr float accent_tefillos_share = 0.67F;

// The rows area of a list drawn in `cell`: a titled panel's body content in the bar look, a times
// card's rows in the accent look.
Rect rows_area(const Rect& cell, BoardDesign look, float scale) {
    return look == BoardDesign::bar ? layout_titled_panel(cell, look, scale).body_content
                                    : layout_times_card(cell, scale).rows;
}

// The right column cut into the Tefillos cell and the Classes cell (the header comment's rule).
std::array<Rect, 2> split_times_column(const Rect& column, BoardDesign look, float scale, TimesColumnRows rows) {
    const float share = look == BoardDesign::bar ? bar_tefillos_share : accent_tefillos_share;
    const auto fixed =
        split_strip(column, StripAxis::vertical, std::array{StripSize::relative(share), StripSize::remainder()});
    if (rows.tefillos == 0 || rows.classes == 0) return fixed;
    const float tefillos_font =
        fit_time_rows_to_height(rows_area(fixed[0], look, scale).height(), rows.tefillos, scale).font_size;
    const float classes_font =
        fit_time_rows_to_height(rows_area(fixed[1], look, scale).height(), rows.classes, scale).font_size;
    if (tefillos_font == classes_font) return fixed;

    // A card's height outside its rows, read off a card as tall as the column (nothing in it is cut).
    const float outside_rows = column.height() - rows_area(column, look, scale).height();
    const float both = static_cast<float>(rows.tefillos + rows.classes);
    const float row_height =
        (column.height() - board_item_spacing.y - 2.0F * outside_rows - (both - 2.0F) * scale) / both;
    if (!(row_height >= 1.0F)) return fixed;
    const float tefillos_rows = static_cast<float>(rows.tefillos);
    const float tefillos_cell = outside_rows + tefillos_rows * row_height + (tefillos_rows - 1.0F) * scale;
    return split_strip(column, StripAxis::vertical,
                       std::array{StripSize::exact(tefillos_cell), StripSize::remainder()});
}

}  // namespace

TimesCardLayout layout_times_card(const Rect& cell, float scale) {
    TimesCardLayout card;
    card.cell = cell;
    card.frame = layout_sized_frame(cell, frames::times_card);
    const auto parts = split_strip(card.frame.content, StripAxis::vertical,
                                   std::array{StripSize::exact(25.0F * scale), StripSize::remainder()});
    card.title = parts[0];
    card.rows = parts[1];
    return card;
}

TimesAreaLayout layout_times_area(const Rect& cell, BoardDesign look, float scale, TimesColumnRows rows) {
    if (look == BoardDesign::bar) {
        const auto columns =
            split_strip(cell, StripAxis::horizontal, std::array{StripSize::relative(0.54F), StripSize::remainder()});
        const auto right = split_times_column(columns[1], look, scale, rows);
        return TimesAreaBarLook{layout_titled_panel(columns[0], look, scale),
                                layout_titled_panel(right[0], look, scale), layout_titled_panel(right[1], look, scale)};
    }
    TimesAreaAccentLook area;
    area.frame = layout_sized_frame(cell, frames::times_area);
    const auto lines = split_strip(area.frame.content, StripAxis::vertical,
                                   std::array{StripSize::exact(30.0F * scale), StripSize::remainder()});
    area.header = lines[0];
    const auto columns =
        split_strip(lines[1], StripAxis::horizontal, std::array{StripSize::relative(0.57F), StripSize::remainder()});
    const auto right = split_times_column(columns[1], look, scale, rows);
    area.zmanim = layout_times_card(columns[0], scale);
    area.tefillos = layout_times_card(right[0], scale);
    area.classes = layout_times_card(right[1], scale);
    return area;
}

}  // namespace merovan
