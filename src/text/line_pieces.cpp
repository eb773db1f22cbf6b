#include "text/line_pieces.hpp"

#include "common/utf8.hpp"
#include "text/panel_text.hpp"

#include <algorithm>

namespace merovan {
namespace {

constexpr std::size_t piece_bytes = 256;
// Marks after a piece's planned end that still join it; a longer run (nothing a text needs) is cut.
constexpr std::size_t most_trailing_mark_bytes = 1024;

bool is_hebrew_mark(char32_t c) { return c >= 0x0591 && c <= 0x05C7; }

bool mark_before(std::string_view line, std::size_t at) {
    const auto before = decode_utf8_before(line, at);
    return before && is_hebrew_mark(before->code_point);
}

// Where the piece that starts at `start` ends.
std::size_t piece_end(std::string_view line, std::size_t start) {
    const std::size_t planned = start + text_start_within(line.substr(start), piece_bytes).size();
    if (planned == line.size()) return planned;
    // Back to before the marks that end the piece, so they stay with their letter in the next one...
    std::size_t end = planned;
    while (end > start && mark_before(line, end)) end -= decode_utf8_before(line, end)->length;
    if (end > start) return end;
    // ...or, for a piece of marks alone, on past them and the letter they belong to.
    end = planned;
    while (end < line.size() && end - planned < most_trailing_mark_bytes) {
        const auto next = decode_utf8_at(line, end);
        end += next ? next->length : 1;
        if (!next || !is_hebrew_mark(next->code_point)) break;
    }
    return end;
}

}  // namespace

LinePieces measure_line_pieces(const TextMeasurer& measurer, std::string_view line, FontFamily family, float size) {
    line = line.substr(0, line.find('\n'));
    LinePieces pieces;
    pieces.lefts.push_back(0.0F);
    float x = 0.0F;
    for (std::size_t start = 0; start < line.size();) {
        const std::size_t end = piece_end(line, start);
        x += measurer.measure_text(line.substr(start, end - start), family, size).x;
        pieces.ends.push_back(end);
        pieces.lefts.push_back(x);
        start = end;
    }
    return pieces;
}

void draw_line_pieces(Painter& painter, const LinePieces& pieces, std::string_view line, Vec2 top_left,
                      const TextStyle& style) {
    if (pieces.ends.empty() || pieces.ends.back() > line.size()) return;
    // A glyph may reach a little past its advance: pieces up to one line height outside the clip
    // are painted too.
    const Rect clip = painter.clip();
    const float from = clip.min.x - top_left.x - style.size;
    const float to = clip.max.x - top_left.x + style.size;
    // The first piece whose right edge lies past `from`.
    const auto right_edges = pieces.lefts.begin() + 1;
    auto i = static_cast<std::size_t>(std::upper_bound(right_edges, pieces.lefts.end(), from) - right_edges);
    for (; i < pieces.ends.size() && pieces.lefts[i] < to; ++i) {
        const std::size_t begin = i == 0 ? 0 : pieces.ends[i - 1];
        painter.text({top_left.x + pieces.lefts[i], top_left.y}, line.substr(begin, pieces.ends[i] - begin), style);
    }
}

}  // namespace merovan
