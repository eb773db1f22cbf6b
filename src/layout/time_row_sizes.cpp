/*
 * Shares a list's height among its rows, then caps the font by row height and by scale.
 */
#include "layout/time_row_sizes.hpp"

#include <algorithm>

namespace merovan {

TimeRowHeights fit_time_rows_to_height(float height, std::size_t count, float scale) {
    const float s = scale;
    // An empty list counts as one row, avoiding division by zero.
    const auto n = static_cast<float>(std::max<std::size_t>(count, 1));
    const float free = height - (n - 1.0F) * s;
    TimeRowHeights sizes;
    sizes.row_height = std::max(std::max(free, 1.0F) / n, 1.0F);
    // With 100 points, 5 rows and scale 1, rows are 19.2 high and the font is min(14.592, 16.5) =
    // 14.592.
    sizes.font_size =
        std::min(0.76F * sizes.row_height, std::clamp(std::max(free, 0.0F) / n - 2.0F * s, 6.0F * s, 16.5F * s));
    return sizes;
}

}  // namespace merovan
