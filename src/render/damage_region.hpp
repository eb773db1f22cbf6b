#pragma once
// The parts of a frame that must be painted again: whole framebuffer pixels, rows counted from the
// top. A frame repaints only its damage; everything else keeps the pixels of the frame before.
//
// The rectangles handed to the renderer never overlap: a pixel inside two of them would be painted
// twice, and whatever is translucent would be blended twice. merge_damage makes them disjoint and
// few (each one costs a pass over the frame's commands and a copy to the screen).

#include <cstddef>
#include <cstdint>
#include <vector>

namespace merovan {

/// Pixels [x0, x1) x [y0, y1) of a framebuffer, y counted from the top row.
struct PixelRect {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;

    bool operator==(const PixelRect&) const = default;
    constexpr bool empty() const { return x1 <= x0 || y1 <= y0; }
    constexpr int width() const { return empty() ? 0 : x1 - x0; }
    constexpr int height() const { return empty() ? 0 : y1 - y0; }
    constexpr std::int64_t area() const { return static_cast<std::int64_t>(width()) * height(); }
};

/// The pixels both rectangles cover (empty when they do not overlap).
PixelRect intersect(const PixelRect& a, const PixelRect& b);

/// The smallest rectangle covering both (an empty one counts as nothing).
PixelRect bounding(const PixelRect& a, const PixelRect& b);

/// True when the rectangles share at least one pixel.
bool overlaps(const PixelRect& a, const PixelRect& b);

/// Turns `rects` into at most `limit` (at least 1) disjoint rectangles that cover every pixel of the
/// given ones: empty rectangles go, overlapping ones become their bounding rectangle, and while
/// more than `limit` remain, the two whose bounding rectangle adds the fewest pixels are joined.
/// The order of the result is unspecified.
void merge_damage(std::vector<PixelRect>& rects, std::size_t limit);

/// The pixels of all rectangles together (they must be disjoint, as merge_damage leaves them).
std::int64_t damaged_pixels(const std::vector<PixelRect>& rects);

}  // namespace merovan
