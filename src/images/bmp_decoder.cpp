// BMP, read by the board itself: the formats Windows and the usual editors write, and nothing else.
// The headers are read by images/bmp_header.hpp.
//
//   bits a pixel   storage                                     compression
//   1, 4, 8        palette index (at most 256 entries)         none
//   16             bit fields (none given: 5-5-5)              none or bit fields
//   24             blue, green, red                            none
//   32             bit fields (none given: blue, green, red    none or bit fields
//                  and a fourth byte that is alpha unless it is 0 in every pixel)
//
// Run-length, JPEG and PNG compression are refused. Rows are padded to 4 bytes and stored bottom row
// first, or top row first when the stored height is negative. The pixel data must be complete: a
// file cut short is refused rather than padded. A palette index beyond the palette is black.

#include "images/bmp_header.hpp"
#include "images/picture_decoders.hpp"

#include <algorithm>
#include <bit>

namespace merovan::detail {
namespace {

// One channel of a bit-field pixel: where its bits are and how to widen them to 8 bits.
struct Channel {
    std::uint32_t mask = 0;
    int shift = 0;
    std::uint64_t top = 0;  // the largest value the channel holds (0: no channel)

    explicit Channel(std::uint32_t m) : mask(m) {
        if (m == 0) return;
        shift = std::countr_zero(m);
        top = (std::uint64_t{1} << std::bit_width(m >> shift)) - 1;
    }

    std::uint8_t operator()(std::uint32_t pixel, std::uint8_t absent) const {
        if (top == 0) return absent;
        const std::uint64_t value = (pixel & mask) >> shift;
        return static_cast<std::uint8_t>((value * 255U + top / 2) / top);
    }
};

// The stored pixel at column x of a row as a number (little-endian bytes; 24 bits: blue, green, red).
std::uint32_t stored_pixel(const unsigned char* row, std::int64_t x, int bits) {
    const auto at = static_cast<std::size_t>(x);
    switch (bits) {
        case 1: return (row[at / 8] >> (7 - at % 8)) & 1U;
        case 4: return (row[at / 2] >> (at % 2 == 0 ? 4 : 0)) & 0xFU;
        case 8: return row[at];
        case 16: return static_cast<std::uint32_t>(row[at * 2]) | static_cast<std::uint32_t>(row[at * 2 + 1]) << 8;
        case 24:
            return static_cast<std::uint32_t>(row[at * 3]) | static_cast<std::uint32_t>(row[at * 3 + 1]) << 8 |
                   static_cast<std::uint32_t>(row[at * 3 + 2]) << 16;
        default:
            return static_cast<std::uint32_t>(row[at * 4]) | static_cast<std::uint32_t>(row[at * 4 + 1]) << 8 |
                   static_cast<std::uint32_t>(row[at * 4 + 2]) << 16 |
                   static_cast<std::uint32_t>(row[at * 4 + 3]) << 24;
    }
}

std::expected<void, std::string> check_storage(const BmpHeader& header) {
    const int bits = header.bits_per_pixel;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return std::unexpected("BMP with " + std::to_string(bits) + " bits a pixel is not supported");
    const bool fields = header.compression == bmp_bit_fields || header.compression == bmp_alpha_bit_fields;
    if (header.compression != bmp_plain && !(fields && (bits == 16 || bits == 32)))
        return std::unexpected("BMP compression " + std::to_string(header.compression) + " with " +
                               std::to_string(bits) + " bits a pixel is not supported");
    if (bits <= 8 && header.colours_used > 256)
        return std::unexpected("BMP palette of " + std::to_string(header.colours_used) + " colours is too large");
    return {};
}

}  // namespace

std::expected<ColorImage, std::string> decode_bmp(std::string_view bytes, const PictureLimits& limits) {
    auto read = read_bmp_header(bytes);
    if (!read) return std::unexpected(std::move(read.error()));
    const BmpHeader& header = *read;
    const PictureSize size{header.width, header.height};
    if (auto fits = check_picture_size(size, limits); !fits) return std::unexpected(std::move(fits.error()));
    if (auto storage = check_storage(header); !storage) return std::unexpected(std::move(storage.error()));

    const int bits = header.bits_per_pixel;
    const std::size_t row_bytes = (static_cast<std::size_t>(size.width) * static_cast<std::size_t>(bits) + 31) / 32 * 4;
    const std::size_t data_bytes = row_bytes * static_cast<std::size_t>(size.height);
    if (header.pixel_offset > bytes.size() || bytes.size() - header.pixel_offset < data_bytes)
        return std::unexpected(std::string("BMP pixel data is cut short"));

    // Palette entries are blue, green, red (and a byte left unused).
    std::size_t palette_size = 0;
    if (bits <= 8) {
        const std::size_t wanted = header.colours_used != 0 ? header.colours_used : std::size_t{1} << bits;
        const std::size_t room = bytes.size() > header.palette_offset ? bytes.size() - header.palette_offset : 0;
        palette_size = std::min(wanted, room / header.palette_entry_bytes);
    }
    const auto palette_byte = [&](std::uint32_t index, std::size_t channel) {
        if (index >= palette_size) return std::uint8_t{0};
        return static_cast<std::uint8_t>(bytes[header.palette_offset + index * header.palette_entry_bytes + channel]);
    };

    std::array<std::uint32_t, 4> masks = header.masks;
    if (header.compression == bmp_plain && bits == 16) masks = {0x7C00, 0x03E0, 0x001F, 0};
    if (header.compression == bmp_plain && bits >= 24) masks = {0xFF0000, 0xFF00, 0xFF, bits == 32 ? 0xFF000000U : 0};
    const Channel red(masks[0]), green(masks[1]), blue(masks[2]), alpha(masks[3]);

    ColorImage picture = blank_picture(size);
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data()) + header.pixel_offset;
    bool any_alpha = false;
    for (std::int64_t y = 0; y < size.height; ++y) {
        const std::int64_t stored_row = header.top_down ? y : size.height - 1 - y;
        const unsigned char* row = data + static_cast<std::size_t>(stored_row) * row_bytes;
        std::uint8_t* out = picture.rgba.data() + static_cast<std::size_t>(y * size.width) * 4U;
        for (std::int64_t x = 0; x < size.width; ++x, out += 4) {
            const std::uint32_t pixel = stored_pixel(row, x, bits);
            if (bits <= 8) {
                out[0] = palette_byte(pixel, 2);
                out[1] = palette_byte(pixel, 1);
                out[2] = palette_byte(pixel, 0);
                out[3] = 255;
                continue;
            }
            out[0] = red(pixel, 0);
            out[1] = green(pixel, 0);
            out[2] = blue(pixel, 0);
            out[3] = alpha(pixel, 255);
            any_alpha = any_alpha || out[3] != 0;
        }
    }
    // A plain 32-bit picture whose fourth bytes are all 0 leaves them unused: it is opaque.
    if (header.compression == bmp_plain && bits == 32 && !any_alpha)
        for (std::size_t i = 3; i < picture.rgba.size(); i += 4) picture.rgba[i] = 255;
    return picture;
}

}  // namespace merovan::detail
