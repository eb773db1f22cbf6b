#pragma once
// Small pictures made in the test, in every format the board reads and some it does not.

#include <string>

namespace merovan::testing {

/// A width x height picture whose pixel (x, y) is (x, y, 100, 255), encoded as PNG, JPEG or BMP.
std::string png_picture(int width, int height);
std::string jpeg_picture(int width, int height);
std::string bmp_picture(int width, int height);

/// A valid one-pixel GIF.
std::string gif_picture();

/// A PNG signature and header chunk that declare width x height pixels, and nothing more.
std::string png_header_only(unsigned width, unsigned height);

/// The standard Base64 form of bytes.
std::string base64(const std::string& bytes);

}  // namespace merovan::testing
