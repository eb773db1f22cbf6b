#pragma once
// Board strips: a rectangle cut into cells along one axis, left to right or top to bottom, in the
// same order in both languages. Each cell's length is
//   exact      so many points,
//   relative   a fraction of the strip's whole length (not of what is left), or
//   remainder  what the other cells and the gaps leave, never below 0, shared equally among the
//              remainder cells;
// neighbouring cells are one item spacing apart (8 points across, 5 down), and every cell spans the
// strip's whole breadth. Lengths are floats with no rounding. Cells may reach past the strip when
// the exact and relative lengths ask for more than it has: the strip's drawer clips each cell.

#include "render/geometry.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace merovan {

/// The board style's item spacing: the gap between two cells of a horizontal (x) or vertical (y) strip.
inline constexpr Vec2 board_item_spacing{8.0F, 5.0F};

enum class StripAxis : std::uint8_t { horizontal, vertical };

/// One cell's length in a strip.
struct StripSize {
    enum class Kind : std::uint8_t { exact, relative, remainder };
    Kind kind = Kind::remainder;
    float value = 0.0F;  // points (exact) or fraction of the whole length (relative)

    static constexpr StripSize exact(float points) { return {Kind::exact, points}; }
    static constexpr StripSize relative(float fraction) { return {Kind::relative, fraction}; }
    static constexpr StripSize remainder() { return {Kind::remainder, 0.0F}; }
};

/// Cuts `area` along `axis` into one cell per size, in order; `cells` holds as many rectangles as
/// `sizes` has entries (extra rectangles are left as they are).
void split_strip(const Rect& area, StripAxis axis, std::span<const StripSize> sizes, std::span<Rect> cells);

/// The same for a fixed number of cells.
template <std::size_t N>
std::array<Rect, N> split_strip(const Rect& area, StripAxis axis, const std::array<StripSize, N>& sizes) {
    std::array<Rect, N> cells{};
    split_strip(area, axis, std::span<const StripSize>(sizes), std::span<Rect>(cells));
    return cells;
}

}  // namespace merovan
