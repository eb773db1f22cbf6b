/*
 * Turns the day's data into placed text blocks for the top row and paints them in a separate step.
 * clock_lines and join_with_bullet choose the texts, the layout functions size and place them in a
 * TopRowPieceLayout, and draw_top_row_piece_layout paints the result. The time segment and the
 * emblem are each split into lines and a clock, so the clock can be laid out again alone;
 * layout_time_segment and layout_emblem_texts put the halves together. Both halves take their
 * positions from one helper, time_segment_rows or emblem_box, which keeps them aligned.
 */
#include "panels/top_row_contents.hpp"

#include "common/white_space.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace merovan {
namespace {

// The trailing space separates the prefix from the minutes that are appended to it.
constexpr std::string_view countdown_prefix = "\xD7\xA1\xD7\x96\xD7\xA7\"\xD7\xA9 \xD7\x91\xD7\xA2\xD7\x95\xD7\x93 ";
constexpr std::string_view time_caption =
    "\xD7\x96\xD7\x9E\xD7\x9F \xD7\xA0\xD7\x95\xD7\x9B\xD7\x97\xD7\x99";  // "זמן נוכחי"

// A text on one line, centred in `box` both ways, cut with an ellipsis when wider than the box.
PlacedBlock centred_line(const TextMeasurer& measurer, std::string_view text, const TextStyle& style, const Rect& box) {
    PlacedBlock placed{{},
                       layout_text_row(measurer, text, style, std::max(box.width(), 1.0F), HorizontalAlign::centre)};
    // The x is the box's left edge because the row was laid out centred within the full width;
    // only the height is centred here. A block 20 high in a box 40 high starts 10 below its top.
    placed.top_left = {box.min.x, box.min.y + (box.height() - placed.block.size.y) * 0.5F};
    return placed;
}

// A text on one line centred on `area`'s width from `top`.
PlacedBlock line_from_top(const TextMeasurer& measurer, std::string_view text, const TextStyle& style, const Rect& area,
                          float top) {
    PlacedBlock placed{{area.min.x, top},
                       layout_text_row(measurer, text, style, std::max(area.width(), 1.0F), HorizontalAlign::centre)};
    return placed;
}

// Pads short values but does not cut long ones: 7 gives 07, 125 stays 125 and -3 gives 00.
std::string two_digits(std::int64_t value) {
    std::string digits = std::to_string(std::max<std::int64_t>(value, 0));
    if (digits.size() < 2) digits.insert(0, 1, '0');
    return digits;
}

// Changes only the bytes a to z. The bytes of multi-byte UTF-8 characters are all 0x80 or above,
// so they pass through unchanged, and no locale is involved.
std::string ascii_upper(std::string_view text) {
    std::string upper(text);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

}  // namespace

std::string join_with_bullet(const DisplayData& data) {
    const std::string_view holiday = trim(data.holiday_text);
    const std::string_view parsha = trim(data.parsha);
    if (!holiday.empty() && !parsha.empty()) return std::string(holiday) + " \xE2\x80\xA2 " + std::string(parsha);
    // With both blank this is an empty string; the callers still lay it out, so the lines below it
    // keep their places.
    return std::string(holiday.empty() ? parsha : holiday);
}

std::string countdown_clock_line(std::int64_t seconds_left) {
    const std::int64_t seconds = std::max<std::int64_t>(seconds_left, 0);
    // Minutes are not carried into hours: 3725 seconds read 62:05.
    return std::string(countdown_prefix) + two_digits(seconds / 60) + ":" + two_digits(seconds % 60);
}

std::vector<ClockLine> clock_lines(const DisplayData& data, const ThemePalette& palette, float scale,
                                   bool countdown_allowed) {
    const float s = scale;
    std::vector<ClockLine> lines;
    // Added without a blank check, so the list has at least one line.
    lines.push_back({data.weekday_he, scaled(palette.top_bar_text, 0.82F), 23.0F * s});
    // The test is whether a value is present, not what it is, so an alert at 0 seconds still shows
    // 00:00.
    if (countdown_allowed && data.sof_zman_alert_seconds)
        lines.push_back({countdown_clock_line(*data.sof_zman_alert_seconds), opaque(255, 105, 92), 22.0F * s});
    // Sizes are passed for scale 1 and multiplied by s here. The order of the calls below is the
    // order on the screen.
    const auto note = [&](const std::string& text, Colour colour, float size) {
        const std::string_view trimmed = trim(text);
        if (!trimmed.empty()) lines.push_back({std::string(trimmed), colour, size * s});
    };
    note(data.mevarchim_text, palette.top_bar_text, 19.0F);
    note(data.shabbat_ends_text, palette.top_bar_text, 19.0F);
    note(data.candle_lighting_text, palette.top_bar_text, 19.0F);
    note(data.pirkei_avot_text, palette.top_bar_text, 19.0F);
    note(data.rosh_chodesh_text, palette.accent_color, 23.0F);
    return lines;
}

float stepped_down_size(const TextMeasurer& measurer, std::string_view text, float start, float floor, float width) {
    const float room = std::max(width, 10.0F);
    float size = start;
    while (size > floor && measurer.measure_text(text, FontFamily::proportional, size).x > room) size -= 2.0F;
    // The step of 2 can jump past the floor: from 9 with a floor of 8 the loop ends at 7, and this
    // brings it back to 8.
    return std::max(size, floor);
}

void layout_clock_lines(const TextMeasurer& measurer, const Rect& area, const std::vector<ClockLine>& lines,
                        float scale, TopRowPieceLayout& out) {
    const float s = scale;
    const float gap = std::max(s, 0.5F);
    // Counting at least one line avoids a division by zero for an empty list.
    const float n = static_cast<float>(std::max<std::size_t>(lines.size(), 1));
    const float share = std::max(std::max(std::max(area.height(), 1.0F) - (n - 1.0F) * gap, 1.0F) / n, 1.0F);
    const float width = std::max(area.width(), 1.0F);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const ClockLine& line = lines[i];
        // The 4 s floor is applied last and wins over the share of the height.
        const float size = std::max(4.0F * s, std::min(line.size, 0.78F * share));
        const float top = area.min.y + static_cast<float>(i) * (share + gap);
        out.blocks.push_back(centred_line(measurer, line.text, {FontFamily::proportional, size, line.colour},
                                          {{area.min.x, top}, {area.min.x + width, top + share}}));
    }
}

