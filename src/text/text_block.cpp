/*
 * Turns styled UTF-8 text into rows of positioned runs and paints the rows that meet the clip.
 * BlockBuilder goes paragraph by paragraph: read_paragraph decodes into per-character arrays,
 * wrap_paragraph divides them into rows in logical order, and emit_row puts each row in visual
 * order, measures its runs and aligns them. Positions in between are code point indices within the
 * current paragraph, and byte_of_ leads back to the bytes. The next paragraph overwrites these
 * buffers, so a paragraph's rows must be emitted before another is read. The layout functions
 * further down choose the widths and do any cutting before the builder runs.
 */
#include "text/text_block.hpp"

#include "common/utf8.hpp"
#include "common/white_space.hpp"
#include "text/bidi_text.hpp"
#include "text/panel_text.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace merovan {
namespace {

constexpr std::string_view ellipsis = "\u2026";

// A half-open slice in logical order; begin == end is an empty row, which still gets a height from
// a line feed.
struct RowRange {
    std::size_t begin = 0;  // code points of the paragraph
    std::size_t end = 0;
};

// Lays out one rich text. The per-paragraph buffers live here so a long text reuses them.
class BlockBuilder {
public:
    BlockBuilder(const TextMeasurer& measurer, const RichText& rich, float wrap_width, float align_width,
                 HorizontalAlign align, ParagraphDirection direction = ParagraphDirection::automatic)
        : measurer_(measurer),
          rich_(rich),
          wrap_(wrap_width),
          align_width_(align_width),
          align_(align),
          direction_(direction) {}

    // Call once per builder: it moves block_ out, and y_ is not reset.
    TextBlock build();

private:
    void read_paragraph(std::size_t begin, std::size_t end);
    void wrap_paragraph();
    void break_word(std::size_t from, std::size_t to);
    void close_row(std::size_t end);
    void emit_row(const RowRange& row, float least_height);

    float width_of(std::size_t from, std::size_t to) const;
    std::size_t fitting(std::size_t from, std::size_t to, float room) const;
    // The end of the run of one section that starts at `from`, no further than `to`.
    std::size_t run_end(std::size_t from, std::size_t to) const { return std::min(to, run_end_[from]); }
    std::string_view bytes_of(std::size_t from, std::size_t to) const {
        return std::string_view(rich_.text).substr(byte_of_[from], byte_of_[to] - byte_of_[from]);
    }
    const TextStyle& style_of(std::size_t section) const { return block_.styles[section]; }
    std::size_t section_at_byte(std::size_t byte) const;

    // Held by reference, like the rich text, so both must outlive build().
    const TextMeasurer& measurer_;
    const RichText& rich_;
    // Infinity is allowed and leaves line feeds as the only row ends.
    float wrap_;
    // Kept apart from wrap_ because an unwrapped text still needs a finite width to align within.
    float align_width_;
    HorizontalAlign align_;
    ParagraphDirection direction_;
    // Decided once for the whole text; while false, bidi_ is neither resolved nor consulted.
    bool shape_ = false;
    TextBlock block_;
    // Top of the next row; it carries on across paragraphs.
    float y_ = 0.0F;

    // The paragraph being laid out.
    std::u32string code_points_;
    std::vector<std::size_t> byte_of_;  // byte offset of every code point, and one past the last
    // Index into rich_.sections, which is also the index into block_.styles.
    std::vector<std::uint32_t> section_of_;
    std::vector<std::size_t> run_end_;  // for every code point, where the run of its section ends
    BidiParagraph bidi_;
    // Scratch for emit_row: the row's code point indices in visual order.
    std::vector<std::uint32_t> order_;
    std::vector<RowRange> rows_;

