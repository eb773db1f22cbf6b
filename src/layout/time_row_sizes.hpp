#pragma once
// What a list of time rows gets from the height of its rows area alone, before any text is measured
// (the list's font may then shrink further so that its widest label fits the width:
// panels/time_rows.hpp). For n rows in H points at layout scale s:
//
//   row height  B = max(max(H - (n - 1) s, 1) / n, 1), the rows s apart
//   font size   C = min(0.76 B, clamp(max(H - (n - 1) s, 0) / n - 2 s, 6 s, 16.5 s))
//
// Two lists whose rows areas give the same B are drawn at the same size unless a label is too wide.

#include <cstddef>

namespace merovan {

/// The row height and font size of a list by its height.
struct TimeRowHeights {
    float row_height = 0.0F;  // B
    float font_size = 0.0F;   // C, before the width is fitted
    bool operator==(const TimeRowHeights&) const = default;
};

/// The sizes of `count` rows (at least 1) in a rows area `height` points high at scale `scale`.
TimeRowHeights fit_time_rows_to_height(float height, std::size_t count, float scale);

}  // namespace merovan
