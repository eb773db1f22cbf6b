#include "render/font_ladder.hpp"

#include <algorithm>
#include <cmath>
#include <functional>

namespace merovan {
namespace {

// Board text sizes written as multiples of the layout scale.
constexpr float scaled_sizes[] = {
    64,    // the clock of the current-time segment
    46,    // day headline, large Tehillim label, emblem plaque clock
    42,    // top card headline (bar look)
    25,    // top card date
    24,    // notice bar
    23,    // Hebrew date, weekday and Rosh Chodesh clock lines
    22,    // countdown clock line
    21,    // top card civil date
    20,    // Tehillim and Yahrzeits texts
    19,    // header bar titles, Hebrew Hayom Yom, clock lines
    18,    // card bodies, names boxes, civil date, schedule header
    17,    // accent header titles
    16.5,  // time rows at their largest
    15,    // ticker line, times-card titles
    14,    // English weekday, Daily Study below scale 1
    13,    // captions
};

// Sizes in points that do not follow the layout scale.
constexpr float fixed_sizes[] = {
    28,        // latest-Shema countdown box
    16,        // test badge
    14,        // display controls, the toolkit's own widgets
    12,        // test badge hint
    11,        // display controls caption
    10, 8, 6,  // texts shrunk to fit
};

constexpr float min_scale = 0.5F;
constexpr float max_scale = 1.45F;

}  // namespace

float compute_layout_scale(float width, float height) {
    float scale = width / 1280.0F;
    if (std::isnan(scale))
        scale = height / 720.0F;
    else
        scale = std::min(scale, height / 720.0F);
    if (std::isnan(scale)) return min_scale;
    return std::clamp(scale, min_scale, max_scale);
}

std::vector<float> compute_font_ladder(float scale, FontFamily family, float merge_ratio) {
    // The toolkit rasterises at whole pixels: a size is baked at the next whole number, so that a
    // request for it is never drawn larger than its glyphs.
    std::vector<float> sizes;
    for (float size : scaled_sizes) sizes.push_back(std::ceil(size * scale - 0.001F));
    for (float size : fixed_sizes) sizes.push_back(size);
    std::sort(sizes.begin(), sizes.end(), std::greater<>());
    std::vector<float> ladder;
    for (float size : sizes)
        if (ladder.empty() || ladder.back() > size * merge_ratio) ladder.push_back(size);
    // Sizes above the family's largest text go, all but the one that draws it.
    float largest = 0.0F;
    if (family == FontFamily::bold) largest = std::ceil(20.0F * scale - 0.001F);
    if (family == FontFamily::monospace) largest = std::ceil(16.5F * scale - 0.001F);
    if (largest > 0.0F)
        while (ladder.size() > 1 && ladder[1] >= largest) ladder.erase(ladder.begin());
    return ladder;
}

std::size_t ladder_index(std::span<const float> ladder, float size) {
    std::size_t index = 0;
    for (std::size_t i = 0; i < ladder.size(); ++i)
        if (ladder[i] >= size) index = i;
    return index;
}

}  // namespace merovan