    // The row being filled by wrap_paragraph.
    std::size_t row_begin_ = 0;
    // End of the last word or indentation accepted. Blanks after a word are not included until
    // another word joins them.
    std::size_t row_end_ = 0;
    float row_width_ = 0.0F;
    // Separates blanks between words, which may be dropped, from a paragraph's indentation, which
    // is kept.
    bool row_has_word_ = false;
};

bool is_break_space(char32_t c) { return c != U'\n' && is_unicode_white_space(c); }

// Binary search for the first section that ends past `byte`, so the sections must be in order.
// With sections [0, 4) and [4, 9), byte 4 gives section 1. A byte at or past the end gives the
// last section, and a text without sections gives 0, which build() backs with a default style.
std::size_t BlockBuilder::section_at_byte(std::size_t byte) const {
    const auto& sections = rich_.sections;
    const auto it = std::upper_bound(sections.begin(), sections.end(), byte,
                                     [](std::size_t b, const TextSection& s) { return b < s.end; });
    if (it == sections.end()) return sections.empty() ? 0 : sections.size() - 1;
    return static_cast<std::size_t>(it - sections.begin());
}

TextBlock BlockBuilder::build() {
    // One style per section in the same order, so a section index serves as a style index without
    // a lookup table.
    for (const auto& section : rich_.sections) block_.styles.push_back(section.style);
    if (block_.styles.empty()) block_.styles.emplace_back();
    // An empty text yields no rows at all, though its style is still recorded.
    if (rich_.text.empty()) return std::move(block_);
    shape_ = contains_hebrew_letter(rich_.text);
    block_.glyphs.reserve(rich_.text.size());

    const std::string_view text = rich_.text;
    std::size_t start = 0;
    while (true) {
        const std::size_t feed = text.find('\n', start);
        std::size_t end = feed == std::string_view::npos ? text.size() : feed;
        // Only a carriage return directly before a line feed is dropped; one at the very end of
        // the text stays.
        if (feed != std::string_view::npos && end > start && text[end - 1] == '\r') --end;
        read_paragraph(start, end);
        wrap_paragraph();
        // The line feed that ends the paragraph counts for its last row; an empty paragraph after
        // the final line feed is as tall as that line feed.
        float feed_size = 0.0F;
        if (feed != std::string_view::npos)
            feed_size = style_of(section_at_byte(feed)).size;
        else if (start > 0)
            feed_size = style_of(section_at_byte(start - 1)).size;
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            const bool empty = rows_[i].begin == rows_[i].end;
            // The other rows pass 0 and take their height from their characters alone. In "a\n\nb"
            // the line feeds count for "a" and for the empty row, and "b" gets none.
            const bool takes_feed = empty || (i + 1 == rows_.size() && feed != std::string_view::npos);
            emit_row(rows_[i], takes_feed ? feed_size : 0.0F);
        }
        // A text that ends in a line feed goes round once more with start at its end, which makes
        // the final empty row.
        if (feed == std::string_view::npos) break;
        start = feed + 1;
    }
    block_.size.y = y_;
    return std::move(block_);
}

// Fills the parallel arrays for the bytes [begin, end), which hold no line feed. Sections are
// followed with a moving index, so only the first one needs a search.
void BlockBuilder::read_paragraph(std::size_t begin, std::size_t end) {
    code_points_.clear();
    byte_of_.clear();
    section_of_.clear();
    const std::string_view text = rich_.text;
    std::size_t section = section_at_byte(begin);
    for (std::size_t i = begin; i < end;) {
        const auto decoded = decode_utf8_at(text, i);
        // A byte that does not decode is taken alone as one replacement character, so the loop
        // still moves on.
        const std::size_t length = decoded ? decoded->length : 1;
        while (section + 1 < rich_.sections.size() && i >= rich_.sections[section].end) ++section;
        code_points_.push_back(decoded ? decoded->code_point : U'\uFFFD');
        byte_of_.push_back(i);
        section_of_.push_back(static_cast<std::uint32_t>(section));
        i += length;
    }
    // The extra entry lets bytes_of find the end of the last character; an empty paragraph has
    // this entry only.
    byte_of_.push_back(end);
    run_end_.resize(code_points_.size());
    // Runs backwards so that each entry can copy its right neighbour's answer: sections 0 0 1 give
    // run ends 2 2 3.
    for (std::size_t i = code_points_.size(); i-- > 0;)
        run_end_[i] = i + 1 < code_points_.size() && section_of_[i + 1] == section_of_[i] ? run_end_[i + 1] : i + 1;
    // Resolved over the whole paragraph before wrapping, since emit_row reorders each row from
    // this one result.
    if (shape_) bidi_.resolve(code_points_, direction_);
}

// Adds up the width section by section, because one measurement takes a single family and size.
float BlockBuilder::width_of(std::size_t from, std::size_t to) const {
    float width = 0.0F;
    while (from < to) {
        const std::size_t next = run_end(from, to);
        const TextStyle& style = style_of(section_of_[from]);
        width += measurer_.measure_text(bytes_of(from, next), style.family, style.size).x;
        from = next;
    }
    return width;
}

