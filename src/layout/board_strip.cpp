/*
 * Cuts a rectangle into cells in two passes: the first adds up the fixed lengths and counts the
 * remainder cells, the second walks along the axis placing each cell after the last. Both passes
 * measure fixed cells through the same lambda, so what is subtracted from the strip matches what
 * is laid out.
 */
#include "layout/board_strip.hpp"

#include <algorithm>
#include <cmath>

namespace merovan {

void split_strip(const Rect& area, StripAxis axis, std::span<const StripSize> sizes, std::span<Rect> cells) {
    const std::size_t count = std::min(sizes.size(), cells.size());
    // Besides skipping empty work, this keeps the unsigned count - 1 below from wrapping around.
    if (count == 0) return;
    const bool across = axis == StripAxis::horizontal;
    const float start = across ? area.min.x : area.min.y;
    const float length = across ? area.width() : area.height();
    const float gap = across ? board_item_spacing.x : board_item_spacing.y;

    const auto fixed_length = [&](const StripSize& size) {
        return size.kind == StripSize::Kind::exact ? size.value : size.value * length;
    };
    float taken = 0.0F;
    std::size_t remainder_cells = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (sizes[i].kind == StripSize::Kind::remainder)
            ++remainder_cells;
        else
            taken += fixed_length(sizes[i]);
    }
    // Gaps lie only between cells. A 100-point horizontal strip of exact 20, relative 0.25 and one
    // remainder has 20 + 25 + 16 taken, which leaves 39.
    taken += gap * static_cast<float>(count - 1);
    // fmax: a NaN left-over (from a NaN area) counts as nothing left.
    const float remainder =
        remainder_cells == 0 ? 0.0F : std::fmax(length - taken, 0.0F) / static_cast<float>(remainder_cells);

    float position = start;
    for (std::size_t i = 0; i < count; ++i) {
        const float cell_length = sizes[i].kind == StripSize::Kind::remainder ? remainder : fixed_length(sizes[i]);
        cells[i] = across ? Rect{{position, area.min.y}, {position + cell_length, area.max.y}}
                          : Rect{{area.min.x, position}, {area.max.x, position + cell_length}};
        // The gap is added even after a cell of zero length.
        position += cell_length + gap;
    }
}

}  // namespace merovan
