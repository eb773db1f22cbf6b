#pragma once
// The text sizes the font atlas bakes. The GUI toolkit rasterises each font at fixed pixel sizes,
// so the board bakes the sizes its texts use at the current layout scale, and every request is
// drawn from the smallest baked size that is not smaller (scaled down, never a glyph scaled up).
//
// The sizes come from the board's drawers: multiples of the layout scale s (the clock at 64 s,
// headlines at 46 s and 42 s, dates, titles and body texts from 25 s down to 13 s) and fixed
// sizes of the overlays (28, 16, 14, 12, 11 points, and the toolkit's own 14-point widgets). A
// few small sizes (10, 8, 6 points) serve the texts that shrink to fit. Sizes within `merge_ratio`
// of a larger one are dropped and drawn from the larger one.
//
// The bold family draws Daily Study headings (20 s at most) and bold HTML runs (18 s), the
// monospace family the time column (16.5 s at most), so they bake no size above those: a request
// above a family's largest size is the one case drawn scaled up.

#include "render/font_family.hpp"

#include <span>
#include <vector>

namespace merovan {

/// The layout scale of a window whose content area is `width` x `height` points:
/// min(width / 1280, height / 720) clamped to 0.5..1.45 (height / 720 when width / 1280 is not a
/// number; 0.5 when neither is).
float compute_layout_scale(float width, float height);

/// The sizes to bake for `family` at layout scale `scale`, in whole points, largest first.
std::vector<float> compute_font_ladder(float scale, FontFamily family, float merge_ratio = 1.04F);

/// Index in `ladder` (largest first) of the size a request of `size` points is drawn from: the
/// smallest that is not smaller, or the largest when the request is above every size.
std::size_t ladder_index(std::span<const float> ladder, float size);

}  // namespace merovan