// Counts how many characters from `from` on fit in `room`, stopping at `to`. Pieces that fit whole
// are subtracted from the room, and the first that does not fit decides the answer.
std::size_t BlockBuilder::fitting(std::size_t from, std::size_t to, float room) const {
    // The measurer is handed growing pieces (16 characters, then twice as many each time) rather
    // than the rest of the word, so breaking a long word into rows hands it each character a few
    // times in all, not once per row.
    constexpr std::size_t longest_window = std::size_t{1} << 30;
    std::size_t count = 0;
    std::size_t window = 16;
    while (from < to) {
        // A piece ends at the window, the section or the word, whichever comes first, so it has
        // one style.
        const std::size_t next = std::min(run_end(from, to), from + std::min(window, to - from));
        const TextStyle& style = style_of(section_of_[from]);
        const std::string_view piece = bytes_of(from, next);
        const std::size_t fit_bytes = measurer_.fit_text(piece, style.family, style.size, room);
        if (fit_bytes < piece.size()) {
            // Turns the fitted bytes back into characters. With two-byte letters, from = 10 at
            // byte 20 and 6 fitted bytes, byte 26 is character 13, so 3 are added to the count.
            const std::size_t byte = byte_of_[from] + fit_bytes;
            const auto it = std::lower_bound(byte_of_.begin() + static_cast<std::ptrdiff_t>(from),
                                             byte_of_.begin() + static_cast<std::ptrdiff_t>(next), byte);
            return count + static_cast<std::size_t>(it - byte_of_.begin()) - from;
        }
        room -= measurer_.measure_text(piece, style.family, style.size).x;
        count += next - from;
        from = next;
        // The cap keeps the doubling from overflowing.
        window = std::min(window * 2, longest_window);
    }
    return count;
}

// Leaves row_begin_ and row_end_ to the caller, because the next row starts after dropped blanks
// in one case and directly at `end` in the other.
void BlockBuilder::close_row(std::size_t end) {
    rows_.push_back({row_begin_, end});
    row_width_ = 0.0F;
    row_has_word_ = false;
}

// Fills rows greedily, one word or stretch of blanks at a time. With wrap_ 10 and characters 1
// wide, "abcd efgh ij" takes 4, then 4 + 1 + 4 = 9; "ij" would make 12, so the rows are [0, 9) and
// [10, 12), and the blank at 9 belongs to neither.
void BlockBuilder::wrap_paragraph() {
    rows_.clear();
    const std::size_t n = code_points_.size();
    row_begin_ = 0;
    row_end_ = 0;
    row_width_ = 0.0F;
    row_has_word_ = false;
    std::size_t space_begin = 0;
    float space_width = 0.0F;
    for (std::size_t i = 0; i < n;) {
        std::size_t j = i;
        if (is_break_space(code_points_[i])) {
            while (j < n && is_break_space(code_points_[j])) ++j;
            if (row_has_word_) {
                // Held back: these blanks count only if the next word fits on the same row.
                space_begin = i;
                space_width = width_of(i, j);
            } else {
                row_width_ += width_of(i, j);  // the paragraph's own indentation
                row_end_ = j;
            }
            i = j;
            continue;
        }
        while (j < n && !is_break_space(code_points_[j])) ++j;
        const float word = width_of(i, j);
        if (row_has_word_) {
            if (row_width_ + space_width + word <= wrap_) {
                row_width_ += space_width + word;
                row_end_ = j;
                i = j;
                continue;
            }
            // Ends the row before the held blanks, which drops them. The word then falls through
            // to be placed on the new row.
            close_row(space_begin);
            row_begin_ = i;
            row_end_ = i;
        }
        // After indentation, a word that would fit a row of its own is kept whole even if both
        // together pass wrap_: indentation 8 and a word of 5 give a row of 13 at wrap_ 10.
        if (row_width_ + word <= wrap_ || (row_width_ > 0.0F && word <= wrap_)) {
            row_width_ += word;
            row_has_word_ = true;
            row_end_ = j;
        } else {
            break_word(i, j);
        }
        i = j;
    }
    // Blanks after the last word are dropped, but a paragraph of blanks alone keeps them. An empty
    // paragraph still gets one row, [0, 0).
    rows_.push_back({row_begin_, row_has_word_ ? row_end_ : n});
}

// Splits a word wider than wrap_, starting in whatever room the current row has left. A word of 25
// characters at 10 to a row gives rows of 10 and 10, and the last 5 stay in an open row that
// following words can join.
void BlockBuilder::break_word(std::size_t from, std::size_t to) {
    while (from < to) {
        std::size_t count = fitting(from, to, wrap_ - row_width_);
        // Without this, a row narrower than one character would never advance. When indentation
        // has used up the room, count stays 0, and the indentation is closed as a row of its own.
        if (count == 0 && row_begin_ == from) count = 1;  // a row holds at least one character
        if (count == to - from) {
            row_width_ += width_of(from, to);
            row_has_word_ = true;
            row_end_ = to;
            return;
        }
        close_row(from + count);
        from += count;
        row_begin_ = from;
        row_end_ = from;
    }
}

