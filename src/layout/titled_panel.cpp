/*
 * Turns a cell, a look and a layout scale into the rectangles of a titled panel and of the header
 * inside its title card. layout_titled_panel works inward: the frame gives the content area, a
 * vertical strip cuts that into title and body, and the body margins leave the area for the
 * content. The title card it returns is what header_bar_title_area or layout_accent_header then
 * divides.
 */
#include "layout/titled_panel.hpp"

#include "layout/board_strip.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace merovan {

float scaled_margin(float factor, float scale) { return std::round(factor * scale); }

const FrameBox& titled_panel_frame(BoardDesign look) {
    return look == BoardDesign::bar ? frames::titled_panel_bar : frames::titled_panel_accent;
}

float header_height(BoardDesign look, float scale) { return (look == BoardDesign::bar ? 34.0F : 38.0F) * scale; }

Insets body_card_margins(BoardDesign look, float scale) {
    // At scale 1.5 the bar look gets round(16.5) = 17 at the sides and round(12) = 12 above and
    // below.
    const float across = scaled_margin(look == BoardDesign::bar ? 11.0F : 12.0F, scale);
    const float down = scaled_margin(look == BoardDesign::bar ? 8.0F : 9.0F, scale);
    return {across, across, down, down};
}

TitledPanelLayout layout_titled_panel(const Rect& cell, BoardDesign look, float scale) {
    TitledPanelLayout panel;
    panel.cell = cell;
    panel.frame = layout_frame(cell, titled_panel_frame(look));
    const auto cards = split_strip(panel.frame.content, StripAxis::vertical,
                                   std::array{StripSize::exact(header_height(look, scale)), StripSize::remainder()});
    panel.title = cards[0];
    panel.body = cards[1];
    panel.body_content = inset(panel.body, body_card_margins(look, scale));
    return panel;
}

Rect header_bar_title_area(const Rect& title_card) { return inset(title_card, frames::header_bar.inner); }

AccentHeaderLayout layout_accent_header(const Rect& title_card, float scale) {
    // The floor of 48 points does not grow with the scale and decides below a width of 150: a
    // 100-point card gets 48, a 400-point one 128.
    const float bar_width = std::max(0.32F * title_card.width(), 48.0F);
    const float across = scaled_margin(12.0F, scale);
    const float down = scaled_margin(6.0F, scale);
    return {Rect{title_card.min, {title_card.min.x + bar_width, title_card.min.y + 3.0F * scale}},
            inset(title_card, {across, across, down, down})};
}

}  // namespace merovan
