#pragma once
// The drawing seam: every panel, overlay and Owner Center page paints through a `Painter`, and
// every text measurement goes through a `TextMeasurer`, so layout and drawing can be tested
// without a GPU (RecordingPainter) and run on the board through ImGui (ui/imgui_painter.hpp).
//
// Conventions every implementation keeps:
// - Coordinates are points, x to the right and y down; a pixel spans [i, i + 1).
// - Colours are straight alpha (render/colour.hpp converts the board's premultiplied colours).
// - A rectangle's stroke lies inside the rectangle: a frame of width w covers [min, min + w] on
//   each side, and its outer edge follows the corner radius.
// - A line of width w is centred on the segment.
// - Text: `top_left` is the top of the line box, one line is exactly `size` points tall, and "\n"
//   starts a new line `size` points lower. Text is drawn left to right in the order given (shape
//   right-to-left text before it reaches the painter). A Hebrew point or accent (U+0591..U+05C7)
//   is drawn on the letter that follows it in that order, as reordering a right-to-left line
//   without moving its marks leaves them; it has no width of its own. Characters beyond U+FFFF
//   are drawn when the family has them (the weather symbols); others show the fallback glyph.
// - Sizes: any size may be asked for; the painter draws it from the nearest baked size that is
//   not smaller, scaled down, never a glyph scaled up (except above the largest baked size).
// - Clipping: `push_clip` intersects with the clip in force, so a child never paints outside its
//   parent; `pop_clip` restores the previous one. Pushes and pops must pair up within a frame.

#include "render/colour.hpp"
#include "render/font_family.hpp"
#include "render/geometry.hpp"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace merovan {

/// A picture uploaded to the GPU: its opaque id (0 is none) and its size in pixels.
struct TextureHandle {
    std::uint64_t id = 0;
    int width = 0;
    int height = 0;

    bool operator==(const TextureHandle&) const = default;
};

/// How a text is drawn.
struct TextStyle {
    FontFamily family = FontFamily::proportional;
    float size = 14.0F;  // points; also the height of one line
    Colour colour = opaque(255, 255, 255);

    bool operator==(const TextStyle&) const = default;
};

/// Text measurement in a font family at a size.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;

    /// Width of the widest line and height (lines x size) of `text` at `size` points in `family`.
    virtual Vec2 measure_text(std::string_view text, FontFamily family, float size) const = 0;

    /// Bytes of the longest start of `text`'s first line, in whole characters, that is no wider
    /// than `max_width` (0 when not even one character fits). Never includes a line feed.
    virtual std::size_t fit_text(std::string_view text, FontFamily family, float size, float max_width) const = 0;

    /// Numbers the fonts the measurements come from: it changes whenever they change (each new
    /// bake of the board's atlas: another face, another scale), so whatever is kept from a
    /// measurement (a wrapped text, a fitted size, a laid-out block) keeps this number with it and is
    /// made again when it differs. A measurer whose fonts never change answers 0.
    virtual std::uint64_t font_generation() const { return 0; }
};

/// Paints shapes, pictures and text. Only the UI thread paints, within a frame.
class Painter : public TextMeasurer {
public:
    /// A filled rectangle with rounded corners (radius 0: square).
    virtual void fill_rect(const Rect& rect, Colour colour, float radius = 0.0F) = 0;

    /// The whole target, `target`, in an opaque colour beneath everything painted after it: the first
    /// thing a frame paints. A painter whose window clears its screen in that colour anyway may take
    /// the colour for the clear instead of painting a layer nobody sees.
    virtual void fill_background(const Rect& target, Colour colour) { fill_rect(target, colour); }

    /// A frame of `width` points inside the rectangle, its outer corners rounded by `radius`.
    virtual void stroke_rect(const Rect& rect, Colour colour, float width, float radius = 0.0F) = 0;

    /// A straight line `width` points wide, centred on the segment from `from` to `to`.
    virtual void line(Vec2 from, Vec2 to, Colour colour, float width) = 0;

    /// A filled convex polygon (either winding order; fewer than three points paint nothing).
    virtual void fill_convex(std::span<const Vec2> points, Colour colour) = 0;

    /// A filled circle.
    virtual void fill_circle(Vec2 centre, float radius, Colour colour) = 0;

    /// The part `uv_min`..`uv_max` of a picture (0..1 on both axes: the whole picture) stretched
    /// over `rect`, every pixel multiplied by `tint` (opaque white: unchanged).
    virtual void image(const TextureHandle& texture, const Rect& rect, Colour tint, Vec2 uv_min = {0.0F, 0.0F},
                       Vec2 uv_max = {1.0F, 1.0F}) = 0;

    /// Text (UTF-8) with its first line's top-left corner at `top_left`.
    virtual void text(Vec2 top_left, std::string_view text, const TextStyle& style) = 0;

    /// Limits painting to the overlap of `rect` and the clip in force, until the matching pop_clip.
    virtual void push_clip(const Rect& rect) = 0;

    /// Restores the clip in force before the last push_clip.
    virtual void pop_clip() = 0;

    /// The clip in force.
    virtual Rect clip() const = 0;
};

/// Keeps a clip pushed for as long as it lives.
class ScopedClip {
public:
    ScopedClip(Painter& painter, const Rect& rect) : painter_(painter) { painter_.push_clip(rect); }
    ~ScopedClip() { painter_.pop_clip(); }
    ScopedClip(const ScopedClip&) = delete;
    ScopedClip& operator=(const ScopedClip&) = delete;

private:
    Painter& painter_;
};

}  // namespace merovan
