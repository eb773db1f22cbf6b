/*
 * Works out the rectangles of the whole board from the window size, the design and the cards to
 * show. The window is inset to the board area, that is cut into rows, and each row is split into
 * cells which become panels, segments or plain areas. The functions keep no state: each takes a
 * rectangle and returns its layout, and the scale found first is passed down to the panels.
 */
#include "layout/board_layout.hpp"

#include "layout/board_strip.hpp"
#include "render/font_ladder.hpp"

#include <array>

namespace merovan {
namespace {

TopBarSegmentLayout layout_segment(const Rect& cell, bool separator) {
    TopBarSegmentLayout segment;
    segment.cell = cell;
    segment.content = layout_frame(cell, frames::top_bar_segment).content;
    if (separator) segment.separator = segment_separator(cell);
    return segment;
}

// The bar look splits the row itself into two titled panels around a plain middle cell. The accent
// look first puts one frame around the row and splits only that frame's content, so its cells lie
// inside the shared border.
TopRowLayout layout_top_row(const Rect& row, BoardDesign look, float scale) {
    if (look == BoardDesign::bar) {
        const auto cells =
            split_strip(row, StripAxis::horizontal,
                        std::array{StripSize::relative(0.30F), StripSize::remainder(), StripSize::relative(0.23F)});
        return TopRowBarLook{layout_titled_panel(cells[0], look, scale), cells[1],
                             layout_titled_panel(cells[2], look, scale)};
    }
    TopRowAccentLook top;
    top.bar = layout_sized_frame(row, frames::top_bar);
    const auto cells =
        split_strip(top.bar.content, StripAxis::horizontal,
                    std::array{StripSize::relative(0.24F), StripSize::remainder(), StripSize::relative(0.27F)});
    // Separators stand at a cell's right edge, so the last cell goes without one.
    top.date = layout_segment(cells[0], true);
    top.time = layout_segment(cells[1], true);
    top.hayom_yom_hebrew = layout_segment(cells[2], false);
    top.hayom_yom_hebrew_panel = layout_titled_panel(top.hayom_yom_hebrew.content, look, scale);
    return top;
}

// The side panels take a quarter of the row each and the middle takes the remainder, which absorbs
// the gaps. The middle cell is returned as it is and also laid out as the times area.
MiddleRowLayout layout_middle_row(const Rect& row, BoardDesign look, float scale, TimesColumnRows times_rows) {
    const auto cells =
        split_strip(row, StripAxis::horizontal,
                    std::array{StripSize::relative(0.25F), StripSize::remainder(), StripSize::relative(0.25F)});
    return {layout_titled_panel(cells[0], look, scale), cells[1], layout_times_area(cells[1], look, scale, times_rows),
            layout_titled_panel(cells[2], look, scale)};
}

// Both cards: the first half of the row and what is left for the second. Two relative halves
// and the gap between them would overrun the row by the gap, and the row's clip would cut off the
// right card's frame.
OptionalRowLayout layout_optional_row(const Rect& row, const OptionalRowCards& cards, BoardDesign look, float scale) {
    OptionalRowLayout optional;
    if (cards.daily_thought && cards.laws_and_customs) {
        const auto cells =
            split_strip(row, StripAxis::horizontal, std::array{StripSize::relative(0.5F), StripSize::remainder()});
        optional.daily_thought = layout_titled_panel(cells[0], look, scale);
        optional.laws_and_customs = layout_titled_panel(cells[1], look, scale);
    } else if (cards.daily_thought) {
        // A card shown alone gets the full row, with no split.
        optional.daily_thought = layout_titled_panel(row, look, scale);
    } else if (cards.laws_and_customs) {
        optional.laws_and_customs = layout_titled_panel(row, look, scale);
    }
    return optional;
}

LearningRowLayout layout_learning_row(const Rect& row, BoardDesign look, float scale) {
    const auto cells =
        split_strip(row, StripAxis::horizontal,
                    std::array{StripSize::relative(0.2F), StripSize::remainder(), StripSize::relative(0.24F)});
    return {layout_titled_panel(cells[0], look, scale), layout_titled_panel(cells[1], look, scale),
            layout_titled_panel(cells[2], look, scale)};
}

}  // namespace

LineSegment segment_separator(const Rect& cell) {
    return {{cell.max.x - 1.0F, cell.min.y + 18.0F}, {cell.max.x - 1.0F, cell.max.y - 18.0F}};
}

// The order matters: the scale and the board area feed the rows, and the rows feed everything
// below.
BoardLayout compute_board_layout(const BoardLayoutInput& input) {
    BoardLayout board;
    board.scale = compute_layout_scale(input.window_size.x, input.window_size.y);
    board.design = input.design;
    board.window = Rect{{0.0F, 0.0F}, input.window_size};
    board.board_area = inset(board.window, Insets::all(board_panel_margin));
    board.rows = layout_board_rows(board.board_area, board.scale, input.optional_row.shown());
    board.top = layout_top_row(board.rows.top, input.design, board.scale);
    board.middle = layout_middle_row(board.rows.middle, input.design, board.scale, input.times_rows);
    // The row is dereferenced only when the row layout made one; otherwise the cards keep their
    // default state.
    if (board.rows.optional)
        board.optional = layout_optional_row(*board.rows.optional, input.optional_row, input.design, board.scale);
    board.learning = layout_learning_row(board.rows.learning, input.design, board.scale);
    const bool bar = input.design == BoardDesign::bar;
    // The bar design has square corners, the accent design rounded ones.
    board.notice_bar = {layout_frame(board.rows.notice_bar, bar ? frames::notice_bar_bar : frames::notice_bar_accent),
                        bar ? 0.0F : 8.0F};
    board.ticker_radius = bar ? 0.0F : 6.0F;
    return board;
}

}  // namespace merovan
