#pragma once
// The Daily Study card: one row per line of the day's study text, all rows of equal height, each
// split at its first colon into a heading (bold, on the right) and a body (on the left). The table
// always fits the card: the sizes shrink until a line fits the row height, and each text shrinks
// further, when it must, to fit its column.
//
// With b the base size (18 s, or 14 s below a scale of 1), n entries and a W x H area:
//   heading h = b + 2, body t = b, floors max(0.6 b, 5) and max(0.55 b, 4.5)
//   gap g = max(0.2 b, 1) below 12 points, else clamp(0.33 b, 3, 6); row r = max(max(H - (n - 1) g, 1) / n, 1)
//   up to 12 passes while 0.88 r < need (the taller "Ag" at h and at t):
//       f = clamp(0.88 r / need, 0.2, 0.98); h, t multiplied by f, held at their floors
//   usable u = max(W - min(max(W - 1, 0), 10), 1); l = max(min(0.4 W, 0.5 u), 0.5)
//   lo = min(l, 90); hi = max(min(u - min(u - lo, 140), l), lo)
//   heading column hw = clamp(ceil(widest shaped heading at h), lo, hi); body column bw = max(u - hw, 1)

#include "render/painter.hpp"
#include "render/theme_palette.hpp"
#include "text/auto_scroll.hpp"
#include "text/text_block.hpp"

#include <string_view>
#include <vector>

namespace merovan {

/// One line of the study text: the heading before its first colon and the body after it.
struct StudyEntry {
    std::string_view heading;  // empty for a line without a colon (or starting with one)
    std::string_view body;
    bool operator==(const StudyEntry&) const = default;
};

/// The entries of a study text: its lines trimmed, blank ones left out, split at the first colon.
std::vector<StudyEntry> study_entries(std::string_view text);

/// The sizes of the table.
struct StudySizes {
    float heading_size = 0.0F;   // h
    float body_size = 0.0F;      // t
    float gap = 0.0F;            // g
    float row_height = 0.0F;     // r
    float heading_width = 0.0F;  // hw
    float body_width = 0.0F;     // bw
    int passes = 0;              // height-fitting passes that shrank the sizes
    bool operator==(const StudySizes&) const = default;
};

/// The sizes for `entries` in an area of `size` at base size `base`.
StudySizes fit_study_rows(const TextMeasurer& measurer, const std::vector<StudyEntry>& entries, Vec2 size, float base);

/// The base size of the card at a layout scale: 18 s, or 14 s when s is below 1.
float study_base_size(float scale);

/// A text of the table, laid out, with the row it is clipped to.
struct PlacedStudyText {
    Rect row;
    Vec2 top_left;
    TextBlock block;
    bool operator==(const PlacedStudyText&) const = default;
};

/// The rows' texts laid out in `area` in the palette's body_text.
std::vector<PlacedStudyText> layout_study_rows(const TextMeasurer& measurer, const Rect& area, std::string_view text,
                                               float base, Colour colour);

/// Paints the laid-out rows, each under its row's clip.
void draw_study_rows(Painter& painter, const std::vector<PlacedStudyText>& texts);

}  // namespace merovan
