#pragma once
// The QR code of a payment link, drawn as the picture its texture is made from.
//
// The link's UTF-8 bytes are encoded at error-correction level M and never above it: qrcodegen's
// encodeText raises the level whenever the data still fits the version, which would make the same
// link look different after an unrelated change. The encoder picks the smallest version (1 to 40)
// and the segment modes. The largest level-M symbol (version 40) holds 2,331 bytes in byte mode.
//
// Picture of a symbol of N x N modules: (N + 8) x 8 pixels square, opaque white, every dark module
// an 8 x 8 block of opaque black, module (x, y) from pixel (32 + 8x, 32 + 8y), so a quiet zone of
// four modules surrounds the symbol. Drawn with nearest filtering, the modules stay sharp at any
// size.

#include "images/color_image.hpp"

#include <expected>
#include <string>
#include <string_view>

namespace merovan {

inline constexpr int qr_module_pixels = 8;       // pixels a side of one module
inline constexpr int qr_quiet_zone_modules = 4;  // light modules around the symbol on every side

/// The picture of the level-M QR code carrying `link`, or the encoder's message when no symbol
/// holds it.
std::expected<ColorImage, std::string> make_qr_image(std::string_view link);

}  // namespace merovan
