#pragma once
// Internal to the images library: one decoder per format, called by decode_color_image once the
// declared size passed the check. Each reads the size again through its own header parsing and
// checks that too before it allocates the pixels, so no decoder ever trusts another's reading.

#include "images/color_image.hpp"

#include <array>
#include <cstdint>
#include <expected>
#include <string>
#include <string_view>

namespace merovan::detail {

/// What a BMP's file and DIB headers say.
struct BmpHeader {
    std::int64_t width = 0;   // as stored (negative is invalid)
    std::int64_t height = 0;  // magnitude of the stored height
    bool top_down = false;    // the stored height was negative: the first row is the top one
    int bits_per_pixel = 0;
    std::uint32_t compression = 0;         // 0 plain, 3 bit fields, 6 bit fields with alpha
    std::array<std::uint32_t, 4> masks{};  // red, green, blue, alpha (bit fields; 0: none given)
    std::uint32_t colours_used = 0;        // palette entries, 0: 2^bits_per_pixel
    std::size_t palette_offset = 0;        // bytes from the file's start
    std::size_t palette_entry_bytes = 4;   // 3 with the 12-byte core header
    std::size_t pixel_offset = 0;          // bytes from the file's start
};

/// The headers of a BMP file, or why they cannot be read.
std::expected<BmpHeader, std::string> read_bmp_header(std::string_view bytes);

std::expected<ColorImage, std::string> decode_png(std::string_view bytes, const PictureLimits& limits);
std::expected<ColorImage, std::string> decode_jpeg(std::string_view bytes, const PictureLimits& limits);
std::expected<ColorImage, std::string> decode_bmp(std::string_view bytes, const PictureLimits& limits);

/// An empty picture of `size` (already checked) whose pixels the decoder fills.
ColorImage blank_picture(PictureSize size);

}  // namespace merovan::detail
