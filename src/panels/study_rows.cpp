/*
 * Turns the study text into a table fitted to its area. study_entries splits the text,
 * fit_study_rows derives font sizes, row height and column widths, layout_study_rows places one
 * block for each piece that has glyphs, and draw_study_rows paints them. The entries are views
 * into the caller's text, which must stay alive and unchanged while they are in use. Layout needs
 * only a TextMeasurer, so it can run without painting.
 */
#include "panels/study_rows.hpp"

#include "common/white_space.hpp"
#include "text/bidi_text.hpp"

#include <algorithm>
#include <cmath>

namespace merovan {

std::vector<StudyEntry> study_entries(std::string_view text) {
    std::vector<StudyEntry> entries;
    std::string_view rest = trim(text);
    while (!rest.empty()) {
        const std::size_t feed = rest.find('\n');
        // On the last line `feed` is npos, and substr with that count takes all that is left;
        // `rest` then becomes empty and ends the loop.
        std::string_view line = rest.substr(0, feed);
        rest = feed == std::string_view::npos ? std::string_view{} : rest.substr(feed + 1);
        line = trim(line);  // a carriage return before the line feed goes with the white space
        if (line.empty()) continue;
        // Later colons stay in the body: "A: 3:1" gives the heading "A" and the body "3:1".
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos)
            entries.push_back({{}, line});
        else
            entries.push_back({trim(line.substr(0, colon)), trim(line.substr(colon + 1))});
    }
    return entries;
}

// The base size jumps at scale 1: 0.9 gives 12.6 points, 1.0 gives 18.
float study_base_size(float scale) { return (scale < 1.0F ? 14.0F : 18.0F) * scale; }

StudySizes fit_study_rows(const TextMeasurer& measurer, const std::vector<StudyEntry>& entries, Vec2 size, float base) {
    const float b = base;
    // Counting at least one entry keeps the division by n defined for an empty list.
    const float n = static_cast<float>(std::max<std::size_t>(entries.size(), 1));
    const float w = std::max(size.x, 1.0F);
    const float h_avail = std::max(size.y, 1.0F);
    StudySizes sizes;
    sizes.heading_size = b + 2.0F;
    sizes.body_size = b;
    sizes.gap = b < 12.0F ? std::max(0.2F * b, 1.0F) : std::clamp(0.33F * b, 3.0F, 6.0F);
    // With a height of 200, five entries and a base of 18, the gap is 5.94 and each row gets (200
    // - 23.76) / 5, about 35.2.
    sizes.row_height = std::max(std::max(h_avail - (n - 1.0F) * sizes.gap, 1.0F) / n, 1.0F);
    const float heading_floor = std::max(0.6F * b, 5.0F);
    const float body_floor = std::max(0.55F * b, 4.5F);
    // Each pass measures anew, as text height need not follow the font size exactly. The limit of
    // 12 ends the loop when the floors hold the sizes above what the row can take.
    for (int pass = 0; pass < 12; ++pass) {
        const float need = std::max(measurer.measure_text("Ag", FontFamily::proportional, sizes.heading_size).y,
                                    measurer.measure_text("Ag", FontFamily::proportional, sizes.body_size).y);
        if (0.88F * sizes.row_height >= need) break;
        // If 0.88 of the row is 18 and the need is 24, f is 0.75 and sizes 20 and 18 become 15 and
        // 13.5. The cap of 0.98 makes every pass shrink by at least 2% until a floor is met.
        const float f = std::clamp(0.88F * sizes.row_height / need, 0.2F, 0.98F);
        sizes.heading_size = std::max(sizes.heading_size * f, heading_floor);
        sizes.body_size = std::max(sizes.body_size * f, body_floor);
        ++sizes.passes;
    }
    // A width of 400 leaves 390 usable, and the heading column may take 90 to 160. At a width of
    // 50 both bounds meet at 20. `lo` never exceeds `hi`, which std::clamp below requires.
    const float usable = std::max(w - std::min(std::max(w - 1.0F, 0.0F), 10.0F), 1.0F);
    const float l = std::max(std::min(0.4F * w, 0.5F * usable), 0.5F);
    const float lo = std::min(l, 90.0F);
    const float hi = std::max(std::min(usable - std::min(usable - lo, 140.0F), l), lo);
    float widest = 0.0F;
    for (const StudyEntry& entry : entries) {
        // Lines without a heading span the whole row, so they have no say in the column's width.
        if (entry.heading.empty()) continue;
        // Reordering changes no advance: the logical heading measures as its shaped form does.
        widest = std::max(widest, measurer.measure_text(entry.heading, FontFamily::proportional, sizes.heading_size).x);
    }
    sizes.heading_width = std::clamp(std::max(std::ceil(widest), 0.0F), lo, hi);
    sizes.body_width = std::max(usable - sizes.heading_width, 1.0F);
    return sizes;
}

std::vector<PlacedStudyText> layout_study_rows(const TextMeasurer& measurer, const Rect& area, std::string_view text,
                                               float base, Colour colour) {
    std::vector<PlacedStudyText> placed;
    const std::vector<StudyEntry> entries = study_entries(text);
    if (entries.empty()) return placed;
    const Vec2 size{std::max(area.width(), 1.0F), std::max(area.height(), 1.0F)};
    const StudySizes sizes = fit_study_rows(measurer, entries, size, base);
    const float x0 = area.min.x;
    const auto add = [&](const Rect& row, std::string_view piece, FontFamily family, float font, float left,
                         float width) {
        // Each piece is aligned by its own letters, so a Hebrew heading can stand beside a
        // left-aligned English body.
        const bool hebrew = contains_hebrew_letter(piece);
        TextBlock block = layout_shrunk_text(measurer, piece, {family, font, colour}, width,
                                             hebrew ? HorizontalAlign::right : HorizontalAlign::left);
        if (block.glyphs.empty()) return;
        const float top = row.centre().y - block.size.y * 0.5F;
        placed.push_back({row, {left, top}, std::move(block)});
    };
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Computed from the index, so nothing accumulates: rows of 35 with gaps of 5 put the third
        // row 80 below the top.
        const float top = area.min.y + static_cast<float>(i) * (sizes.row_height + sizes.gap);
        const Rect row{{x0, top}, {x0 + size.x, top + sizes.row_height}};
        const StudyEntry& entry = entries[i];
        if (entry.heading.empty()) {
            add(row, entry.body, FontFamily::proportional, sizes.body_size, x0, size.x);
            continue;
        }
        add(row, entry.body, FontFamily::proportional, sizes.body_size, x0, sizes.body_width);
        // The 10 points are those held back from the usable width: at 400 wide with a heading
        // column of 120, the body takes 270 and the heading runs from 280 to 400.
        add(row, entry.heading, FontFamily::bold, sizes.heading_size, x0 + sizes.body_width + 10.0F,
            sizes.heading_width);
    }
    return placed;
}

void draw_study_rows(Painter& painter, const std::vector<PlacedStudyText>& texts) {
    for (const PlacedStudyText& text : texts) {
        // A block taller than its row is centred on it and sticks out at both ends; the clip keeps
        // it off the neighbouring rows.
        const ScopedClip clip(painter, text.row);
        draw_text_block(painter, text.block, text.top_left);
    }
}

}  // namespace merovan
