#pragma once
// Internal to the images library: the file and DIB headers of a BMP picture, read by the size check
// before decoding (images/picture_header.hpp) and by the BMP decoder itself.
//
//   header   bytes    sides
//   core     12       16-bit, unsigned; palette entries of 3 bytes
//   info     40       32-bit, signed; bit fields, when used, follow the header (3 masks, 4 with alpha)
//   v2..v5   52..124  as info; the masks are inside the header
//
// A negative stored height is a picture stored top row first; its height is the magnitude.

#include <array>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <string>
#include <string_view>

namespace merovan::detail {

/// Compression values of the DIB header that the board knows.
inline constexpr std::uint32_t bmp_plain = 0;
inline constexpr std::uint32_t bmp_bit_fields = 3;
inline constexpr std::uint32_t bmp_alpha_bit_fields = 6;

/// What a BMP's file and DIB headers say.
struct BmpHeader {
    std::int64_t width = 0;   // as stored (negative is invalid)
    std::int64_t height = 0;  // magnitude of the stored height
    bool top_down = false;    // the stored height was negative: the first row is the top one
    int bits_per_pixel = 0;
    std::uint32_t compression = 0;         // bmp_plain, bmp_bit_fields or bmp_alpha_bit_fields (others refused later)
    std::array<std::uint32_t, 4> masks{};  // red, green, blue, alpha (bit fields; 0: none given)
    std::uint32_t colours_used = 0;        // palette entries, 0: 2^bits_per_pixel
    std::size_t palette_offset = 0;        // bytes from the file's start
    std::size_t palette_entry_bytes = 4;   // 3 with the 12-byte core header
    std::size_t pixel_offset = 0;          // bytes from the file's start
};

/// The headers of a BMP file, or why they cannot be read.
std::expected<BmpHeader, std::string> read_bmp_header(std::string_view bytes);

}  // namespace merovan::detail
