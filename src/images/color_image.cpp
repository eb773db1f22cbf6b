#include "images/color_image.hpp"

#include "images/picture_decoders.hpp"

#include <cmath>

namespace merovan {
namespace {

// "16777216 pixels (4096 x 4096)", the square's side only when the limit is a square.
std::string pixel_limit_text(std::int64_t max_pixels) {
    std::string text = std::to_string(max_pixels) + " pixels";
    const auto side = static_cast<std::int64_t>(std::sqrt(static_cast<double>(max_pixels)));
    if (side > 0 && side * side == max_pixels) text += " (" + std::to_string(side) + " x " + std::to_string(side) + ")";
    return text;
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

std::expected<ColorImage, std::string> decode_color_image(std::string_view bytes, const PictureLimits& limits) {
    const auto format = picture_format(bytes);
    if (!format) return std::unexpected(unsupported_picture_message());
    const auto size = read_picture_size(bytes);
    if (!size) return std::unexpected(size.error());
    if (auto fits = check_picture_size(*size, limits); !fits) return std::unexpected(std::move(fits.error()));
    switch (*format) {
        case PictureFormat::png: return detail::decode_png(bytes, limits);
        case PictureFormat::jpeg: return detail::decode_jpeg(bytes, limits);
        case PictureFormat::bmp: return detail::decode_bmp(bytes, limits);
    }
    return std::unexpected(unsupported_picture_message());
}

std::expected<ColorImage, std::string> decode_color_image(std::string_view bytes, int max_side) {
    return decode_color_image(bytes, PictureLimits{max_side, picture_pixel_limit});
}

namespace detail {

ColorImage blank_picture(PictureSize size) {
    ColorImage image;
    image.width = static_cast<int>(size.width);
    image.height = static_cast<int>(size.height);
    image.rgba.resize(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height) * 4U);
    return image;
}

}  // namespace detail
}  // namespace merovan
