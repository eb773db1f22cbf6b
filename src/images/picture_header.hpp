#pragma once
// What a picture's first bytes say, read before any pixel is decoded: the format, from its
// signature, and the size its header declares. The size decides whether the picture is decoded at
// all (images/color_image.hpp), so a header that declares a huge picture costs nothing.
//
//   format  signature             size read from
//   PNG     89 50 4E 47 0D 0A 1A 0A  the IHDR chunk, which must come first (two 32-bit big-endian numbers)
//   JPEG    FF D8 FF              the first frame header (SOF0..SOF15), found by walking the marker
//                                 segments before it (16-bit height, then width)
//   BMP     "BM"                  the DIB header: 16-bit sides (12-byte core header) or 32-bit signed
//                                 sides (the 40- to 124-byte headers); a negative height is a picture
//                                 stored top row first, and its size is the height's magnitude
//
// A declared side may be 0 or negative (BMP width); the size check refuses such a picture.

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

namespace merovan {

enum class PictureFormat : std::uint8_t { png, jpeg, bmp };

/// The format whose signature `bytes` begin with; nothing for any other bytes.
std::optional<PictureFormat> picture_format(std::string_view bytes);

/// A picture's size in pixels as its header declares it.
struct PictureSize {
    std::int64_t width = 0;
    std::int64_t height = 0;

    bool operator==(const PictureSize&) const = default;
};

/// "W x H", as messages name a size.
std::string picture_size_text(PictureSize size);

/// The size the header of a PNG, JPEG or BMP picture declares, or why the header cannot be read.
std::expected<PictureSize, std::string> read_picture_size(std::string_view bytes);

}  // namespace merovan
