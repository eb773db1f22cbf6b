#pragma once
// What the top row shows besides its titled panels: the day's lines (the accent look's date
// segment and the bar look's top card), the current time with the clock lines under it (the
// accent look's time segment and the bar look's emblem), laid out once per change of their texts
// and painted every frame.
//
// Sizes that step down to fit: a headline starts at 46 s (date segment) or 42 s (top card) and
// drops 2 points at a time while it is wider than max(width, 10) and still above its floor (16 s,
// 8 s); what is still too wide is cut with an ellipsis. The clock lines share the height left to
// them: with n lines and gaps g = max(s, 0.5), share = max(max(H, 1) - (n - 1) g, 1) / n and each
// line's size is max(4 s, min(its own size, 0.78 share)).

#include "board/display_data.hpp"
#include "render/painter.hpp"
#include "render/theme_palette.hpp"
#include "text/text_block.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace merovan {

/// A laid-out text and where it goes.
struct PlacedBlock {
    Vec2 top_left;
    TextBlock block;
    bool operator==(const PlacedBlock&) const = default;
};

/// One line under the clock: its logical text, colour and size in points.
struct ClockLine {
    std::string text;
    Colour colour;
    float size = 0.0F;
    bool operator==(const ClockLine&) const = default;
};

/// `holiday_text` and `parsha`, trimmed, joined by " • " when both are there, else the one that is.
std::string join_with_bullet(const DisplayData& data);

/// The countdown clock line: "סזק"ש בעוד " and the minutes and seconds left as MM:SS (negative
/// parts as 00).
std::string countdown_clock_line(std::int64_t seconds_left);

/// The clock lines in their order: the Hebrew weekday (always), the countdown (when allowed and
/// the alert runs), Mevarchim, end of Shabbat, candle lighting, Pirkei Avot and Rosh Chodesh (each
/// only when not blank).
std::vector<ClockLine> clock_lines(const DisplayData& data, const ThemePalette& palette, float scale,
                                   bool countdown_allowed);

/// The size a line drops to: from `start`, 2 points less while it is above `floor` and the text is
/// wider than max(`width`, 10); never below `floor`.
float stepped_down_size(const TextMeasurer& measurer, std::string_view text, float start, float floor, float width);

/// What a top-row piece paints: its texts and, for the caption, a dot.
struct TopRowPieceLayout {
    std::vector<PlacedBlock> blocks;
    std::optional<Vec2> dot;  // centre of the caption's dot
    float dot_radius = 0.0F;
    bool operator==(const TopRowPieceLayout&) const = default;
};

/// The clock lines in `area`, appended to `out`.
void layout_clock_lines(const TextMeasurer& measurer, const Rect& area, const std::vector<ClockLine>& lines,
                        float scale, TopRowPieceLayout& out);

/// The accent look's date segment: English weekday in capitals, headline, Hebrew date, civil date.
TopRowPieceLayout layout_day_segment(const TextMeasurer& measurer, const Rect& area, const DisplayData& data,
                                     const ThemePalette& palette, float scale);

/// The accent look's time segment: the caption, the clock at 64 s and the clock lines with the countdown.
TopRowPieceLayout layout_time_segment(const TextMeasurer& measurer, const Rect& area, const DisplayData& data,
                                      const ThemePalette& palette, float scale);

/// The time segment without its clock: the caption and the clock lines, which change a few times
/// a day (the countdown once a second while it runs).
TopRowPieceLayout layout_time_segment_lines(const TextMeasurer& measurer, const Rect& area, const DisplayData& data,
                                            const ThemePalette& palette, float scale);

/// The time segment's clock alone, laid out into `out` with the memory of `out` and `scratch`: the
/// clock changes every second, and a clock of a length seen before allocates nothing.
void layout_time_segment_clock(const TextMeasurer& measurer, const Rect& area, const DisplayData& data,
                               const ThemePalette& palette, float scale, PlacedBlock& out,
                               TextLayoutScratch& scratch);

/// The bar look's top card body: headline, Hebrew date and civil date in three equal boxes.
TopRowPieceLayout layout_top_card_body(const TextMeasurer& measurer, const Rect& area, const DisplayData& data,
                                       const ThemePalette& palette, float scale);

/// The bar look's emblem texts: the clock on the plaque and the clock lines (no countdown) below.
TopRowPieceLayout layout_emblem_texts(const TextMeasurer& measurer, const Rect& cell, const DisplayData& data,
                                      const ThemePalette& palette, float scale);

/// The emblem's clock lines alone.
TopRowPieceLayout layout_emblem_lines(const TextMeasurer& measurer, const Rect& cell, const DisplayData& data,
                                      const ThemePalette& palette, float scale);

/// The emblem's clock alone, laid out into `out` as layout_time_segment_clock does.
void layout_emblem_clock(const TextMeasurer& measurer, const Rect& cell, const DisplayData& data,
                         const ThemePalette& palette, float scale, PlacedBlock& out, TextLayoutScratch& scratch);

/// The height of a caption row at a layout scale: max(7 s, 13 s).
float caption_height(float scale);

/// A caption: a dot of radius 3.5 s in a 7 s box, then the text at 13 s in top_bar_text x 0.65,
/// centred on `area`'s width (or ending at its right edge when `at_right`), from `top`. Returns
/// the caption's height.
float layout_caption(const TextMeasurer& measurer, const Rect& area, float top, std::string_view caption,
                     const ThemePalette& palette, float scale, bool at_right, TopRowPieceLayout& out);

/// The emblem's gables, plaque and band (painted over the whole cell).
void draw_emblem_shapes(Painter& painter, const Rect& cell, const ThemePalette& palette, float scale);

/// Paints a laid-out piece.
void draw_top_row_piece_layout(Painter& painter, const TopRowPieceLayout& layout, Colour dot_colour);

}  // namespace merovan
