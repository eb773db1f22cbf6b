/*
 * Measures how readable drawn text is, from the pixels of a picture. Stroke edges are blended with
 * the background, so `core_colour` looks for the inkiest pixel of each stroke it crosses and
 * returns one representative colour. That colour can then go to `contrast_ratio`, which compares
 * relative luminances.
 */
#include "support/contrast.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace merovan::testing {
namespace {

// Undoes the sRGB transfer curve, which is a straight line near black and a power above it.
// Channel 10 (0.039) takes the line; channel 128 (0.502) takes the power and gives about 0.216.
double linear(int channel) {
    const double c = static_cast<double>(channel) / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// How far a pixel leans from the fill (0) towards the ink (1).
double lean(const std::uint8_t* pixel, const Rgb8& ink, const Rgb8& fill) {
    // Projects the pixel's offset from the fill onto the line from fill to ink. With black ink on
    // white, grey 128 gives 97155 / 195075, about 0.5. Colours beyond either end fall below 0 or
    // above 1.
    double along = 0.0;
    double length = 0.0;
    for (std::size_t c = 0; c < 3; ++c) {
        const double axis = static_cast<double>(ink[c] - fill[c]);
        along += (static_cast<double>(pixel[c]) - static_cast<double>(fill[c])) * axis;
        length += axis * axis;
    }
    // When ink and fill are equal there is no direction to measure, so this gives 0 instead of
    // dividing by zero.
    return length > 0.0 ? along / length : 0.0;
}

}  // namespace

double relative_luminance(const Rgb8& colour) {
    return 0.2126 * linear(colour[0]) + 0.7152 * linear(colour[1]) + 0.0722 * linear(colour[2]);
}

double contrast_ratio(const Rgb8& a, const Rgb8& b) {
    const double la = relative_luminance(a);
    const double lb = relative_luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::optional<Rgb8> core_colour(const PixelView& picture, const Rgb8& ink, const Rgb8& fill, int x0, int y0, int x1,
                                int y1) {
    struct Core {
        double lean;
        const std::uint8_t* pixel;
    };
    std::vector<Core> cores;
    // The right and bottom edges are exclusive. Clipping keeps reads inside the picture, and an
    // area wholly outside it yields no colour.
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, picture.width);
    y1 = std::min(y1, picture.height);
    for (int y = y0; y < y1; ++y) {
        std::optional<Core> stroke;
        // Runs one step past the last column. That step has no pixel and counts as fill, so a
        // stroke touching the right edge is still closed and recorded.
        for (int x = x0; x <= x1; ++x) {
            const std::uint8_t* pixel =
                x < x1 ? &picture.bytes[(static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) +
                                         static_cast<std::size_t>(x)) *
                                        static_cast<std::size_t>(picture.channels)]
                       : nullptr;
            const double here = pixel != nullptr ? lean(pixel, ink, fill) : 0.0;
            // Neighbouring pixels of at least 0.2 form one stroke, and only the inkiest is kept.
            // Leans of 0, 0.3, 0.9, 0.4, 0 give a single core, 0.9.
            if (here >= 0.2) {
                if (!stroke || here > stroke->lean) stroke = Core{here, pixel};
            } else if (stroke) {
                cores.push_back(*stroke);
                stroke.reset();
            }
        }
    }
    if (cores.empty()) return std::nullopt;
    // The inkiest quarter (rounded up) of the cores reach or pass this one.
    const auto quartile = cores.begin() + static_cast<std::ptrdiff_t>(cores.size() - (cores.size() + 3) / 4);
    // With 10 cores the quarter is 3, so index 7 is chosen and indices 7 to 9 lean at least as
    // far. A single core gives index 0. Only the chosen position needs to be in order, so a full
    // sort is unnecessary.
    std::nth_element(cores.begin(), quartile, cores.end(),
                     [](const Core& a, const Core& b) { return a.lean < b.lean; });
    return Rgb8{quartile->pixel[0], quartile->pixel[1], quartile->pixel[2]};
}

}  // namespace merovan::testing
