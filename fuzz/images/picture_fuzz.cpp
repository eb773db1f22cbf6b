// The picture path: the header check, decoding through libpng, libjpeg-turbo (with the EXIF
// orientation of its APP1 segment) and the board's own BMP reader, decoding for a small place
// (libjpeg's scaled decoding, shrinking), the budget of shared pictures, and the QR-import check of
// the Donations page. The EXIF reader also gets the raw input.
// Checks: a picture that decodes has the size its header declares (a JPEG's sides may be swapped
// by its orientation), within the limits, and exactly width x height x 4 bytes; decoded for a
// place, it has the size of the declared one fitted to the place, within the cost its header gave;
// nothing decodes whose header cannot be read or breaks the limits; a decoded picture holds its
// pixels of the budget until it is dropped; the EXIF reader gives 1..8; the QR import takes
// exactly the PNG and JPEG pictures that decode, and its "data:" text holds the file's bytes
// unchanged.
//
// The limits are smaller than the board's (512 pixels a side), so an input that declares a large
// picture costs a fuzzing run little; the checks are the same at any limit.

#include "donations/qr_import.hpp"
#include "fuzz_check.hpp"
#include "images/base64.hpp"
#include "images/color_image.hpp"
#include "images/picture_cache.hpp"
#include "images/picture_fit.hpp"
#include "images/picture_header.hpp"
#include "images/picture_orientation.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace merovan;
    const std::string_view bytes = fuzz::input_text(data, size);
    constexpr PictureLimits limits{512, 512 * 256};

    const PictureOrientation orientation = exif_orientation(bytes);
    FUZZ_CHECK(orientation >= 1 && orientation <= 8);

    const auto format = picture_format(bytes);
    const auto declared = read_picture_size(bytes);
    FUZZ_CHECK(format.has_value() || !declared.has_value());
    // A budget of one largest picture: a picture within the limits always fits an empty one.
    PictureCache pictures(limits.max_pixels);
    auto shared = pictures.decode(bytes, limits);
    if (shared) {
        const ColorImage& picture = **shared;
        FUZZ_CHECK(declared.has_value());
        FUZZ_CHECK(check_picture_size(*declared, limits).has_value());
        const bool as_declared = picture.width == declared->width && picture.height == declared->height;
        const bool turned = picture.width == declared->height && picture.height == declared->width;
        FUZZ_CHECK(as_declared || (format == PictureFormat::jpeg && turned));
        FUZZ_CHECK(picture.rgba.size() ==
                   static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 4U);
        FUZZ_CHECK(pictures.pixels_in_use() == std::int64_t{picture.width} * picture.height);
        shared->reset();
    } else {
        FUZZ_CHECK(!shared.error().empty());
        if (!declared) FUZZ_CHECK(shared.error() == declared.error());
    }
    FUZZ_CHECK(pictures.pixels_in_use() == 0);

    // Decoded for a place smaller than most pictures: the declared size (either way up for a JPEG)
    // fitted to the place.
    PictureWant place;
    place.limits = limits;
    place.bound = {37, 23};
    const auto cost = picture_decode_cost(bytes, limits, place.bound);
    auto fitted = pictures.decode(bytes, place);
    if (fitted) {
        const PictureSize shown{(*fitted)->width, (*fitted)->height};
        FUZZ_CHECK(declared.has_value() && cost.has_value());
        FUZZ_CHECK(fits_within(shown, place.bound));
        FUZZ_CHECK(shown == fit_picture_size(*declared, place.bound) ||
                   (format == PictureFormat::jpeg && shown == fit_picture_size(transposed(*declared), place.bound)));
        FUZZ_CHECK((*fitted)->rgba.size() == static_cast<std::size_t>(shown.width * shown.height) * 4U);
        FUZZ_CHECK(pictures.pixels_in_use() == shown.width * shown.height);
        FUZZ_CHECK(shown.width * shown.height <= cost->picture_pixels);
        fitted->reset();
    } else if (!cost) {
        FUZZ_CHECK(fitted.error() == cost.error());
    }
    FUZZ_CHECK(pictures.pixels_in_use() == 0);

    // The QR import: at most 512 pixels a side, the whole pixel budget.
    const QrImportOutcome imported = check_qr_image(bytes, 512);
    const bool png_or_jpeg = format == PictureFormat::png || format == PictureFormat::jpeg;
    if (imported) {
        FUZZ_CHECK(png_or_jpeg);
        const std::string_view text = *imported;
        const std::size_t comma = text.find(',');
        FUZZ_CHECK(text.starts_with("data:image/") && comma != std::string_view::npos);
        const auto decoded = decode_base64(text.substr(comma + 1));
        FUZZ_CHECK(decoded.has_value() && *decoded == bytes);
    } else if (png_or_jpeg && shared) {
        // Within the smaller limits here, so within the import's too: it must not refuse.
        FUZZ_CHECK(false);
    }
    return 0;
}
