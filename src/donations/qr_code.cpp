/*
 * Turns a link into an RGBA picture of its QR code. make_qr_image has link_segments split the
 * text, lets qrcodegen build the symbol and passes it to draw_symbol for painting; a
 * std::exception thrown on the way comes back as its message.
 */
#include "donations/qr_code.hpp"

#include <qrcodegen.hpp>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <vector>

namespace merovan {
namespace {

// makeSegments reads a C string, so a link holding a NUL byte would lose its end there; such a
// link goes into one byte-mode segment whole.
std::vector<qrcodegen::QrSegment> link_segments(std::string_view link) {
    if (link.find('\0') != std::string_view::npos)
        return {qrcodegen::QrSegment::makeBytes(std::vector<std::uint8_t>(link.begin(), link.end()))};
    // The temporary string supplies the terminating NUL that a string_view need not have, and
    // lives until makeSegments returns.
    return qrcodegen::QrSegment::makeSegments(std::string(link).c_str());
}

ColorImage draw_symbol(const qrcodegen::QrCode& code) {
    const int modules = code.getSize();
    // The smallest symbol has 21 modules a side, which gives (21 + 2 * 4) * 8 = 232 pixels.
    const int side = (modules + 2 * qr_quiet_zone_modules) * qr_module_pixels;
    ColorImage image;
    image.width = side;
    image.height = side;
    // Filling with 255 makes the whole picture opaque white, so light modules and the quiet zone
    // need no drawing.
    image.rgba.assign(static_cast<std::size_t>(side) * static_cast<std::size_t>(side) * 4U, 255);
    const int origin = qr_quiet_zone_modules * qr_module_pixels;
    for (int y = 0; y < modules; ++y) {
        for (int x = 0; x < modules; ++x) {
            if (!code.getModule(x, y)) continue;
            for (int row = 0; row < qr_module_pixels; ++row) {
                // Byte index of the block's leftmost pixel in this row. For module (1, 0), row 0
                // and a side of 232 it is (32 * 232 + 40) * 4 = 29856.
                const auto first =
                    (static_cast<std::size_t>(origin + y * qr_module_pixels + row) * static_cast<std::size_t>(side) +
                     static_cast<std::size_t>(origin + x * qr_module_pixels)) *
                    4U;
                for (std::size_t p = 0; p < static_cast<std::size_t>(qr_module_pixels); ++p) {
                    image.rgba[first + p * 4U + 0U] = 0;
                    image.rgba[first + p * 4U + 1U] = 0;
                    image.rgba[first + p * 4U + 2U] = 0;  // alpha stays 255
                }
            }
        }
    }
    return image;
}

}  // namespace

std::expected<ColorImage, std::string> make_qr_image(std::string_view link) {
    try {
        // The -1 leaves the choice of mask pattern to the encoder.
        const qrcodegen::QrCode code = qrcodegen::QrCode::encodeSegments(
            link_segments(link), qrcodegen::QrCode::Ecc::MEDIUM, qrcodegen::QrCode::MIN_VERSION,
            qrcodegen::QrCode::MAX_VERSION, -1, /*boostEcl=*/false);
        return draw_symbol(code);
    } catch (const std::exception& error) {  // qrcodegen::data_too_long above all
        return std::unexpected(std::string(error.what()));
    }
}

}  // namespace merovan
