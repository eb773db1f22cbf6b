#pragma once
// A list of times (zmanim, tefillos, classes) sized to fill its card without scrolling.
//
// For n rows in a W x H area at layout scale s:
//   row height      B = max(max(H - (n - 1) s, 1) / n, 1), rows s apart    (layout/time_row_sizes.hpp)
//   font size       C = min(0.76 B, clamp(max(H - (n - 1) s, 0) / n - 2 s, 6 s, 16.5 s))
//   fitting, twice  T = widest time (monospace), L = widest label (proportional) at C;
//                   room = max(W - (T + 8 s) - 10 s - 16 s, 1); L > room: C = max(4 s, C x room / L)
//   time column     ends at X = x0 + 16 s + T, T measured again at the final C
// Each row: the next one on a highlight_fill band (0.2 s in from the row's top and bottom, radius
// 6); the time right-aligned at X; a label with a letter of U+0590..U+05FF shaped and right-aligned
// 8 s from the right edge, any other label left-aligned 10 s after X; both centred on the row, in
// highlight_text on the next row and body_text on the others, never wrapped.

#include "board/time_row.hpp"
#include "render/painter.hpp"
#include "render/theme_palette.hpp"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace merovan {

/// The sizes of a list's rows.
struct TimeRowsFit {
    float row_height = 0.0F;  // B
    float font_size = 0.0F;   // C, after the two fitting passes
    float time_width = 0.0F;  // T at the final C
    bool operator==(const TimeRowsFit&) const = default;
};

/// The widest label of the rows at `size` in the proportional family; 0 for no rows.
float measure_text_width(const TextMeasurer& measurer, std::span<const TimeRow> rows, float size);

/// The row height, font size and time column width of `rows` in an area of `size` at scale `scale`.
TimeRowsFit fit_time_rows(const TextMeasurer& measurer, std::span<const TimeRow> rows, Vec2 size, float scale);

/// True when a time-row label is set right to left: it holds a letter of U+0590..U+05FF (the
/// presentation forms do not count here).
bool is_hebrew_time_label(std::string_view label);

/// Where every piece of a list goes.
struct TimeRowsLayout {
    struct Row {
        Rect band;               // the highlight of the next row
        Vec2 time;               // top left of the time
        Vec2 label;              // top left of the label
        std::string label_text;  // as painted: shaped when Hebrew
    };
    float font_size = 0.0F;
    float column_end = 0.0F;  // X
    std::vector<Row> rows;
};

/// The layout of `rows` in `area` at scale `scale`; an empty list has no rows.
TimeRowsLayout layout_time_rows(const TextMeasurer& measurer, const Rect& area, std::span<const TimeRow> rows,
                                float scale);

/// Paints a laid-out list; `rows` are the rows it was laid out from (their times and marks).
void draw_time_rows(Painter& painter, const TimeRowsLayout& layout, std::span<const TimeRow> rows,
                    const ThemePalette& palette);

}  // namespace merovan
