#pragma once
// A Painter that keeps what it is asked to paint as a list, for tests of layout and drawing without
// a GPU. Text is measured with a fixed-advance test font: every character (code point, not byte)
// is `advance` x size wide, whatever the family; a line is `size` tall. An ill-formed UTF-8 byte
// counts as one character. change_font stands in for a new bake of the board's fonts: another
// advance and the next font generation. Every operation records the clip in force when it was
// asked for.

#include "render/painter.hpp"

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace merovan {

struct FillRectOp {
    Rect rect;
    Colour colour;
    float radius = 0.0F;
    Rect clip;
    bool operator==(const FillRectOp&) const = default;
};

struct StrokeRectOp {
    Rect rect;
    Colour colour;
    float width = 0.0F;
    float radius = 0.0F;
    Rect clip;
    bool operator==(const StrokeRectOp&) const = default;
};

struct LineOp {
    Vec2 from;
    Vec2 to;
    Colour colour;
    float width = 0.0F;
    Rect clip;
    bool operator==(const LineOp&) const = default;
};

struct ConvexOp {
    std::vector<Vec2> points;
    Colour colour;
    Rect clip;
    bool operator==(const ConvexOp&) const = default;
};

struct CircleOp {
    Vec2 centre;
    float radius = 0.0F;
    Colour colour;
    Rect clip;
    bool operator==(const CircleOp&) const = default;
};

struct ImageOp {
    TextureHandle texture;
    Rect rect;
    Colour tint;
    Vec2 uv_min;
    Vec2 uv_max;
    Rect clip;
    bool operator==(const ImageOp&) const = default;
};

struct TextOp {
    Vec2 top_left;
    std::string text;
    TextStyle style;
    Rect bounds;  // where the test font puts the text: top_left and its measured size
    Rect clip;
    bool operator==(const TextOp&) const = default;
};

using PaintOp = std::variant<FillRectOp, StrokeRectOp, LineOp, ConvexOp, CircleOp, ImageOp, TextOp>;

class RecordingPainter final : public Painter {
public:
    /// `viewport` is the clip before anything is pushed; `advance` the test font's width per
    /// character as a fraction of the size.
    explicit RecordingPainter(Rect viewport = {{0.0F, 0.0F}, {1280.0F, 720.0F}}, float advance = 0.5F);

    Vec2 measure_text(std::string_view text, FontFamily family, float size) const override;
    std::size_t fit_text(std::string_view text, FontFamily family, float size, float max_width) const override;
    std::uint64_t font_generation() const override { return font_generation_; }

    /// Measures with `advance` from now on, as fonts of the next generation.
    void change_font(float advance) {
        advance_ = advance;
        ++font_generation_;
    }

    void fill_rect(const Rect& rect, Colour colour, float radius = 0.0F) override;
    void stroke_rect(const Rect& rect, Colour colour, float width, float radius = 0.0F) override;
    void line(Vec2 from, Vec2 to, Colour colour, float width) override;
    void fill_convex(std::span<const Vec2> points, Colour colour) override;
    void fill_circle(Vec2 centre, float radius, Colour colour) override;
    void image(const TextureHandle& texture, const Rect& rect, Colour tint, Vec2 uv_min = {0.0F, 0.0F},
               Vec2 uv_max = {1.0F, 1.0F}) override;
    void text(Vec2 top_left, std::string_view text, const TextStyle& style) override;
    void push_clip(const Rect& rect) override;
    void pop_clip() override;
    Rect clip() const override;

    /// Everything painted so far, in order.
    const std::vector<PaintOp>& ops() const { return ops_; }
    /// The text operations alone, in order.
    std::vector<TextOp> texts() const;
    /// Clips pushed and not yet popped.
    std::size_t clip_depth() const { return clips_.size() - 1; }
    /// pop_clip calls that had no push to undo (a drawer's bug; the painter ignores them).
    int unmatched_pops() const { return unmatched_pops_; }
    /// Forgets the operations (the clip stack stays).
    void clear() { ops_.clear(); }

private:
    float advance_;
    std::uint64_t font_generation_ = 0;
    std::vector<Rect> clips_;  // the viewport first, then one per push
    std::vector<PaintOp> ops_;
    int unmatched_pops_ = 0;
};

}  // namespace merovan
