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

PictureSize stretch_picture_size(PictureSize size, PictureSize bound) {
    return {std::clamp<std::int64_t>(bound.width, 1, std::max<std::int64_t>(size.width, 1)),
            std::clamp<std::int64_t>(bound.height, 1, std::max<std::int64_t>(size.height, 1))};
}

namespace {

// The smallest size of `size`'s shape that covers `bound` on both sides, never larger than `size`.
PictureSize cover_size(PictureSize size, PictureSize bound) {
    if (size.width <= 0 || size.height <= 0) return size;
    const std::int64_t width = std::max<std::int64_t>(bound.width, 1);
    const std::int64_t height = std::max<std::int64_t>(bound.height, 1);
    if (width >= size.width || height >= size.height) return size;  // a side gets no smaller
    // The side the bound limits less gives the scale: width / size.width against height / size.height.
    if (width * size.height >= height * size.width)
        return {width, std::min<std::int64_t>((size.height * width + size.width - 1) / size.width, size.height)};
    return {std::min<std::int64_t>((size.width * height + size.height - 1) / size.height, size.width), height};
}

}  // namespace

PictureSize stretch_decode_bound(PictureSize size, PictureSize bound) {
    const PictureSize as_is = cover_size(size, bound);
    const PictureSize turned = cover_size(transposed(size), bound);
    return {std::max(as_is.width, turned.width), std::max(as_is.height, turned.height)};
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
