// The picture path: the header check, decoding through libpng, libjpeg-turbo and the board's own
// BMP reader, and the QR-import check of the Donations page.
// Checks: a picture that decodes has the size its header declares, within the limits, and exactly
// width x height x 4 bytes; nothing decodes whose header cannot be read or breaks the limits; the
// QR import takes exactly the PNG and JPEG pictures that decode, and its "data:" text holds the
// file's bytes unchanged.
//
// The limits are smaller than the board's (512 pixels a side), so an input that declares a large
// picture costs a fuzzing run little; the checks are the same at any limit.

#include "donations/qr_import.hpp"
#include "fuzz_check.hpp"
#include "images/base64.hpp"
#include "images/color_image.hpp"
#include "images/picture_header.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace merovan;
    const std::string_view bytes = fuzz::input_text(data, size);
    constexpr PictureLimits limits{512, 512 * 256};

    const auto format = picture_format(bytes);
    const auto declared = read_picture_size(bytes);
    FUZZ_CHECK(format.has_value() || !declared.has_value());
    const auto picture = decode_color_image(bytes, limits);
    if (picture) {
        FUZZ_CHECK(declared.has_value());
        FUZZ_CHECK(check_picture_size(*declared, limits).has_value());
        FUZZ_CHECK(picture->width == declared->width && picture->height == declared->height);
        FUZZ_CHECK(picture->rgba.size() ==
                   static_cast<std::size_t>(picture->width) * static_cast<std::size_t>(picture->height) * 4U);
    } else {
        FUZZ_CHECK(!picture.error().empty());
        if (!declared) FUZZ_CHECK(picture.error() == declared.error());
    }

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
    } else if (png_or_jpeg && picture) {
        // Within the smaller limits here, so within the import's too: it must not refuse.
        FUZZ_CHECK(false);
    }
    return 0;
}
