#include "layout/layout_scale.hpp"

#include <cmath>

namespace merovan {

float compute_layout_scale(float width, float height) {
    // fmin and fmax return the other operand when one is NaN, so a NaN ratio can never win and a
    // window of no usable size ends at the lower bound.
    const float ratio = std::fmin(width / 1280.0F, height / 720.0F);
    return std::fmin(std::fmax(ratio, 0.5F), 1.45F);
}

float scaled_margin(float factor, float scale) { return std::round(factor * scale); }

}  // namespace merovan
