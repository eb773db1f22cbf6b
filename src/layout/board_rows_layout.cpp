/*
 * Turns the board area and layout scale into the rectangles of the board's rows. The two bars at
 * the bottom are sized by the scale alone, the upper rows take fractions of what the bars leave,
 * and split_strip then places them all, with the learning row as the remainder cell. Whether the
 * optional row is shown changes both the fractions and the number of cells, so the same flag must
 * reach both steps.
 */
#include "layout/board_rows_layout.hpp"

#include "common/white_space.hpp"
#include "layout/board_strip.hpp"

#include <array>
#include <cmath>

namespace merovan {

OptionalRowCards compute_optional_row(bool show_daily_thought_panel, bool show_laws_and_customs_panel,
                                      std::string_view laws_and_customs) {
    // Blank text drops the Laws and Customs card even with its switch on, while Daily Thought
    // follows its switch alone.
    return {show_daily_thought_panel, show_laws_and_customs_panel && !is_blank(laws_and_customs)};
}

RowShares compute_row_shares(float scale, bool optional_row_shown) {
    // The tests run upwards, so exactly 0.6F belongs to this band and exactly 1.0F falls through
    // to the last.
    if (scale <= 0.6F) return optional_row_shown ? RowShares{0.25F, 0.35F, 0.15F} : RowShares{0.27F, 0.38F, 0.0F};
    if (scale < 1.0F) return optional_row_shown ? RowShares{0.25F, 0.34F, 0.16F} : RowShares{0.27F, 0.40F, 0.0F};
    return optional_row_shown ? RowShares{0.25F, 0.36F, 0.16F} : RowShares{0.27F, 0.43F, 0.0F};
}

BoardRows layout_board_rows(const Rect& board_area, float scale, bool optional_row_shown) {
    const float notice_bar = 42.0F * scale;
    const float ticker = 26.0F * scale;
    // The floor of 1 keeps the shares positive when the area is shorter than the two bars. At
    // scale 1 an area 712 high leaves 644; with the optional row hidden, top gets 173.88, middle
    // 276.92, and learning 173.2 after four 5-point gaps.
    const float shared = std::fmax(board_area.height() - notice_bar - ticker, 1.0F);
    const RowShares shares = compute_row_shares(scale, optional_row_shown);

    BoardRows rows;
    rows.shared_height = shared;
    if (optional_row_shown) {
        const auto cells =
            split_strip(board_area, StripAxis::vertical,
                        std::array{StripSize::exact(shares.top * shared), StripSize::exact(shares.middle * shared),
                                   StripSize::exact(shares.optional * shared), StripSize::remainder(),
                                   StripSize::exact(notice_bar), StripSize::exact(ticker)});
        rows.top = cells[0];
        rows.middle = cells[1];
        rows.optional = cells[2];
        rows.learning = cells[3];
        rows.notice_bar = cells[4];
        rows.ticker = cells[5];
    } else {
        // Five cells rather than a sixth of zero height, which would still cost a gap;
        // rows.optional stays empty.
        const auto cells =
            split_strip(board_area, StripAxis::vertical,
                        std::array{StripSize::exact(shares.top * shared), StripSize::exact(shares.middle * shared),
                                   StripSize::remainder(), StripSize::exact(notice_bar), StripSize::exact(ticker)});
        rows.top = cells[0];
        rows.middle = cells[1];
        rows.learning = cells[2];
        rows.notice_bar = cells[3];
        rows.ticker = cells[4];
    }
    return rows;
}

}  // namespace merovan
