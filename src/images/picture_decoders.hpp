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
std::expected<ColorImage, std::string> decode_jpeg(std::string_view bytes, const PictureLimits& limits);
std::expected<ColorImage, std::string> decode_bmp(std::string_view bytes, const PictureLimits& limits);

/// An empty picture of `size` (already checked) whose pixels the decoder fills.
ColorImage blank_picture(PictureSize size);

}  // namespace merovan::detail
