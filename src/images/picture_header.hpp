#pragma once
// What a picture's first bytes say, read before any pixel is decoded: the format, from its
// signature (images/picture_format.hpp), and the size its header declares. The size decides whether
// the picture is decoded at all (images/color_image.hpp), so a header that declares a huge picture
// costs nothing.
//
//   format  size read from
//   PNG     the IHDR chunk, which must come first (two 32-bit big-endian numbers)
//   JPEG    the first frame header (SOF0..SOF15), found by walking the marker segments before it
//           (16-bit height, then width)
//   BMP     the DIB header (images/bmp_header.hpp): 16-bit sides (12-byte core header) or 32-bit
//           signed sides (the 40- to 124-byte headers); a negative height is a picture stored top
//           row first, and its size is the height's magnitude
//
// A declared side may be 0 or negative (BMP width); the size check refuses such a picture.

#include "images/picture_format.hpp"

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>

namespace merovan {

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

/// True for a JPEG whose frame header is progressive: its decoder keeps every coefficient of the
/// whole picture while it reads the scans, whatever size it is decoded at.
bool is_progressive_jpeg(std::string_view bytes);

}  // namespace merovan
