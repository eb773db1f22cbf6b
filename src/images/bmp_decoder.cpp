// BMP, read by the board itself: the formats Windows and the usual editors write, and nothing else.
//
//   header   bytes  sides
//   core     12     16-bit, unsigned; palette entries of 3 bytes
//   info     40     32-bit, signed; bit fields, when used, follow the header (3 masks, 4 with alpha)
//   v2..v5   52..124  as info; the masks are inside the header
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

#include "images/picture_decoders.hpp"

#include <algorithm>
#include <bit>
#include <cstdlib>

namespace merovan::detail {
namespace {

constexpr std::size_t file_header_bytes = 14;
constexpr std::uint32_t plain = 0;
constexpr std::uint32_t bit_fields = 3;
constexpr std::uint32_t alpha_bit_fields = 6;

std::uint32_t le16(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8;
}

std::uint32_t le32(std::string_view bytes, std::size_t at) { return le16(bytes, at) | le16(bytes, at + 2) << 16; }

std::int64_t signed32(std::uint32_t value) { return static_cast<std::int32_t>(value); }

std::string cut_short() { return "BMP header is cut short"; }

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
    const bool fields = header.compression == bit_fields || header.compression == alpha_bit_fields;
    if (header.compression != plain && !(fields && (bits == 16 || bits == 32)))
        return std::unexpected("BMP compression " + std::to_string(header.compression) + " with " +
                               std::to_string(bits) + " bits a pixel is not supported");
    if (bits <= 8 && header.colours_used > 256)
        return std::unexpected("BMP palette of " + std::to_string(header.colours_used) + " colours is too large");
    return {};
}

}  // namespace

std::expected<BmpHeader, std::string> read_bmp_header(std::string_view bytes) {
    if (bytes.size() < file_header_bytes + 4) return std::unexpected(cut_short());
    BmpHeader header;
    header.pixel_offset = le32(bytes, 10);
    const std::size_t info_bytes = le32(bytes, file_header_bytes);
    const std::size_t info_end = file_header_bytes + info_bytes;
    if (info_bytes == 12) {
        if (bytes.size() < info_end) return std::unexpected(cut_short());
        header.width = le16(bytes, 18);
        header.height = le16(bytes, 20);
        header.bits_per_pixel = static_cast<int>(le16(bytes, 24));
        header.palette_offset = info_end;
        header.palette_entry_bytes = 3;
        return header;
    }
    if (info_bytes != 40 && info_bytes != 52 && info_bytes != 56 && info_bytes != 108 && info_bytes != 124)
        return std::unexpected("BMP header of " + std::to_string(info_bytes) + " bytes is not supported");
    if (bytes.size() < info_end) return std::unexpected(cut_short());
    header.width = signed32(le32(bytes, 18));
    const std::int64_t height = signed32(le32(bytes, 22));
    header.top_down = height < 0;
    header.height = std::abs(height);
    if (le16(bytes, 26) != 1) return std::unexpected(std::string("BMP header is damaged (planes is not 1)"));
    header.bits_per_pixel = static_cast<int>(le16(bytes, 28));
    header.compression = le32(bytes, 30);
    header.colours_used = le32(bytes, 46);
    std::size_t after = info_end;
    if (header.compression == bit_fields || header.compression == alpha_bit_fields) {
        const std::size_t count = header.compression == alpha_bit_fields ? 4 : 3;
        const std::size_t masks_at = info_bytes == 40 ? info_end : file_header_bytes + 40;
        const std::size_t in_header = info_bytes == 40 ? 0 : std::min<std::size_t>((info_bytes - 40) / 4, 4);
        const std::size_t given = info_bytes == 40 ? count : in_header;
        if (bytes.size() < masks_at + given * 4) return std::unexpected(cut_short());
        for (std::size_t i = 0; i < given; ++i) header.masks[i] = le32(bytes, masks_at + i * 4);
        if (info_bytes == 40) after += count * 4;
    }
    header.palette_offset = after;
    return header;
}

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
    if (header.compression == plain && bits == 16) masks = {0x7C00, 0x03E0, 0x001F, 0};
    if (header.compression == plain && bits >= 24) masks = {0xFF0000, 0xFF00, 0xFF, bits == 32 ? 0xFF000000U : 0};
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
    if (header.compression == plain && bits == 32 && !any_alpha)
        for (std::size_t i = 3; i < picture.rgba.size(); i += 4) picture.rgba[i] = 255;
    return picture;
}

}  // namespace merovan::detail
