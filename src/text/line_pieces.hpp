#pragma once
// A long text on one line (the ticker's) measured once in pieces, so a frame paints only the pieces
// in view: a line of megabytes costs a frame what a line as wide as the screen costs.
//
// Pieces are about 256 bytes and end on character boundaries, never just after a Hebrew point or
// accent (U+0591..U+05C7): the painter puts such a mark on the letter drawn after it, which must be
// in the same piece. The pieces' widths add up to the line's, as the painter measures a line by the
// advances of its characters.

#include "render/painter.hpp"

#include <cstdint>
#include <string_view>
#include <vector>

namespace merovan {

/// Where the pieces of one line end and start.
struct LinePieces {
    std::vector<std::size_t> ends;  // bytes: piece i is [ends[i - 1], ends[i]) (the first starts at 0)
    std::vector<float> lefts;       // points from the line's left edge: piece i starts at lefts[i]; one more
                                    // entry, the line's width, ends the last piece

    /// The width of the whole line.
    float width() const { return lefts.empty() ? 0.0F : lefts.back(); }

    bool operator==(const LinePieces&) const = default;
};

/// The pieces of the first line of `line` (nothing from its first line feed on) in `family` at `size`.
LinePieces measure_line_pieces(const TextMeasurer& measurer, std::string_view line, FontFamily family, float size);

/// Paints the pieces of `line` that meet the painter's clip, the line's left edge at `top_left`.
/// Each frame looks at the few pieces in view and at a logarithmic number of others.
void draw_line_pieces(Painter& painter, const LinePieces& pieces, std::string_view line, Vec2 top_left,
                      const TextStyle& style);

}  // namespace merovan
