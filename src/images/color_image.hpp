#pragma once
// Decoding a picture's bytes into the 8-bit RGBA pixels a texture is made from. Only PNG, JPEG and
// BMP are read (recognised by their first bytes, images/picture_format.hpp): PNG by libpng, JPEG by
// libjpeg-turbo (both maintained and fuzzed upstream), BMP by a small reader of our own.
//
// Every picture has a pixel budget, checked from its header (images/picture_header.hpp) before a
// byte of pixels is decoded or allocated, and checked again on the size the decoder itself reads:
//
//   declared size                          message
//   a side 0 or negative                   "image header gives an invalid size of W x H pixels"
//   a side above the largest texture       "image of W x H pixels exceeds the largest texture of N pixels a side"
//   more pixels than 4096 x 4096           "image of W x H pixels exceeds the limit of 16777216 pixels (4096 x 4096)"
//
// So one picture never holds more than 64 MiB of RGBA, whatever its file size; a GPU whose largest
// texture is below 4096 lowers the budget through the side check. The pixels are decoded straight
// into the picture's own buffer: there is one decoded copy. A JPEG comes out turned upright by its
// EXIF orientation (images/picture_orientation.hpp): a quarter turn swaps the sides of the declared
// size. All pictures together keep a budget too (images/picture_cache.hpp).
//
// A picture is decoded no larger than a bound when it is given one, the size its place on the board
// shows it at (images/picture_fit.hpp): a JPEG at the smallest of libjpeg's scales that covers that
// size, then shrunk; a PNG or BMP whole, then shrunk. The limits above apply to the picture as
// stored, whatever size it is decoded at.

#include "images/picture_header.hpp"

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <vector>

namespace merovan {

/// Straight-alpha RGBA pixels, row by row from the top, width x height x 4 bytes.
struct ColorImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    bool operator==(const ColorImage&) const = default;
};

/// Most pixels one picture may have: 4096 x 4096 (16.8 million pixels, 64 MiB of RGBA).
inline constexpr std::int64_t picture_pixel_limit = std::int64_t{4096} * 4096;

/// The size a picture may have.
struct PictureLimits {
    int max_side = 4096;                            // pixels a side: the GPU's largest texture
    std::int64_t max_pixels = picture_pixel_limit;  // width x height
};

/// Nothing when a picture of `size` is within `limits`, else the message of the table above.
std::expected<void, std::string> check_picture_size(PictureSize size, const PictureLimits& limits);

/// The pixels of a PNG, JPEG or BMP picture within `limits`, or the reason it cannot be had.
std::expected<ColorImage, std::string> decode_color_image(std::string_view bytes, const PictureLimits& limits);

/// The same with the pixel budget of the table above and sides of at most `max_side` pixels.
std::expected<ColorImage, std::string> decode_color_image(std::string_view bytes, int max_side);

/// The pixels of a PNG, JPEG or BMP picture within `limits`, decoded no larger than `bound`
/// (images/picture_fit.hpp), turned upright first.
std::expected<ColorImage, std::string> decode_color_image(std::string_view bytes, const PictureLimits& limits,
                                                          PictureSize bound);

/// What decoding a picture within a bound holds at most, in pixels of RGBA (4 bytes each).
struct PictureDecodeCost {
    std::int64_t picture_pixels = 0;  // the decoded picture (the larger of both ways up, when an
                                      // EXIF orientation might turn it)
    std::int64_t working_pixels = 0;  // held on top while decoding: the whole picture of a PNG or
                                      // BMP that is shrunk; a JPEG's picture at its scale, and the
                                      // coefficients of a progressive one (at most 6 bytes a pixel)

    bool operator==(const PictureDecodeCost&) const = default;
};

/// The cost of decode_color_image(bytes, limits, bound), from the header alone; the failures are
/// those of the header check (the table above).
std::expected<PictureDecodeCost, std::string> picture_decode_cost(std::string_view bytes, const PictureLimits& limits,
                                                                  PictureSize bound);

}  // namespace merovan
