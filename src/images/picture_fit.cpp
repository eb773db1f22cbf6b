#include "images/picture_fit.hpp"

#include <stb_image_resize.h>

#include <algorithm>

namespace merovan {

bool fits_within(PictureSize size, PictureSize bound) {
    return size.width <= bound.width && size.height <= bound.height;
}

PictureSize fit_picture_size(PictureSize size, PictureSize bound) {
    bound.width = std::max<std::int64_t>(bound.width, 1);
    bound.height = std::max<std::int64_t>(bound.height, 1);
    if (size.width <= 0 || size.height <= 0 || fits_within(size, bound)) return size;
    // The width limits when bound.width / width <= bound.height / height; compared as products,
    // which stay far within 64 bits (sides are at most 2^31).
    if (bound.width * size.height <= bound.height * size.width) {
        const std::int64_t height = (size.height * bound.width + size.width / 2) / size.width;
        return {bound.width, std::clamp<std::int64_t>(height, 1, bound.height)};
    }
    const std::int64_t width = (size.width * bound.height + size.height / 2) / size.height;
    return {std::clamp<std::int64_t>(width, 1, bound.width), bound.height};
}

bool needs_new_decode(PictureSize shown, PictureSize before, PictureSize after) {
    if (!fits_within(shown, after)) return true;
    // The side that reached the old bound limited it; a change of the other side, while the
    // picture still fits, gives the same size again.
    return (shown.width >= before.width && after.width != before.width) ||
           (shown.height >= before.height && after.height != before.height);
}

std::expected<ColorImage, std::string> shrink_picture(const ColorImage& picture, PictureSize size) {
    ColorImage shrunk;
    shrunk.width = static_cast<int>(std::clamp<std::int64_t>(size.width, 1, picture.width));
    shrunk.height = static_cast<int>(std::clamp<std::int64_t>(size.height, 1, picture.height));
    if (shrunk.width == picture.width && shrunk.height == picture.height) return picture;
    shrunk.rgba.resize(static_cast<std::size_t>(shrunk.width) * static_cast<std::size_t>(shrunk.height) * 4U);
    // Alpha is channel 3 and not premultiplied (flags 0): stb weights the colours by it itself.
    const int done = stbir_resize_uint8_generic(picture.rgba.data(), picture.width, picture.height, 0,
                                                shrunk.rgba.data(), shrunk.width, shrunk.height, 0, 4, 3, 0,
                                                STBIR_EDGE_CLAMP, STBIR_FILTER_BOX, STBIR_COLORSPACE_SRGB, nullptr);
    if (done == 0) return std::unexpected(std::string("not enough memory to shrink the picture"));
    return shrunk;
}

}  // namespace merovan