// The 7 and 13 are the dot's box and the text size in layout_caption; a change to either there has
// to be made here too.
float caption_height(float scale) { return std::max(7.0F, 13.0F) * scale; }

float layout_caption(const TextMeasurer& measurer, const Rect& area, float top, std::string_view caption,
                     const ThemePalette& palette, float scale, bool at_right, TopRowPieceLayout& out) {
    const float s = scale;
    const float box = 7.0F * s;
    const float gap = 4.0F * s;
    const TextStyle style{FontFamily::proportional, 13.0F * s, scaled(palette.top_bar_text, 0.65F)};
    const float height = caption_height(s);
    const float available = std::max(area.width() - box - gap, 1.0F);
    TextBlock block = layout_text_row(measurer, caption, style, available, HorizontalAlign::left);
    // Uses the width the text really took, after any cut, so the dot and text are centred as one
    // group. In an area from 0 to 200 at s = 1, a block 60 wide makes 71 in all: the right edge is
    // 135.5, the dot's centre 132 and the text's left 64.5.
    const float width = box + gap + block.size.x;
    // A right-to-left row: the dot first from the right, the caption to its left.
    const float right = at_right ? area.max.x : area.centre().x + width * 0.5F;
    out.dot = Vec2{right - box * 0.5F, top + height * 0.5F};
    out.dot_radius = 3.5F * s;
    // Braced initialisers are evaluated left to right, so block.size.y is read before the block is
    // moved from.
    out.blocks.push_back({{right - width, top + (height - block.size.y) * 0.5F}, std::move(block)});
    return height;
}

