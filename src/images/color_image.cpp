/*
 * Decodes a picture in stages: recognise the format, check the header's size against the limits,
 * and only then call that format's decoder. PNG and BMP are decoded whole and shrunk here, while
 * the JPEG decoder is handed the bound, because it can decode at a reduced scale.
 * picture_decode_cost predicts the same steps from the header alone, so a change to how decoding
 * picks its sizes has to be made there too.
 */
#include "images/color_image.hpp"

#include "images/picture_decoders.hpp"
#include "images/picture_fit.hpp"

#include <algorithm>
#include <cmath>

namespace merovan {
namespace {

// "16777216 pixels (4096 x 4096)", the square's side only when the limit is a square.
std::string pixel_limit_text(std::int64_t max_pixels) {
    std::string text = std::to_string(max_pixels) + " pixels";
    const auto side = static_cast<std::int64_t>(std::sqrt(static_cast<double>(max_pixels)));
    // The truncated root is squared again to prove a true square: 16777216 gives 4096 and the side
    // is shown, while 10000000 gives 3162, whose square is 9998244, so only the count is shown.
    if (side > 0 && side * side == max_pixels) text += " (" + std::to_string(side) + " x " + std::to_string(side) + ")";
    return text;
}

std::int64_t area(PictureSize size) { return size.width * size.height; }

// The picture decoded whole, then shrunk to fit `bound` when it is larger.
std::expected<ColorImage, std::string> shrunk_to(std::expected<ColorImage, std::string> picture, PictureSize bound) {
    if (!picture) return picture;
    const PictureSize size{picture->width, picture->height};
    const PictureSize target = fit_picture_size(size, bound);
    // A picture that already fits is returned as it is, without a second buffer.
    if (target == size) return picture;
    return shrink_picture(*picture, target);
}

// The header's size, checked against the limits.
std::expected<PictureSize, std::string> checked_size(std::string_view bytes, const PictureLimits& limits) {
    const auto size = read_picture_size(bytes);
    if (!size) return std::unexpected(size.error());
    if (auto fits = check_picture_size(*size, limits); !fits) return std::unexpected(std::move(fits.error()));
    return *size;
}

}  // namespace

std::expected<void, std::string> check_picture_size(PictureSize size, const PictureLimits& limits) {
    if (size.width <= 0 || size.height <= 0)
        return std::unexpected("image header gives an invalid size of " + picture_size_text(size) + " pixels");
    if (size.width > limits.max_side || size.height > limits.max_side)
        return std::unexpected("image of " + picture_size_text(size) + " pixels exceeds the largest texture of " +
                               std::to_string(limits.max_side) + " pixels a side");
    // Both sides are within an int here, so the product cannot overflow 64 bits.
    if (size.width * size.height > limits.max_pixels)
        return std::unexpected("image of " + picture_size_text(size) + " pixels exceeds the limit of " +
                               pixel_limit_text(limits.max_pixels));
    return {};
}

std::expected<ColorImage, std::string> decode_color_image(std::string_view bytes, const PictureLimits& limits,
                                                          PictureSize bound) {
    const auto format = picture_format(bytes);
    if (!format) return std::unexpected(unsupported_picture_message());
    if (auto size = checked_size(bytes, limits); !size) return std::unexpected(std::move(size.error()));
    switch (*format) {
        case PictureFormat::png: return shrunk_to(detail::decode_png(bytes, limits), bound);
        case PictureFormat::jpeg: return detail::decode_jpeg(bytes, limits, bound);
        case PictureFormat::bmp: return shrunk_to(detail::decode_bmp(bytes, limits), bound);
    }
    return std::unexpected(unsupported_picture_message());
}

std::expected<ColorImage, std::string> decode_color_image(std::string_view bytes, const PictureLimits& limits) {
    return decode_color_image(bytes, limits, unlimited_picture_bound);
}

std::expected<ColorImage, std::string> decode_color_image(std::string_view bytes, int max_side) {
    return decode_color_image(bytes, PictureLimits{max_side, picture_pixel_limit});
}

std::expected<PictureDecodeCost, std::string> picture_decode_cost(std::string_view bytes, const PictureLimits& limits,
                                                                  PictureSize bound) {
    const auto format = picture_format(bytes);
    if (!format) return std::unexpected(unsupported_picture_message());
    const auto size = checked_size(bytes, limits);
    if (!size) return std::unexpected(size.error());
    PictureDecodeCost cost;
    if (format != PictureFormat::jpeg) {
        cost.picture_pixels = area(fit_picture_size(*size, bound));
        // A picture shrunk after decoding is held whole beside its smaller copy; one that already
        // fits has no such extra, and working_pixels stays 0.
        if (cost.picture_pixels < area(*size)) cost.working_pixels = area(*size);
        return cost;
    }
    // The EXIF orientation is not read here: either way up may be the one shown.
    for (const PictureSize shown : {*size, transposed(*size)}) {
        const PictureSize target = fit_picture_size(shown, bound);
        // The scale is chosen for the picture as stored, so a target worked out for the turned
        // size has its sides swapped back first.
        const PictureSize stored_target = shown == *size ? target : transposed(target);
        const PictureSize scaled = detail::jpeg_scaled_size(*size, detail::jpeg_scale_eighths(*size, stored_target));
        cost.picture_pixels = std::max(cost.picture_pixels, area(target));
        // A 4032 x 3024 photo shown at 1429 x 1072 is decoded at 3/8, 1512 x 1134, so 1714608
        // pixels are held while it is shrunk; a scale that hits the target exactly adds nothing.
        if (scaled != stored_target) cost.working_pixels = std::max(cost.working_pixels, area(scaled));
    }
    // Coefficients are counted at the full stored size, whatever the scale. They take up to 6
    // bytes a pixel and a cost pixel is 4 bytes, hence 3 / 2: a 1000 x 1000 picture adds 1500000.
    if (is_progressive_jpeg(bytes)) cost.working_pixels += area(*size) * 3 / 2;
    return cost;
}

namespace detail {

ColorImage blank_picture(PictureSize size) {
    ColorImage image;
    // The narrowing to int relies on the caller having checked the size against the limits. The
    // resize below fills the buffer with zeros, which is transparent black.
    image.width = static_cast<int>(size.width);
    image.height = static_cast<int>(size.height);
    image.rgba.resize(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height) * 4U);
    return image;
}

}  // namespace detail
}  // namespace merovan
