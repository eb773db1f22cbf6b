/*
 * Reads the fixed fields at the start of a BMP into a BmpHeader. The size field at byte 14 selects
 * the 12-byte core layout or the 40-byte layout that the longer headers extend. Each length is
 * checked before the fields it covers are read, because le16 and le32 index without bounds checks
 * of their own. A failure returns a message, not a partly filled header.
 */
#include "images/bmp_header.hpp"

#include <algorithm>
#include <cstdlib>

namespace merovan::detail {
namespace {

constexpr std::size_t file_header_bytes = 14;

std::uint32_t le16(std::string_view bytes, std::size_t at) {
    // The unsigned char cast stops a byte of 0x80 or more from being sign-extended where char is
    // signed.
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8;
}

std::uint32_t le32(std::string_view bytes, std::size_t at) { return le16(bytes, at) | le16(bytes, at + 2) << 16; }

std::int64_t signed32(std::uint32_t value) { return static_cast<std::int32_t>(value); }

std::string cut_short() { return "BMP header is cut short"; }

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
    // The height is already 64-bit here, so even a stored -2147483648 has a magnitude that fits.
    header.height = std::abs(height);
    if (le16(bytes, 26) != 1) return std::unexpected(std::string("BMP header is damaged (planes is not 1)"));
    header.bits_per_pixel = static_cast<int>(le16(bytes, 28));
    header.compression = le32(bytes, 30);
    header.colours_used = le32(bytes, 46);
    std::size_t after = info_end;
    if (header.compression == bmp_bit_fields || header.compression == bmp_alpha_bit_fields) {
        const std::size_t count = header.compression == bmp_alpha_bit_fields ? 4 : 3;
        const std::size_t masks_at = info_bytes == 40 ? info_end : file_header_bytes + 40;
        // The masks start at byte 54 in both layouts. A 52-byte header holds (52 - 40) / 4 = 3 of
        // them, so alpha stays 0; a 108-byte one would give 17 without the cap at the array's
        // size.
        const std::size_t in_header = info_bytes == 40 ? 0 : std::min<std::size_t>((info_bytes - 40) / 4, 4);
        const std::size_t given = info_bytes == 40 ? count : in_header;
        if (bytes.size() < masks_at + given * 4) return std::unexpected(cut_short());
        for (std::size_t i = 0; i < given; ++i) header.masks[i] = le32(bytes, masks_at + i * 4);
        // Masks behind a 40-byte header push the palette back, to byte 66 after three or 70 after
        // four.
        if (info_bytes == 40) after += count * 4;
    }
    header.palette_offset = after;
    return header;
}

}  // namespace merovan::detail