TopRowPieceLayout layout_day_segment(const TextMeasurer& measurer, const Rect& area, const DisplayData& data,
                                     const ThemePalette& palette, float scale) {
    const float s = scale;
    TopRowPieceLayout out;
    float y = area.min.y;
    out.blocks.push_back(line_from_top(measurer, ascii_upper(data.weekday_en),
                                       {FontFamily::proportional, 14.0F * s, palette.accent_color}, area, y));
    y += 14.0F * s;
    // The gap is a tenth of the height left, held between 6 and 18 at every scale: 100 left gives
    // 10, 300 left gives 18.
    y += std::min(std::max(0.1F * (area.max.y - y), 6.0F), 18.0F);
    const std::string headline = join_with_bullet(data);
    const float size = stepped_down_size(measurer, headline, 46.0F * s, 16.0F * s, area.width());
    out.blocks.push_back(
        line_from_top(measurer, headline, {FontFamily::proportional, size, palette.top_bar_text}, area, y));
    // Advances by the size the headline was given, so the dates move up under a smaller one. At s
    // = 1 a headline of 30 moves them down by 38, one of 46 by 54.
    y += size + 8.0F * s;
    out.blocks.push_back(line_from_top(measurer, data.hebrew_date,
                                       {FontFamily::proportional, 23.0F * s, palette.top_bar_text}, area, y));
    y += 23.0F * s + 3.0F * s;
    out.blocks.push_back(line_from_top(measurer, data.civil_date,
                                       {FontFamily::proportional, 18.0F * s, scaled(palette.top_bar_text, 0.72F)}, area,
                                       y));
    return out;
}

namespace {

// Where the time segment's clock row starts, and where the clock lines under it start.
struct TimeSegmentRows {
    float clock_top = 0.0F;
    float lines_top = 0.0F;
};

TimeSegmentRows time_segment_rows(const Rect& area, float scale) {
    float y = area.min.y + caption_height(scale);
    y += std::min(std::max(0.04F * (area.max.y - y), 2.0F), 10.0F);
    // The 64 has to match the size in time_segment_clock_style, or the lines no longer start right
    // under the clock's row. For an area 213 high from y = 0 at scale 1, the caption takes 13 and
    // the gap 4% of 200 = 8, so the clock starts at 21 and the lines at 85.
    return {y, y + 64.0F * scale};
}

TextStyle time_segment_clock_style(const ThemePalette& palette, float scale) {
    return {FontFamily::proportional, 64.0F * scale, palette.top_bar_text};
}

}  // namespace

TopRowPieceLayout layout_time_segment_lines(const TextMeasurer& measurer, const Rect& area, const DisplayData& data,
                                            const ThemePalette& palette, float scale) {
    const float s = scale;
    TopRowPieceLayout out;
    // The returned height is not needed, since time_segment_rows starts from the same
    // caption_height. The caption has to be added before the lines, because layout_time_segment
    // counts on it being the first block.
    layout_caption(measurer, area, area.min.y, time_caption, palette, s, false, out);
    const float y = time_segment_rows(area, s).lines_top;
    // When the caption and clock use up the whole area, the lines get a rectangle of height 0
    // rather than a negative one.
    layout_clock_lines(measurer, {{area.min.x, y}, {area.max.x, std::max(area.max.y, y)}},
                       clock_lines(data, palette, s, true), s, out);
    return out;
}

void layout_time_segment_clock(const TextMeasurer& measurer, const Rect& area, const DisplayData& data,
                               const ThemePalette& palette, float scale, PlacedBlock& out,
                               TextLayoutScratch& scratch) {
    out.top_left = {area.min.x, time_segment_rows(area, scale).clock_top};
    layout_text_row(measurer, data.clock_text, time_segment_clock_style(palette, scale), std::max(area.width(), 1.0F),
                    HorizontalAlign::centre, out.block, scratch);
}

