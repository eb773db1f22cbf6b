/*
 * Sizes, places and paints a list of labelled times so that its rows share one height and one font
 * size. fit_time_rows starts from the sizes the height allows and shrinks the font, in at most two
 * steps, towards the widest label fitting beside the widest time. layout_time_rows turns that fit
 * into positions and ready strings, and draw_time_rows paints them without measuring again. The
 * layout does not hold the times or the is_next marks, so painting needs the same rows in the same
 * order.
 */
#include "panels/time_rows.hpp"

#include "common/utf8.hpp"
#include "layout/time_row_sizes.hpp"
#include "text/bidi_text.hpp"

#include <algorithm>
#include <cmath>

namespace merovan {
namespace {

float widest_time(const TextMeasurer& measurer, std::span<const TimeRow> rows, float size) {
    float widest = 0.0F;
    for (const TimeRow& row : rows)
        widest = std::max(widest, measurer.measure_text(row.time_text, FontFamily::monospace, size).x);
    return widest;
}

}  // namespace

float measure_text_width(const TextMeasurer& measurer, std::span<const TimeRow> rows, float size) {
    // Reordering a label changes no advance, so the logical label measures as its shaped form does
    // and the frame needs no shaped copy.
    float widest = 0.0F;
    for (const TimeRow& row : rows)
        widest = std::max(widest, measurer.measure_text(row.label, FontFamily::proportional, size).x);
    return widest;
}

bool is_hebrew_time_label(std::string_view label) {
    for (std::size_t at = 0; at < label.size();) {
        const auto c = decode_utf8_at(label, at);
        // A byte that does not decode is stepped over alone, so a Hebrew letter after damaged text
        // is still found.
        if (!c) {
            ++at;
            continue;
        }
        if (c->code_point >= 0x0590 && c->code_point <= 0x05FF) return true;
        at += c->length;
    }
    return false;
}

TimeRowsFit fit_time_rows(const TextMeasurer& measurer, std::span<const TimeRow> rows, Vec2 size, float scale) {
    if (rows.empty()) return {};
    const float s = scale;
    const TimeRowHeights by_height = fit_time_rows_to_height(size.y, rows.size(), s);
    TimeRowsFit fit;
    fit.row_height = by_height.row_height;
    float c = by_height.font_size;
    // A smaller font also narrows the time column and so widens the room, which is why the second
    // pass measures both again. At s = 1 with a width of 200 and T = 60 the room is 200 - 68 - 10
    // - 16 = 106, so a label 212 wide takes c from 16 to 8.
    for (int pass = 0; pass < 2; ++pass) {
        const float t = widest_time(measurer, rows, c);
        const float l = measure_text_width(measurer, rows, c);
        const float room = std::max(size.x - (t + 8.0F * s) - 10.0F * s - 16.0F * s, 1.0F);
        if (l > room) c = std::max(4.0F * s, c * room / l);
    }
    fit.font_size = c;
    // The passes may have changed c, and the column's end is derived from this width, so it has to
    // be measured at the size that is painted.
    fit.time_width = widest_time(measurer, rows, c);
    return fit;
}

TimeRowsLayout layout_time_rows(const TextMeasurer& measurer, const Rect& area, std::span<const TimeRow> rows,
                                float scale) {
    TimeRowsLayout layout;
    if (rows.empty()) return layout;
    const float s = scale;
    const TimeRowsFit fit = fit_time_rows(measurer, rows, area.size(), s);
    const float c = fit.font_size;
    layout.font_size = c;
    layout.column_end = area.min.x + 16.0F * s + fit.time_width;
    layout.rows.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const TimeRow& row = rows[i];
        const float top = area.min.y + static_cast<float>(i) * (fit.row_height + s);
        const float bottom = top + fit.row_height;
        const float text_top = top + (fit.row_height - c) * 0.5F;
        TimeRowsLayout::Row placed;
        placed.band = {{area.min.x, top + 0.2F * s}, {area.max.x, bottom - 0.2F * s}};
        // The widest time starts 16 s from the area's left edge and narrower ones start further
        // right, which lines up their ends.
        placed.time = {layout.column_end - measurer.measure_text(row.time_text, FontFamily::monospace, c).x, text_top};
        if (is_hebrew_time_label(row.label)) {
            // The shaped string is kept in the layout, so painting needs no shaping of its own.
            placed.label_text = shape_bidi_text(row.label);
            const float width = measurer.measure_text(placed.label_text, FontFamily::proportional, c).x;
            placed.label = {area.max.x - 8.0F * s - width, text_top};
        } else {
            placed.label_text = row.label;
            placed.label = {layout.column_end + 10.0F * s, text_top};
        }
        layout.rows.push_back(std::move(placed));
    }
    return layout;
}

void draw_time_rows(Painter& painter, const TimeRowsLayout& layout, std::span<const TimeRow> rows,
                    const ThemePalette& palette) {
    // Stopping at the shorter of the two keeps both indexings in range when the number of rows has
    // changed since the layout was made.
    const std::size_t n = std::min(rows.size(), layout.rows.size());
    for (std::size_t i = 0; i < n; ++i) {
        const TimeRowsLayout::Row& placed = layout.rows[i];
        const bool next = rows[i].is_next;
        if (next) painter.fill_rect(placed.band, palette.highlight_fill, 6.0F);
        const Colour colour = next ? palette.highlight_text : palette.body_text;
        painter.text(placed.time, rows[i].time_text, {FontFamily::monospace, layout.font_size, colour});
        if (!placed.label_text.empty())
            painter.text(placed.label, placed.label_text, {FontFamily::proportional, layout.font_size, colour});
    }
}

}  // namespace merovan
