#pragma once
// Small pictures made in the test, in every format the board reads and some it does not, and
// hostile ones: huge declared sizes in small files, damaged tables, unusual storage.

#include "images/picture_format.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace merovan::testing {

/// A width x height picture whose pixel (x, y) is (x, y, 100, 255), encoded as PNG, JPEG or BMP.
std::string png_picture(int width, int height);
std::string jpeg_picture(int width, int height);
std::string bmp_picture(int width, int height);

/// The same picture as a progressive JPEG (several scans), written by libjpeg.
std::string progressive_jpeg_picture(int width, int height);

/// A width x height JPEG of one colour given as the four stored CMYK samples (Adobe's way:
/// 255 is no ink), written by libjpeg.
std::string cmyk_jpeg_picture(int width, int height, std::array<std::uint8_t, 4> cmyk);

/// A JPEG of `rgba` (width x height x 4 bytes, rows from the top), written by libjpeg at quality 95.
std::string jpeg_of(int width, int height, const std::vector<std::uint8_t>& rgba);

/// A width x height JPEG as a phone writes one (baseline, colour subsampled 4:2:0, quality 90): smooth
/// colours whose tint `seed` chooses, so photos of one size with different seeds are different
/// pictures. Written row by row, so a 4032 x 3024 photo costs no 48 MiB buffer.
std::string photo_jpeg(int width, int height, int seed);

/// The colour photo_jpeg gives pixel (x, y) of a width x height photo (before JPEG's losses).
std::array<std::uint8_t, 3> photo_colour(int width, int height, int seed, int x, int y);

/// `jpeg` with an APP1 segment right after its start holding EXIF data (a TIFF header in big-endian
/// "MM" or little-endian "II" order, and a first directory of one entry: Orientation, `orientation`).
std::string with_exif_orientation(const std::string& jpeg, std::uint16_t orientation, bool big_endian);

/// A 16-bit PNG of one row of `samples`, `channels` a pixel (1 grey, 2 grey and alpha, 3 RGB,
/// 4 RGBA), with a gAMA chunk of `gamma` (in 100000ths) when given and no other colour-space chunk.
std::string png_16bit(const std::vector<std::uint16_t>& samples, int channels,
                      std::optional<std::uint32_t> gamma = std::nullopt);

/// A valid PNG of width x height black pixels, one bit each: a picture of any size in a small file.
std::string black_png(std::uint32_t width, std::uint32_t height);

/// A PNG written by libpng's simplified interface from `pixels` in the libpng `format`
/// (PNG_FORMAT_*; colour-mapped formats take `colour_map`, 8-bit RGBA entries).
std::string libpng_picture(int width, int height, std::uint32_t format, const std::vector<std::uint8_t>& pixels,
                           const std::vector<std::uint8_t>& colour_map = {});

/// A valid one-pixel GIF.
std::string gif_picture();

/// The bytes a picture format's `signature` asks for (zero bytes before a container's tag, where its
/// sizes stand) and then `tail` zero bytes, where a header's fields would stand.
std::string signature_file(const PictureSignature& signature, std::size_t tail);

/// A PNG signature and header chunk that declare width x height pixels, and nothing more.
std::string png_header_only(unsigned width, unsigned height);

/// A JPEG start and a baseline frame header that declare width x height pixels, and nothing more.
std::string jpeg_header_only(unsigned width, unsigned height);

/// The fields of a BMP file with a 40-byte (or longer) header.
struct BmpFields {
    std::int32_t width = 1;
    std::int32_t height = 1;  // negative: top row first
    std::uint16_t bits = 24;
    std::uint32_t compression = 0;
    std::uint32_t header_bytes = 40;                   // 40, 52, 56, 108 or 124
    std::vector<std::uint32_t> masks;                  // written after a 40-byte header, inside a longer one
    std::vector<std::array<std::uint8_t, 4>> palette;  // blue, green, red, unused
    std::string pixels;                                // the stored rows, padding included
};

/// A BMP file made of those fields (the pixels right after the palette).
std::string bmp_file(const BmpFields& fields);

/// The standard Base64 form of bytes.
std::string base64(const std::string& bytes);

}  // namespace merovan::testing