TopRowPieceLayout layout_time_segment(const TextMeasurer& measurer, const Rect& area, const DisplayData& data,
                                      const ThemePalette& palette, float scale) {
    // The caption, the clock, then the clock lines.
    TopRowPieceLayout out = layout_time_segment_lines(measurer, area, data, palette, scale);
    PlacedBlock clock;
    TextLayoutScratch scratch;
    layout_time_segment_clock(measurer, area, data, palette, scale, clock, scratch);
    // Block 0 is the caption, which is always present, so this position is valid and puts the
    // clock between the caption and the clock lines.
    out.blocks.insert(out.blocks.begin() + 1, std::move(clock));
    return out;
}

TopRowPieceLayout layout_top_card_body(const TextMeasurer& measurer, const Rect& area, const DisplayData& data,
                                       const ThemePalette& palette, float scale) {
    const float s = scale;
    const float w = area.width();
    const float gap = std::max(3.0F * s, 1.0F);
    // A height of 106 at s = 1 leaves (106 - 6) / 3 = 33.3 for each box, which caps its text at
    // 0.78 of that, or 26.
    const float share = std::max(std::max(area.height() - 2.0F * gap, 1.0F) / 3.0F, 1.0F);
    const std::string headline = join_with_bullet(data);
    // The width is fitted first and the height cap comes last, so on a low card the headline can
    // go below the 8 s floor.
    const float headline_size =
        std::min(0.78F * share, std::max(stepped_down_size(measurer, headline, 42.0F * s, 8.0F * s, w), 8.0F * s));
    // The array holds views, so the joined headline needs a named string that lives until the loop
    // has finished.
    const std::array<std::pair<std::string_view, float>, 3> lines{
        {{headline, headline_size},
         {data.hebrew_date, std::min(0.78F * share, 25.0F * s)},
         {data.civil_date, std::min(0.78F * share, 21.0F * s)}}};
    TopRowPieceLayout out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const float top = area.min.y + static_cast<float>(i) * (share + gap);
        out.blocks.push_back(centred_line(measurer, lines[i].first,
                                          {FontFamily::proportional, lines[i].second, palette.body_text},
                                          {{area.min.x, top}, {area.max.x, top + share}}));
    }
    return out;
}

namespace {

// The measures that the emblem's shapes and texts share: the edges of the inset cell, the height h
// of the gables and the distance w from a side edge to the tip of its gable.
struct EmblemBox {
    float x0, y0, x1, y1, h, w;
};

EmblemBox emblem_box(const Rect& cell, float s) {
    // A cell of 206 by 106 becomes 200 by 100 here, so at s = 1 h is 31 and w is 32; on larger
    // cells the caps of 54 s and 78 s take over.
    const Rect r = inset(cell, Insets::all(3.0F));
    return {r.min.x,
            r.min.y,
            r.max.x,
            r.max.y,
            std::min(0.31F * r.height(), 54.0F * s),
            std::min(0.16F * r.width(), 78.0F * s)};
}

}  // namespace

TopRowPieceLayout layout_emblem_lines(const TextMeasurer& measurer, const Rect& cell, const DisplayData& data,
                                      const ThemePalette& palette, float scale) {
    const EmblemBox e = emblem_box(cell, scale);
    TopRowPieceLayout out;
    // The lines start at 0.88 h, clear of the plaque, whose lower edge draw_emblem_shapes puts at
    // 0.72 h. The margins of 16 and 8 do not grow with the scale.
    const Rect rows{{e.x0 + 16.0F, e.y0 + 0.88F * e.h}, {e.x1 - 16.0F, e.y1 - 8.0F}};
    layout_clock_lines(measurer, rows, clock_lines(data, palette, scale, false), scale, out);
    return out;
}

