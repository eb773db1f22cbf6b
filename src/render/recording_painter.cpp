/*
 * Turns drawing calls into values appended to one list, with the clip at the top of a stack stored
 * in them. The stack starts with the viewport, and pushes and pops move its top, so callers have
 * to pair them around the drawing they want clipped. Measuring and fitting text share the same
 * per-character step of advance times size, and a text operation stores bounds taken from that
 * measurement.
 */
#include "render/recording_painter.hpp"

#include "common/utf8.hpp"

#include <algorithm>

namespace merovan {

RecordingPainter::RecordingPainter(Rect viewport, float advance) : advance_(advance), clips_{viewport} {}

Vec2 RecordingPainter::measure_text(std::string_view text, FontFamily /*family*/, float size) const {
    std::size_t widest = 0;
    std::size_t lines = 1;
    std::size_t line_start = 0;
    // Runs one index past the end so that the last line is measured without a closing newline.
    // With advance 0.5 and size 10, "ab\nabc" gives 15 by 20, and an empty text is still one line,
    // 0 by 10.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\n') {
            widest = std::max(widest, count_code_points(text.substr(line_start, i - line_start)));
            if (i < text.size()) ++lines;
            line_start = i + 1;
        }
    }
    return {static_cast<float>(widest) * advance_ * size, static_cast<float>(lines) * size};
}

std::size_t RecordingPainter::fit_text(std::string_view text, FontFamily /*family*/, float size,
                                       float max_width) const {
    const float step = advance_ * size;
    float width = 0.0F;
    std::size_t offset = 0;
    while (offset < text.size() && text[offset] != '\n') {
        const auto decoded = decode_utf8_at(text, offset);
        // A byte that does not decode still moves the offset by 1, so the loop cannot stall on it.
        const std::size_t length = decoded ? decoded->length : 1;
        // An exact fit is accepted: with a step of 5 and a maximum of 15, "abcd" stops at offset
        // 3.
        if (width + step > max_width) break;
        width += step;
        offset += length;
    }
    return offset;
}

void RecordingPainter::fill_rect(const Rect& rect, Colour colour, float radius) {
    ops_.emplace_back(FillRectOp{rect, colour, radius, clip()});
}

void RecordingPainter::stroke_rect(const Rect& rect, Colour colour, float width, float radius) {
    ops_.emplace_back(StrokeRectOp{rect, colour, width, radius, clip()});
}

void RecordingPainter::line(Vec2 from, Vec2 to, Colour colour, float width) {
    ops_.emplace_back(LineOp{from, to, colour, width, clip()});
}

void RecordingPainter::fill_convex(std::span<const Vec2> points, Colour colour) {
    // The span does not own its points, so the operation copies them to outlive the call.
    ops_.emplace_back(ConvexOp{std::vector<Vec2>(points.begin(), points.end()), colour, clip()});
}

void RecordingPainter::fill_circle(Vec2 centre, float radius, Colour colour) {
    ops_.emplace_back(CircleOp{centre, radius, colour, clip()});
}

void RecordingPainter::image(const TextureHandle& texture, const Rect& rect, Colour tint, Vec2 uv_min, Vec2 uv_max) {
    ops_.emplace_back(ImageOp{texture, rect, tint, uv_min, uv_max, clip()});
}

void RecordingPainter::text(Vec2 top_left, std::string_view text, const TextStyle& style) {
    const Vec2 size = measure_text(text, style.family, style.size);
    ops_.emplace_back(TextOp{top_left, std::string(text), style, Rect{top_left, top_left + size}, clip()});
}

void RecordingPainter::push_clip(const Rect& rect) { clips_.push_back(intersect(clips_.back(), rect)); }

void RecordingPainter::pop_clip() {
    // The viewport entry must stay, because clip() and push_clip() read back() without checking
    // for an empty stack.
    if (clips_.size() <= 1) {
        ++unmatched_pops_;
        return;
    }
    clips_.pop_back();
}

Rect RecordingPainter::clip() const { return clips_.back(); }

std::vector<TextOp> RecordingPainter::texts() const {
    std::vector<TextOp> result;
    for (const auto& op : ops_)
        if (const auto* text_op = std::get_if<TextOp>(&op)) result.push_back(*text_op);
    return result;
}

}  // namespace merovan
