/*
 * Finds upper bounds for the board's pictures by laying out the whole board for each combination
 * of look and optional row, then measuring the results. Going through compute_board_layout keeps
 * these bounds in step with the rectangles that are drawn.
 */
#include "layout/picture_places.hpp"

#include "layout/board_layout.hpp"

#include <cmath>
#include <variant>

namespace merovan {
namespace {

// Width and height are compared separately, so 300 x 100 and 200 x 150 give 300 x 150, a size
// neither input has.
Vec2 larger(Vec2 a, Vec2 b) { return {std::fmax(a.x, b.x), std::fmax(a.y, b.y)}; }

// Inverted rectangles count as zero, so a cell squeezed past its margins cannot yield a negative
// size.
Vec2 size_of(const Rect& rect) { return {std::fmax(rect.width(), 0.0F), std::fmax(rect.height(), 0.0F)}; }

// The widest and tallest body content of the six panel slots of one layout.
Vec2 slot_bodies(const BoardLayout& layout) {
    // The Hebrew slot sits in a different struct for each look, and std::get throws on the wrong
    // alternative, hence the test first.
    const TitledPanelLayout& hayom_yom_hebrew = std::holds_alternative<TopRowBarLook>(layout.top)
                                                    ? std::get<TopRowBarLook>(layout.top).hayom_yom_hebrew
                                                    : std::get<TopRowAccentLook>(layout.top).hayom_yom_hebrew_panel;
    Vec2 bodies;
    for (const TitledPanelLayout* panel :
         {&layout.middle.jewish_history, &hayom_yom_hebrew, &layout.middle.hayom_yom_english, &layout.learning.tehillim,
          &layout.learning.daily_study, &layout.learning.yahrzeits})
        bodies = larger(bodies, size_of(panel->body_content));
    return bodies;
}

}  // namespace

PicturePlaceSizes compute_picture_place_sizes(Vec2 window_size) {
    PicturePlaceSizes places;
    for (const BoardDesign design : {BoardDesign::bar, BoardDesign::accent})
        for (const bool optional_row : {false, true}) {
            // One card is enough to make the row shown.
            const BoardLayout layout =
                compute_board_layout({window_size, design, OptionalRowCards{optional_row, false}, {}});
            places.background = size_of(layout.board_area);
            // The logo is at most the bar's height less 4 points high (min(logo_height, bar - 4)).
            const Rect& ticker = layout.rows.ticker;
            places.logo = {std::fmax(ticker.width(), 0.0F), std::fmax(ticker.height() - 4.0F, 0.0F)};
            // Only this size accumulates over the passes; the other two are overwritten each time.
            places.payment = larger(places.payment, slot_bodies(layout));
        }
    return places;
}

}  // namespace merovan