void layout_emblem_clock(const TextMeasurer& measurer, const Rect& cell, const DisplayData& data,
                         const ThemePalette& palette, float scale, PlacedBlock& out, TextLayoutScratch& scratch) {
    const EmblemBox e = emblem_box(cell, scale);
    // 0.72 h is the plaque's height, so the clock's font size does not exceed it on a low cell.
    const TextStyle clock{FontFamily::proportional, std::min(46.0F * scale, 0.72F * e.h), palette.header_text};
    const float width = measurer.measure_text(data.clock_text, clock.family, clock.size).x;
    const Vec2 centre{(e.x0 + e.x1) * 0.5F, e.y0 + 0.4F * e.h};
    out.top_left = {centre.x - width * 0.5F, centre.y - clock.size * 0.5F};
    // With an unlimited width the clock is neither wrapped nor cut. It is laid out from the left
    // because top_left already centres it by its measured width.
    layout_text_block(measurer, data.clock_text, clock, std::numeric_limits<float>::infinity(), HorizontalAlign::left,
                      out.block, scratch);
}

TopRowPieceLayout layout_emblem_texts(const TextMeasurer& measurer, const Rect& cell, const DisplayData& data,
                                      const ThemePalette& palette, float scale) {
    // The clock, then the clock lines.
    TopRowPieceLayout out = layout_emblem_lines(measurer, cell, data, palette, scale);
    PlacedBlock clock;
    TextLayoutScratch scratch;
    layout_emblem_clock(measurer, cell, data, palette, scale, clock, scratch);
    // The emblem has no caption, so the clock goes in front of everything and the clock lines
    // follow.
    out.blocks.insert(out.blocks.begin(), std::move(clock));
    return out;
}

void draw_emblem_shapes(Painter& painter, const Rect& cell, const ThemePalette& palette, float scale) {
    const EmblemBox e = emblem_box(cell, scale);
    const float h = e.h;
    const float w = e.w;
    // The band starts at the plaque's lower edge, and the gables reach down to h in the same
    // colour, so they merge with it.
    painter.fill_rect({{e.x0, e.y0 + 0.72F * h}, {e.x1, e.y1}}, palette.top_bar_fill);
    // The left gable is measured from x0 and the right one mirrors it from x1, so their factors
    // have to change in pairs.
    const std::array<Vec2, 3> left{{{e.x0 + w, e.y0}, {e.x0 + 0.22F * w, e.y0 + h}, {e.x0 + 1.78F * w, e.y0 + h}}};
    const std::array<Vec2, 3> right{{{e.x1 - w, e.y0}, {e.x1 - 1.78F * w, e.y0 + h}, {e.x1 - 0.22F * w, e.y0 + h}}};
    painter.fill_convex(left, palette.top_bar_fill);
    painter.fill_convex(right, palette.top_bar_fill);
    const std::array<Vec2, 4> plaque{{{e.x0 + 1.36F * w, e.y0},
                                      {e.x1 - 1.36F * w, e.y0},
                                      {e.x1 - 1.04F * w, e.y0 + 0.72F * h},
                                      {e.x0 + 1.04F * w, e.y0 + 0.72F * h}}};
    // Painted last because the plaque widens downwards over the inner slopes of the gables: at
    // 0.72 h its left edge is at 1.04 w, while the gable reaches to about 1.56 w.
    painter.fill_convex(plaque, palette.header_fill);
}

void draw_top_row_piece_layout(Painter& painter, const TopRowPieceLayout& layout, Colour dot_colour) {
    // Of the layouts built here only those with a caption set a dot; for the others dot_colour has
    // no effect.
    if (layout.dot) painter.fill_circle(*layout.dot, layout.dot_radius, dot_colour);
    for (const PlacedBlock& placed : layout.blocks) draw_text_block(painter, placed.block, placed.top_left);
}

}  // namespace merovan
