#pragma once
// The board's six rows, top to bottom, in the board area (the window less 4 points all round):
//
//   row            height
//   top            top x R          R = max(B - 42 s - 26 s, 1), B the board area's height
//   middle         middle x R
//   optional       optional x R     only while the optional row is shown
//   learning       what is left     B less the other rows and the 5-point gaps, not below 0
//   notice bar     42 s
//   ticker         26 s
//
// with the shares of R by layout scale (compared in single precision):
//
//   scale           optional row shown         optional row hidden
//   s <= 0.6        0.25, 0.35, 0.15           0.27, 0.38
//   0.6 < s < 1.0   0.25, 0.34, 0.16           0.27, 0.40
//   s >= 1.0        0.25, 0.36, 0.16           0.27, 0.43
//
// R does not count the gaps, so the learning row gives them up. When the gaps leave nothing, the
// learning row is 0 high and the rows reach past the board area's bottom.

#include "render/geometry.hpp"

#include <optional>
#include <string_view>

namespace merovan {

/// Which cards the optional row holds.
struct OptionalRowCards {
    bool daily_thought = false;     // its switch is on, whatever the day's text
    bool laws_and_customs = false;  // its switch is on and the day's text is not blank

    bool shown() const { return daily_thought || laws_and_customs; }
    int count() const { return (daily_thought ? 1 : 0) + (laws_and_customs ? 1 : 0); }
    bool operator==(const OptionalRowCards&) const = default;
};

/// The optional row's cards from the two switches and the day's Laws and Customs text.
OptionalRowCards compute_optional_row(bool show_daily_thought_panel, bool show_laws_and_customs_panel,
                                      std::string_view laws_and_customs);

/// Fractions of R for the top, middle and optional rows (optional is 0 when the row is hidden).
struct RowShares {
    float top = 0.0F;
    float middle = 0.0F;
    float optional = 0.0F;

    bool operator==(const RowShares&) const = default;
};

/// The shares for a layout scale (table above).
RowShares compute_row_shares(float scale, bool optional_row_shown);

/// The six rows' rectangles.
struct BoardRows {
    float shared_height = 0.0F;  // R
    Rect top;
    Rect middle;
    std::optional<Rect> optional;
    Rect learning;
    Rect notice_bar;
    Rect ticker;

    bool operator==(const BoardRows&) const = default;
};

/// The rows of `board_area` at layout scale `scale`.
BoardRows layout_board_rows(const Rect& board_area, float scale, bool optional_row_shown);

}  // namespace merovan
