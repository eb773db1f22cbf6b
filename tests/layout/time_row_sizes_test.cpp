#include "layout/time_row_sizes.hpp"

#include <gtest/gtest.h>

namespace merovan {
namespace {

TEST(TimeRowSizes, row_height_and_font_follow_the_height_of_the_rows_area) {
    struct Case {
        float height;
        std::size_t rows;
        float scale;
        float row_height, font_size;
    };
    const Case cases[] = {
        {300, 10, 1.0F, 29.1F, 16.5F},        // (300 - 9) / 10; min(22.1, clamp(27.1, 6, 16.5))
        {40, 1, 1.0F, 40, 16.5F},             // one row takes the whole height, at most 16.5 s
        {100, 4, 1.45F, 23.9125F, 18.1735F},  // min(0.76 B, clamp(20.9125, 8.7, 23.925))
        {30, 4, 1.0F, 6.75F, 5.13F},          // 0.76 B under the 6 s floor of the second term
        {2, 3, 1.0F, 1, 0.76F},               // no room: rows a point high
        {0, 0, 1.0F, 1, 0.76F},               // no rows count as one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        const TimeRowHeights sizes = fit_time_rows_to_height(c.height, c.rows, c.scale);
        EXPECT_FLOAT_EQ(sizes.row_height, c.row_height);
        EXPECT_FLOAT_EQ(sizes.font_size, c.font_size);
    }
}

}  // namespace
}  // namespace merovan
