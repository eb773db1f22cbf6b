#pragma once
// How a stored picture is turned to be shown upright: the EXIF Orientation tag (0x0112) that
// cameras and phones write into a JPEG's APP1 segment instead of turning the pixels themselves.
// A phone held upright stores its photo lying on its side with orientation 6.
//
//   value  stored picture, to be shown upright       shown size
//   1      as stored                                 W x H
//   2      mirrored left to right                    W x H
//   3      turned 180 degrees                        W x H
//   4      mirrored top to bottom                    W x H
//   5      mirrored along the top-left diagonal      H x W
//   6      turned 90 degrees clockwise               H x W
//   7      mirrored along the top-right diagonal     H x W
//   8      turned 90 degrees anticlockwise           H x W
//
// The EXIF data comes from outside: every offset in it is checked against the segment's end, and
// anything that cannot be read, or a value outside 1..8, counts as 1 (as stored). Turning moves
// pixels only: the shown picture has as many pixels as the stored one, so it keeps the same pixel
// budget, and each stored row is placed straight into the shown picture as it is decoded (there is
// no second copy).

#include "images/picture_header.hpp"

#include <cstdint>
#include <span>
#include <string_view>

namespace merovan {

/// 1 (as stored) to 8, as in the table above.
using PictureOrientation = std::uint8_t;

/// The orientation an APP1 segment's data gives (the bytes after its length field: "Exif", two
/// zero bytes, then a TIFF header and its first directory); 1 when it is not EXIF data, holds no
/// orientation or cannot be read.
PictureOrientation exif_orientation(std::string_view app1);

/// The size a picture stored at `stored` is shown at.
PictureSize oriented_size(PictureSize stored, PictureOrientation orientation);

/// Where the pixels of one stored row go in the shown picture: pixel x of stored row y goes to
/// pixel index first + x * step (pixels, not bytes, counted row by row from the shown top left).
struct RowPlacement {
    std::int64_t first = 0;
    std::int64_t step = 1;
};

/// The placement of stored row `y` of a picture stored at `stored` (y < stored.height).
RowPlacement place_stored_row(PictureSize stored, PictureOrientation orientation, std::int64_t y);

/// Copies stored row `y` (stored.width RGBA pixels) into `shown`, the RGBA pixels of the shown
/// picture (oriented_size(stored) pixels).
void copy_stored_row(std::span<std::uint8_t> shown, PictureSize stored, PictureOrientation orientation, std::int64_t y,
                     std::span<const std::uint8_t> row);

}  // namespace merovan