// Appends one finished row to the block: height first, then runs in visual order, then positions.
// Runs are measured from their final glyphs, so this has to follow the reordering.
void BlockBuilder::emit_row(const RowRange& row, float least_height) {
    TextRow out;
    out.y = y_;
    out.first_run = static_cast<std::uint32_t>(block_.runs.size());

    float height = least_height;
    for (std::size_t i = row.begin; i < row.end; ++i) height = std::max(height, style_of(section_of_[i]).size);
    out.height = height;

    order_.clear();
    if (shape_) {
        bidi_.reorder_row(row.begin, row.end, order_);
    } else {
        for (std::size_t i = row.begin; i < row.end; ++i) order_.push_back(static_cast<std::uint32_t>(i));
    }
    // Matches no section, so the first character opens a run.
    std::uint32_t current = std::numeric_limits<std::uint32_t>::max();
    for (const std::uint32_t index : order_) {
        // Compared in visual order, so a section that reordering splits apart yields several runs
        // in the row.
        if (section_of_[index] != current) {
            current = section_of_[index];
            block_.runs.push_back(TextRun{static_cast<std::uint32_t>(block_.glyphs.size()), 0, current, 0.0F});
        }
        // Once the paragraph has right-to-left text, each character comes from bidi_ and is
        // encoded anew; otherwise its original bytes are copied, including any that did not
        // decode.
        if (shape_ && bidi_.has_right_to_left())
            append_utf8(block_.glyphs, bidi_.visual_char(index));
        else
            block_.glyphs += bytes_of(index, index + 1);
        block_.runs.back().length = static_cast<std::uint32_t>(block_.glyphs.size()) - block_.runs.back().begin;
    }
    out.run_count = static_cast<std::uint32_t>(block_.runs.size()) - out.first_run;

    float x = 0.0F;
    for (std::uint32_t r = out.first_run; r < out.first_run + out.run_count; ++r) {
        TextRun& run = block_.runs[r];
        const TextStyle& style = style_of(run.style);
        run.x = x;
        x += measurer_.measure_text(block_.run_text(run), style.family, style.size).x;
    }
    out.width = x;

    HorizontalAlign align = align_;
    // Settled per paragraph, so one block can hold rows aligned to either side.
    if (align == HorizontalAlign::start)
        align = shape_ && bidi_.right_to_left() ? HorizontalAlign::right : HorizontalAlign::left;
    float shift = 0.0F;
    // Negative when the row is wider than the alignment width: a row of 120 in 100 shifts by -20
    // and sticks out on the left.
    if (align == HorizontalAlign::right) shift = align_width_ - out.width;
    if (align == HorizontalAlign::centre) shift = (align_width_ - out.width) * 0.5F;
    for (std::uint32_t r = out.first_run; r < out.first_run + out.run_count; ++r) block_.runs[r].x += shift;

    // The widest row, not the alignment width; layout_whole relies on this to align unwrapped
    // text.
    block_.size.x = std::max(block_.size.x, out.width);
    y_ += out.height;
    block_.rows.push_back(out);
}

float finite_or(float value, float fallback) { return std::isfinite(value) ? value : fallback; }

// The whole rich text laid out, however long (the callers cut it first).
TextBlock layout_whole(const TextMeasurer& measurer, const RichText& text, float wrap_width, HorizontalAlign align,
                       ParagraphDirection direction) {
    // NaN needs its own test because std::max(NaN, 0.0F) returns NaN.
    const float wrap = std::isnan(wrap_width) ? 0.0F : std::max(wrap_width, 0.0F);
    // With a finite width one pass is enough, as rows wrap and align within the same width.
    if (std::isfinite(wrap)) return BlockBuilder(measurer, text, wrap, wrap, align, direction).build();
    // Without a width, the rows align within the widest of them.
    TextBlock left = BlockBuilder(measurer, text, wrap, 0.0F, HorizontalAlign::left, direction).build();
    // Left-aligned rows have no shift, so only the other alignments pay for a second pass.
    if (align == HorizontalAlign::left) return left;
    return BlockBuilder(measurer, text, wrap, left.size.x, align, direction).build();
}

}  // namespace

void RichText::append(std::string_view piece, const TextStyle& style) {
    if (piece.empty()) return;
    // Recorded before the text grows, while text.size() is still where the piece begins.
    sections.push_back({text.size(), text.size() + piece.size(), style});
    text += piece;
}

