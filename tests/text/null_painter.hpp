#pragma once
// A painter that paints nowhere and measures with the recording painter's fixed-advance font
// (half the size per character), allocating nothing itself: for counting a frame's allocations,
// for bounding a layout's work by the bytes it hands the measurer and the painter, and for
// benchmarks that should time the text library alone.

#include "common/utf8.hpp"
#include "render/painter.hpp"

#include <cstddef>

namespace merovan::testing {

class NullPainter final : public Painter {
public:
    Vec2 measure_text(std::string_view text, FontFamily, float size) const override {
        measured_bytes += text.size();
        return {static_cast<float>(count_code_points(text)) * 0.5F * size, size};
    }
    std::size_t fit_text(std::string_view text, FontFamily, float size, float max_width) const override {
        measured_bytes += text.size();  // all of it, as a measurer that looked at the whole text would
        std::size_t offset = 0;
        float width = 0.0F;
        while (offset < text.size() && text[offset] != '\n' && width + 0.5F * size <= max_width) {
            const auto decoded = decode_utf8_at(text, offset);
            offset += decoded ? decoded->length : 1;
            width += 0.5F * size;
        }
        return offset;
    }
    void fill_rect(const Rect&, Colour, float) override {}
    void stroke_rect(const Rect&, Colour, float, float) override {}
    void line(Vec2, Vec2, Colour, float) override {}
    void fill_convex(std::span<const Vec2>, Colour) override {}
    void fill_circle(Vec2, float, Colour) override {}
    void image(const TextureHandle&, const Rect&, Colour, Vec2, Vec2) override {}
    void text(Vec2, std::string_view text, const TextStyle&) override { painted_bytes += text.size(); }
    void push_clip(const Rect& rect) override { clip_ = rect; }
    void pop_clip() override { clip_ = viewport_; }
    Rect clip() const override { return clip_; }

    std::size_t painted_bytes = 0;           // of every text painted so far
    mutable std::size_t measured_bytes = 0;  // of every text handed to measure_text and fit_text so far

private:
    Rect viewport_{{0.0F, 0.0F}, {1920.0F, 1080.0F}};
    Rect clip_ = viewport_;
};

}  // namespace merovan::testing
