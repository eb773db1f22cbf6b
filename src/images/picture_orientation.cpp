#include "images/picture_orientation.hpp"

#include <cstring>
#include <optional>

namespace merovan {
namespace {

using namespace std::string_view_literals;

constexpr std::uint16_t orientation_tag = 0x0112;
constexpr std::uint16_t short_type = 3;  // TIFF's unsigned 16-bit field type
constexpr std::size_t directory_entry_bytes = 12;

// The TIFF data of an EXIF segment, read in its own byte order; every read is checked against its
// end and gives nothing past it.
class TiffReader {
public:
    explicit TiffReader(std::string_view bytes) : bytes_(bytes) {}

    bool read_byte_order() {
        if (bytes_.starts_with("II"sv))
            little_endian_ = true;
        else if (bytes_.starts_with("MM"sv))
            little_endian_ = false;
        else
            return false;
        return u16(2) == std::optional<std::uint32_t>(42);
    }

    std::optional<std::uint32_t> u16(std::size_t at) const {
        if (at > bytes_.size() || bytes_.size() - at < 2) return std::nullopt;
        const std::uint32_t a = byte(at);
        const std::uint32_t b = byte(at + 1);
        return little_endian_ ? (b << 8 | a) : (a << 8 | b);
    }

    std::optional<std::uint32_t> u32(std::size_t at) const {
        const auto first = u16(at);
        if (!first) return std::nullopt;
        const auto second = u16(at + 2);  // at is within the data here, so at + 2 cannot wrap
        if (!second) return std::nullopt;
        return little_endian_ ? (*second << 16 | *first) : (*first << 16 | *second);
    }

private:
    std::uint32_t byte(std::size_t at) const { return static_cast<unsigned char>(bytes_[at]); }

    std::string_view bytes_;
    bool little_endian_ = true;
};

}  // namespace

PictureOrientation exif_orientation(std::string_view app1) {
    constexpr std::string_view exif_header = "Exif\0\0"sv;
    if (!app1.starts_with(exif_header)) return 1;
    TiffReader tiff(app1.substr(exif_header.size()));
    if (!tiff.read_byte_order()) return 1;
    const auto directory = tiff.u32(4);
    if (!directory) return 1;
    const auto entries = tiff.u16(*directory);
    if (!entries) return 1;
    // The first directory's entries, each tag, type, count and a 4-byte value; a short value sits
    // in the value's first two bytes. At most 65535 entries of 12 bytes: no size_t can wrap.
    for (std::size_t i = 0; i < *entries; ++i) {
        const std::size_t entry = std::size_t{*directory} + 2 + i * directory_entry_bytes;
        const auto tag = tiff.u16(entry);
        if (!tag) return 1;  // the directory runs past the segment
        if (*tag != orientation_tag) continue;
        const auto type = tiff.u16(entry + 2);
        const auto count = tiff.u32(entry + 4);
        const auto value = tiff.u16(entry + 8);
        if (type != std::optional<std::uint32_t>(short_type) || count != std::optional<std::uint32_t>(1) || !value ||
            *value < 1 || *value > 8)
            return 1;
        return static_cast<PictureOrientation>(*value);
    }
    return 1;
}

PictureSize oriented_size(PictureSize stored, PictureOrientation orientation) {
    if (orientation >= 5 && orientation <= 8) return PictureSize{stored.height, stored.width};
    return stored;
}

RowPlacement place_stored_row(PictureSize stored, PictureOrientation orientation, std::int64_t y) {
    const std::int64_t w = stored.width;
    const std::int64_t h = stored.height;
    // Stored pixel (x, y) is shown at (x', y') in a picture w' wide: index y' * w' + x'.
    switch (orientation) {
        case 2: return {y * w + w - 1, -1};            // (w-1-x, y)
        case 3: return {(h - 1 - y) * w + w - 1, -1};  // (w-1-x, h-1-y)
        case 4: return {(h - 1 - y) * w, 1};           // (x, h-1-y)
        case 5: return {y, h};                         // (y, x), h wide
        case 6: return {h - 1 - y, h};                 // (h-1-y, x)
        case 7: return {(w - 1) * h + h - 1 - y, -h};  // (h-1-y, w-1-x)
        case 8: return {(w - 1) * h + y, -h};          // (y, w-1-x)
        default: return {y * w, 1};                    // (x, y)
    }
}

void copy_stored_row(std::span<std::uint8_t> shown, PictureSize stored, PictureOrientation orientation, std::int64_t y,
                     std::span<const std::uint8_t> row) {
    const RowPlacement placement = place_stored_row(stored, orientation, y);
    if (placement.step == 1) {
        std::memcpy(shown.data() + placement.first * 4, row.data(), static_cast<std::size_t>(stored.width) * 4U);
        return;
    }
    std::int64_t at = placement.first;
    for (std::int64_t x = 0; x < stored.width; ++x, at += placement.step)
        std::memcpy(shown.data() + at * 4, row.data() + x * 4, 4);
}

}  // namespace merovan
