#pragma once
// Colours as the painter draws them, and the board's colour rules.
//
// The board's colours are written as 8-bit RGBA with premultiplied alpha, and "colour x F" scales
// all four premultiplied channels (c x F + 0.5, clamped to 0..255, truncated). The GL back end
// blends straight alpha, so the painter takes `Colour` in straight form and the conversion happens
// here, once:
//   - an opaque colour times F keeps its red, green and blue and gets alpha 255 F (accent 226,183,105
//     x 0.65 is drawn as 226,183,105,166, whose premultiplied form is the 147,119,68,166 of the rule);
//   - a colour written premultiplied with alpha below 255 (black with alpha 22) goes through
//     `from_premultiplied`;
//   - colours given unmultiplied (the alert flash, the countdown fill) are used as they are.

#include <cstdint>

namespace merovan {

/// 8-bit RGBA with straight (unmultiplied) alpha: what the painter draws.
struct Colour {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    bool operator==(const Colour&) const = default;
};

/// 8-bit RGBA whose red, green and blue are already multiplied by alpha, as the board's colour
/// rules write them.
struct PremultipliedColour {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    bool operator==(const PremultipliedColour&) const = default;
};

/// A fully opaque colour.
constexpr Colour opaque(std::uint8_t r, std::uint8_t g, std::uint8_t b) { return {r, g, b, 255}; }

/// A colour the board gives unmultiplied (straight alpha), used as it is.
constexpr Colour unmultiplied(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) { return {r, g, b, a}; }

/// The straight form of a premultiplied colour: each channel x 255 / alpha, rounded and clamped;
/// alpha 0 gives transparent black.
Colour from_premultiplied(PremultipliedColour colour);

/// The premultiplied form of a colour: each channel x alpha / 255, rounded. For a scaled colour it
/// gives the rule's c x F + 0.5 (to within one in a channel, as the alpha was rounded first).
PremultipliedColour to_premultiplied(Colour colour);

/// "colour x F": the colour made F times as opaque (alpha x F + 0.5, clamped, truncated; red,
/// green and blue unchanged). F at or below 0, or NaN, gives transparent.
Colour scaled(Colour colour, float factor);

}  // namespace merovan
