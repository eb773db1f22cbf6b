#include "layout/times_area_layout.hpp"

#include "layout/board_strip.hpp"

#include <array>

namespace merovan {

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

TimesAreaLayout layout_times_area(const Rect& cell, BoardDesign look, float scale) {
    if (look == BoardDesign::bar) {
        const auto columns =
            split_strip(cell, StripAxis::horizontal, std::array{StripSize::relative(0.54F), StripSize::remainder()});
        const auto right =
            split_strip(columns[1], StripAxis::vertical, std::array{StripSize::relative(0.6F), StripSize::remainder()});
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
    const auto right =
        split_strip(columns[1], StripAxis::vertical, std::array{StripSize::relative(0.67F), StripSize::remainder()});
    area.zmanim = layout_times_card(columns[0], scale);
    area.tefillos = layout_times_card(right[0], scale);
    area.classes = layout_times_card(right[1], scale);
    return area;
}

}  // namespace merovan
