#pragma once
// Laid-out text: a text of styled sections wrapped at a width into rows, each row shaped into
// visual order and aligned, kept so that a frame only paints it.
//
// Wrapping breaks at white space; a word wider than the row is broken between characters. The
// white space at a break is dropped; a paragraph's leading white space stays. Every line feed
// starts a new paragraph (a carriage return before it is dropped); an empty paragraph is an empty
// row. When the text holds a Hebrew letter, each paragraph's bidirectional levels are resolved
// once and every row is reordered on its own slice of them (bidi_text.hpp), so the rows of a
// right-to-left paragraph read top to bottom in their logical order. A paragraph's direction comes
// from its first strong letter unless the caller fixes it (a text set by the board itself, whose
// line feeds end wrapped rows rather than paragraphs).
//
// A row is as tall as the largest size among its characters (a line feed counts for the row it
// ends); texts of a smaller size sit on the row's bottom.

#include "render/painter.hpp"
#include "text/bidi_text.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace merovan {

enum class HorizontalAlign : std::uint8_t {
    left,
    centre,
    right,
    start,  // left for a left-to-right paragraph, right for a right-to-left one
};

/// The bytes [begin, end) of a rich text drawn in one style.
struct TextSection {
    std::size_t begin = 0;
    std::size_t end = 0;
    TextStyle style;

    bool operator==(const TextSection&) const = default;
};

/// A text made of sections, each in its own style; the sections cover the text in order.
struct RichText {
    std::string text;
    std::vector<TextSection> sections;

    /// Adds `piece` as a new section in `style` (an empty piece adds nothing).
    void append(std::string_view piece, const TextStyle& style);

    bool operator==(const RichText&) const = default;
};

/// A piece of one row in one style, in visual order.
struct TextRun {
    std::uint32_t begin = 0;   // bytes of TextBlock::glyphs
    std::uint32_t length = 0;  // bytes
    std::uint32_t style = 0;   // index into TextBlock::styles
    float x = 0.0F;            // left edge, from the block's left edge

    bool operator==(const TextRun&) const = default;
};

struct TextRow {
    float y = 0.0F;       // top, from the block's top
    float height = 0.0F;  // the largest size in the row
    float width = 0.0F;   // of its runs
    std::uint32_t first_run = 0;
    std::uint32_t run_count = 0;

    bool operator==(const TextRow&) const = default;
};

/// Rows ready to paint.
struct TextBlock {
    std::string glyphs;  // the runs' texts one after another, in visual order
    std::vector<TextStyle> styles;
    std::vector<TextRun> runs;
    std::vector<TextRow> rows;
    Vec2 size;  // the widest row, and the rows' total height

    /// The text of a run.
    std::string_view run_text(const TextRun& run) const {
        return std::string_view(glyphs).substr(run.begin, run.length);
    }

    bool operator==(const TextBlock&) const = default;
};

/// The rich text wrapped at `wrap_width` (infinity: only at line feeds), each row aligned within
/// `wrap_width`, each paragraph running in `direction`. A text longer than panel_text_limit is cut
/// first (text/panel_text.hpp). The work is linear in the text: a word wider than the row is broken
/// in one pass, however long.
TextBlock layout_text_block(const TextMeasurer& measurer, const RichText& text, float wrap_width, HorizontalAlign align,
                            ParagraphDirection direction = ParagraphDirection::automatic);

/// A text in one style, wrapped at `wrap_width` and aligned within it.
TextBlock layout_text_block(const TextMeasurer& measurer, std::string_view text, const TextStyle& style,
                            float wrap_width, HorizontalAlign align,
                            ParagraphDirection direction = ParagraphDirection::automatic);

/// The first line of a text as one row aligned within `width`. When it is wider, or more lines
/// follow, its logical end is cut and an ellipsis (U+2026) put there before it is shaped, so a
/// right-to-left text loses its end, not its beginning.
TextBlock layout_text_row(const TextMeasurer& measurer, std::string_view text, const TextStyle& style, float width,
                          HorizontalAlign align);

/// A text shrunk to fit one row of `width` points (at least 1): when its widest line is wider,
/// the size is multiplied by clamp(width / needed x 0.98, 0.1, 1); what still does not fit is
/// cut with an ellipsis as layout_text_row does. Never enlarged.
TextBlock layout_shrunk_text(const TextMeasurer& measurer, std::string_view text, const TextStyle& style, float width,
                             HorizontalAlign align);

/// Paints the rows of the block that meet the painter's clip, the block's top-left at `top_left`.
void draw_text_block(Painter& painter, const TextBlock& block, Vec2 top_left);

}  // namespace merovan