TextBlock layout_text_block(const TextMeasurer& measurer, const RichText& text, float wrap_width, HorizontalAlign align,
                            ParagraphDirection direction) {
    // The temporary cut text lives until layout_whole returns, which covers the builder's
    // reference to it.
    if (text.text.size() > panel_text_limit)
        return layout_whole(measurer, cut_rich_text(text), wrap_width, align, direction);
    return layout_whole(measurer, text, wrap_width, align, direction);
}

TextBlock layout_text_block(const TextMeasurer& measurer, std::string_view text, const TextStyle& style,
                            float wrap_width, HorizontalAlign align, ParagraphDirection direction) {
    RichText rich;
    if (text.size() > panel_text_limit) {  // copy only what is shown
        // This start is already within the limit; cut_rich_text then strips its trailing blanks
        // and adds the ellipsis, which it does whatever the length of its input.
        rich.append(text_start_within(text, panel_text_limit), style);
        return layout_whole(measurer, cut_rich_text(rich), wrap_width, align, direction);
    }
    rich.append(text, style);
    // append adds no section for an empty text, so this one carries the caller's style into the
    // block.
    if (rich.sections.empty()) rich.sections.push_back({0, 0, style});
    return layout_whole(measurer, rich, wrap_width, align, direction);
}

// Reduces the text to one line that fits, then lets the builder shape and align it without
// wrapping.
TextBlock layout_text_row(const TextMeasurer& measurer, std::string_view text, const TextStyle& style, float width,
                          HorizontalAlign align) {
    const float room = std::isnan(width) ? 0.0F : std::max(width, 0.0F);
    const std::size_t feed = text.find('\n');
    std::string_view line = text.substr(0, feed);
    if (feed != std::string_view::npos && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    // A single line feed at the very end does not count: "abc\n" has no more lines, "abc\n\n" has.
    const bool more_lines = feed != std::string_view::npos && feed + 1 < text.size();

    RichText rich;
    if (!more_lines && measurer.measure_text(line, style.family, style.size).x <= room) {
        rich.append(line, style);
    } else {
        const float mark = measurer.measure_text(ellipsis, style.family, style.size).x;
        // The ellipsis gets its room first: with 100 points and an ellipsis of 8, the text has 92.
        const std::size_t kept = measurer.fit_text(line, style.family, style.size, room - mark);
        std::string cut(line.substr(0, kept));
        while (!cut.empty()) {  // no blank before the ellipsis
            const auto last = decode_utf8_before(cut, cut.size());
            if (!last || !is_unicode_white_space(last->code_point)) break;
            cut.resize(cut.size() - last->length);
        }
        cut += ellipsis;
        rich.append(cut, style);
    }
    if (rich.sections.empty()) rich.sections.push_back({0, 0, style});
    // An infinite wrap width keeps the line on one row. An infinite room becomes 0 for alignment,
    // since a shift worked out from infinity would not be finite.
    return BlockBuilder(measurer, rich, std::numeric_limits<float>::infinity(), finite_or(room, 0.0F), align).build();
}

TextBlock layout_shrunk_text(const TextMeasurer& measurer, std::string_view text, const TextStyle& style, float width,
                             HorizontalAlign align) {
    const float available = width >= 1.0F ? width : 1.0F;  // NaN too
    TextStyle fitted = style;
    const float needed = measurer.measure_text(text, style.family, style.size).x;
    // At 100 points available, a text needing 200 at size 40 gets 0.5 x 0.98 = 0.49, so size 19.6.
    // One needing 2000 would get 0.049, is held at 0.1, and is left to layout_text_row to cut.
    if (needed > available) fitted.size *= std::clamp(available / needed * 0.98F, 0.1F, 1.0F);
    return layout_text_row(measurer, text, fitted, available, align);
}

void draw_text_block(Painter& painter, const TextBlock& block, Vec2 top_left) {
    const Rect clip = painter.clip();
    // The rows are stacked from top to bottom, which lets a binary search skip those that end at
    // or above the clip.
    auto row = std::partition_point(block.rows.begin(), block.rows.end(),
                                    [&](const TextRow& r) { return top_left.y + r.y + r.height <= clip.min.y; });
    for (; row != block.rows.end() && top_left.y + row->y < clip.max.y; ++row) {
        // A row in view is painted whole; its runs are not tested against the clip's sides.
        for (std::uint32_t r = row->first_run; r < row->first_run + row->run_count; ++r) {
            const TextRun& run = block.runs[r];
            const TextStyle& style = block.styles[run.style];
            // Puts smaller text on the row's bottom: size 16 in a row 40 high starts 24 below the
            // row's top.
            painter.text({top_left.x + run.x, top_left.y + row->y + row->height - style.size}, block.run_text(run),
                         style);
        }
    }
}

}  // namespace merovan
