#pragma once
// Internal to the images library: one decoder per format, called by decode_color_image once the
// declared size passed the check. Each reads the size again through its own header parsing and
// checks that too before it allocates the pixels, so no decoder ever trusts another's reading.

#include "images/color_image.hpp"

#include <expected>
#include <string>
#include <string_view>

namespace merovan::detail {

std::expected<ColorImage, std::string> decode_png(std::string_view bytes, const PictureLimits& limits);
std::expected<ColorImage, std::string> decode_bmp(std::string_view bytes, const PictureLimits& limits);
/// A JPEG is decoded at a scale that covers `bound` (picture_fit.hpp), then shrunk to it.
std::expected<ColorImage, std::string> decode_jpeg(std::string_view bytes, const PictureLimits& limits,
                                                   PictureSize bound);

/// The smallest M (1..8) for which a JPEG stored at `stored` decoded at M/8 covers `target` (given
/// as stored, each side at most the stored one's).
int jpeg_scale_eighths(PictureSize stored, PictureSize target);

/// The size libjpeg decodes a picture stored at `stored` at, at a scale of `eighths`/8.
PictureSize jpeg_scaled_size(PictureSize stored, int eighths);

/// An empty picture of `size` (already checked) whose pixels the decoder fills.
ColorImage blank_picture(PictureSize size);

}  // namespace merovan::detail
