#pragma once
// Pictures at the size they are shown. Each place on the board draws its picture into a rectangle
// no larger than a bound (the largest the place can take on the current display, in pixels), so a
// picture is decoded no larger than that bound: the largest size of the picture's own aspect ratio
// that fits, and never larger than the picture itself.
//
//   picture        bound          decoded at
//   4032 x 3024    1912 x 1072    1429 x 1072   (the height limits it)
//   4096 x 4096    455 x 190      190 x 190
//   300 x 200      1912 x 1072    300 x 200     (within the bound: as it is)
//   8000 x 2       100 x 100      100 x 1       (a side never goes below one pixel)
//
// The side that limits it equals the bound's; the other is rounded to the nearest pixel. Shrinking
// is done once, by stb_image_resize with a box filter (each new pixel averages the area of the old
// ones it covers) in linear light, weighted by alpha, so a picture keeps its brightness and a
// transparent pixel's hidden colour never bleeds into its neighbours.

#include "images/color_image.hpp"
#include "images/picture_header.hpp"

#include <cstdint>
#include <expected>
#include <limits>
#include <string>

namespace merovan {

/// A bound that shrinks nothing: every picture fits it as it is.
inline constexpr PictureSize unlimited_picture_bound{std::numeric_limits<std::int32_t>::max(),
                                                     std::numeric_limits<std::int32_t>::max()};

/// True when `size` is within `bound` on both sides.
bool fits_within(PictureSize size, PictureSize bound);

/// The size a picture of `size` is shown at within `bound` (the table above). A bound side below
/// one pixel counts as one.
PictureSize fit_picture_size(PictureSize size, PictureSize bound);

/// The size a picture of `size` is made at for a place that stretches it over the whole of `bound`
/// whatever its shape (the background): each side the bound's, never larger than the picture's own.
/// A 4032 x 3024 photo for 1912 x 1072 is made at 1912 x 1072, each pixel drawn as one.
PictureSize stretch_picture_size(PictureSize size, PictureSize bound);

/// The bound a picture of `size` is decoded within, either way up (an EXIF orientation may turn
/// it), so that it keeps at least stretch_picture_size of `bound` on both sides: the smallest size
/// of its own shape that covers the bound, never larger than the picture. A 4032 x 3024 photo for
/// 1912 x 1072 is decoded within 1912 x 2550 (1912 x 1434 as it is, 1912 x 2549 turned upright),
/// then shrunk to 1912 x 1072.
PictureSize stretch_decode_bound(PictureSize size, PictureSize bound);

/// `picture` shrunk to `size` (each side at most the picture's), as above; fails only when the
/// filter's working memory cannot be had.
std::expected<ColorImage, std::string> shrink_picture(const ColorImage& picture, PictureSize size);

/// True when a picture shown at `shown` in a place whose bound changes from `before` to `after`
/// must be decoded again to be shown as the place now can: it no longer fits, or a side of it that
/// reached the old bound (and so limited it) has a new bound. A picture shown at its own size that
/// still fits stays as it is.
bool needs_new_decode(PictureSize shown, PictureSize before, PictureSize after);

/// The picture turned 90 degrees (its sides swapped), for a bound given for the shown picture
/// that must be applied to one stored on its side.
constexpr PictureSize transposed(PictureSize size) { return {size.height, size.width}; }

}  // namespace merovan
