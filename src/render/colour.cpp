#include "render/colour.hpp"

#include <cmath>

namespace merovan {
namespace {

std::uint8_t clamp_byte(float value) {
    if (!(value > 0.0F)) return 0;
    if (value >= 255.0F) return 255;
    return static_cast<std::uint8_t>(value);
}

}  // namespace

Colour from_premultiplied(PremultipliedColour colour) {
    if (colour.a == 0) return {};
    const float alpha = colour.a;
    const auto unmultiply = [&](std::uint8_t c) { return clamp_byte(static_cast<float>(c) * 255.0F / alpha + 0.5F); };
    return {unmultiply(colour.r), unmultiply(colour.g), unmultiply(colour.b), colour.a};
}

PremultipliedColour to_premultiplied(Colour colour) {
    const float alpha = colour.a;
    const auto multiply = [&](std::uint8_t c) { return clamp_byte(static_cast<float>(c) * alpha / 255.0F + 0.5F); };
    return {multiply(colour.r), multiply(colour.g), multiply(colour.b), colour.a};
}

Colour scaled(Colour colour, float factor) {
    // Scaling the four premultiplied channels by F leaves their ratios, and so the straight red,
    // green and blue, as they were: only alpha changes. Doing it in straight form keeps the channels
    // free of the rounding that dividing a scaled premultiplied byte would bring back.
    if (!(factor > 0.0F)) return {};
    const std::uint8_t alpha = clamp_byte(static_cast<float>(colour.a) * factor + 0.5F);
    if (alpha == 0) return {};
    return {colour.r, colour.g, colour.b, alpha};
}

}  // namespace merovan
