/*
 * Derives a frame's painted rectangle and its content rectangle from a cell by insetting twice.
 */
#include "layout/frame_box.hpp"

namespace merovan {

FrameRects layout_frame(const Rect& cell, const FrameBox& box) {
    const Rect frame = inset(cell, box.outer);
    const Insets inside{box.stroke + box.inner.left, box.stroke + box.inner.right, box.stroke + box.inner.top,
                        box.stroke + box.inner.bottom};
    return {frame, inset(frame, inside)};
}

// The stroke is left out of the content inset: with times_card the content starts 3 + 10 = 13
// points from the cell's left, where layout_frame gives 14.
FrameRects layout_sized_frame(const Rect& cell, const FrameBox& box) {
    const Rect frame = inset(cell, box.outer);
    return {frame, inset(frame, box.inner)};
}

}  // namespace merovan
