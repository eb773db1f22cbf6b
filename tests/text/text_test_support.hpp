#pragma once
// What the text tests share: the rows of a laid-out block as plain strings, read left to right.

#include "render/recording_painter.hpp"
#include "text/text_block.hpp"

#include <string>
#include <utility>
#include <vector>

namespace merovan::testing {

/// Each row's runs joined, in visual order.
inline std::vector<std::string> row_texts(const TextBlock& block) {
    std::vector<std::string> rows;
    for (const auto& row : block.rows) {
        std::string text;
        for (std::uint32_t r = row.first_run; r < row.first_run + row.run_count; ++r)
            text += block.run_text(block.runs[r]);
        rows.push_back(text);
    }
    return rows;
}

/// The left edge of each row's first run.
inline std::vector<float> row_lefts(const TextBlock& block) {
    std::vector<float> lefts;
    for (const auto& row : block.rows) lefts.push_back(row.run_count == 0 ? 0.0F : block.runs[row.first_run].x);
    return lefts;
}

/// A painter that records through a RecordingPainter and counts the measurements asked of it, so a
/// test sees whether a layout was built again.
class CountingPainter final : public Painter {
public:
    explicit CountingPainter(Rect viewport = {{0.0F, 0.0F}, {1280.0F, 720.0F}}) : inner_(viewport) {}

    Vec2 measure_text(std::string_view text, FontFamily family, float size) const override {
        ++measurements_;
        return inner_.measure_text(text, family, size);
    }
    std::size_t fit_text(std::string_view text, FontFamily family, float size, float max_width) const override {
        ++measurements_;
        return inner_.fit_text(text, family, size, max_width);
    }
    std::uint64_t font_generation() const override { return inner_.font_generation(); }
    void fill_rect(const Rect& rect, Colour colour, float radius) override { inner_.fill_rect(rect, colour, radius); }
    void stroke_rect(const Rect& rect, Colour colour, float width, float radius) override {
        inner_.stroke_rect(rect, colour, width, radius);
    }
    void line(Vec2 from, Vec2 to, Colour colour, float width) override { inner_.line(from, to, colour, width); }
    void fill_convex(std::span<const Vec2> points, Colour colour) override { inner_.fill_convex(points, colour); }
    void fill_circle(Vec2 centre, float radius, Colour colour) override { inner_.fill_circle(centre, radius, colour); }
    void image(const TextureHandle& texture, const Rect& rect, Colour tint, Vec2 uv_min, Vec2 uv_max) override {
        inner_.image(texture, rect, tint, uv_min, uv_max);
    }
    void text(Vec2 top_left, std::string_view text, const TextStyle& style) override {
        inner_.text(top_left, text, style);
    }
    void push_clip(const Rect& rect) override { inner_.push_clip(rect); }
    void pop_clip() override { inner_.pop_clip(); }
    Rect clip() const override { return inner_.clip(); }

    /// Measurements asked for since the last call.
    int take_measurements() { return std::exchange(measurements_, 0); }
    RecordingPainter& recorded() { return inner_; }

private:
    RecordingPainter inner_;
    mutable int measurements_ = 0;
};

}  // namespace merovan::testing
