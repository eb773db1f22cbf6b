#pragma once
// Decoding a picture's bytes into the 8-bit RGBA pixels a texture is made from. Only PNG, JPEG and
// BMP are read (recognised by their first bytes); stb_image does the decoding. A picture whose
// width or height is above the GPU's largest texture is refused from its header, before any pixel
// is decoded.

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <vector>

namespace merovan {

/// Straight-alpha RGBA pixels, row by row from the top, width x height x 4 bytes.
struct ColorImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    bool operator==(const ColorImage&) const = default;
};

/// The pixels of a PNG, JPEG or BMP picture no wider and no taller than `max_side` pixels, or the
/// reason it cannot be had.
std::expected<ColorImage, std::string> decode_color_image(std::string_view bytes, int max_side);

}  // namespace merovan
