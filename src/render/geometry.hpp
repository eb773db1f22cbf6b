#pragma once
// Plain screen geometry in points: the board's layout produces these and the painter draws them.
// x grows to the right and y downwards; a rectangle spans [min, max) on both axes.

#include <algorithm>

namespace merovan {

struct Vec2 {
    float x = 0.0F;
    float y = 0.0F;

    bool operator==(const Vec2&) const = default;
    friend constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vec2 operator*(Vec2 a, float f) { return {a.x * f, a.y * f}; }
};

struct Rect {
    Vec2 min;
    Vec2 max;

    bool operator==(const Rect&) const = default;
    constexpr float width() const { return max.x - min.x; }
    constexpr float height() const { return max.y - min.y; }
    constexpr Vec2 size() const { return {width(), height()}; }
    constexpr Vec2 centre() const { return {(min.x + max.x) * 0.5F, (min.y + max.y) * 0.5F}; }
    /// True when the rectangle covers no area (zero or negative width or height, or NaN).
    constexpr bool empty() const { return !(max.x > min.x && max.y > min.y); }
    constexpr bool contains(Vec2 p) const { return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y; }
};

/// Space taken off each side of a rectangle (margins), in points.
struct Insets {
    float left = 0.0F;
    float right = 0.0F;
    float top = 0.0F;
    float bottom = 0.0F;

    bool operator==(const Insets&) const = default;
    static constexpr Insets all(float v) { return {v, v, v, v}; }
};

/// The overlap of two rectangles. Without an overlap the result is an empty rectangle inside `a`'s
/// bounds (never an inverted one), so clipping to it hides everything.
constexpr Rect intersect(const Rect& a, const Rect& b) {
    Rect r{{std::max(a.min.x, b.min.x), std::max(a.min.y, b.min.y)},
           {std::min(a.max.x, b.max.x), std::min(a.max.y, b.max.y)}};
    r.max.x = std::max(r.max.x, r.min.x);
    r.max.y = std::max(r.max.y, r.min.y);
    return r;
}

/// The rectangle less `insets` on each side; the width and height never go below zero.
constexpr Rect inset(const Rect& r, const Insets& insets) {
    Rect out{{r.min.x + insets.left, r.min.y + insets.top}, {r.max.x - insets.right, r.max.y - insets.bottom}};
    out.max.x = std::max(out.max.x, out.min.x);
    out.max.y = std::max(out.max.y, out.min.y);
    return out;
}

}  // namespace merovan
