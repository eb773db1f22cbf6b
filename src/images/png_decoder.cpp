// PNG through libpng's simplified reading interface: it catches libpng's own errors inside
// (no long jump crosses our frames), turns every colour type and bit depth into 8-bit RGBA, and
// keeps libpng's limits on ancillary chunks (8 MB per chunk, so a compressed text bomb stops there).
//
// Colour space: a gAMA or sRGB chunk is followed as the file says. Without one, libpng takes
// 16-bit samples as linear light (and would show a stored grey of 48/255 as 120/255), but every
// viewer and every program that writes such files means them as sRGB, the same as 8-bit samples:
// so they are read as sRGB too, and 16 bits come down to 8 by rounding.

#include "images/picture_decoders.hpp"

#include <png.h>

#include <cstring>

namespace merovan::detail {
namespace {

// Frees libpng's state on every way out; freeing twice is harmless.
struct PngReading {
    png_image image{};
    PngReading() { image.version = PNG_IMAGE_VERSION; }
    ~PngReading() { png_image_free(&image); }
    PngReading(const PngReading&) = delete;
    PngReading& operator=(const PngReading&) = delete;

    std::string failure(std::string_view step) const {
        const std::string reason(image.message, strnlen(image.message, sizeof image.message));
        return "PNG " + std::string(step) + " failed: " + (reason.empty() ? "unknown error" : reason);
    }
};

}  // namespace

std::expected<ColorImage, std::string> decode_png(std::string_view bytes, const PictureLimits& limits) {
    PngReading reading;
    if (png_image_begin_read_from_memory(&reading.image, bytes.data(), bytes.size()) == 0)
        return std::unexpected(reading.failure("header"));
    const PictureSize size{reading.image.width, reading.image.height};
    if (auto fits = check_picture_size(size, limits); !fits) return std::unexpected(std::move(fits.error()));

    reading.image.format = PNG_FORMAT_RGBA;
    reading.image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;  // see above; begin_read set the other flags
    ColorImage picture = blank_picture(size);
    const auto row_bytes = static_cast<png_int_32>(size.width * 4);
    if (png_image_finish_read(&reading.image, nullptr, picture.rgba.data(), row_bytes, nullptr) == 0)
        return std::unexpected(reading.failure("decoding"));
    return picture;
}

}  // namespace merovan::detail
