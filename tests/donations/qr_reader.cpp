/*
 * Reads QR codes back out of an RGBA picture in two independent ways, keeping no state between
 * calls. One hands the red channel to zbar as an 8-bit grey plane and collects the decoded bytes.
 * The other samples single modules by position, so it depends on the exact drawing geometry of
 * 8-pixel modules inside a 32-pixel margin.
 */
#include "qr_reader.hpp"

#include <zbar.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace merovan::testing {
namespace {

// Module (8, 0) is sampled at pixel (100, 36). The position is not range-checked, so x and y must
// lie within the symbol.
bool dark_module(const ColorImage& image, int x, int y) {
    // The centre pixel of module (x, y), past the 32-pixel quiet zone.
    const int px = 32 + 8 * x + 4;
    const int py = 32 + 8 * y + 4;
    return image.rgba[(static_cast<std::size_t>(py) * static_cast<std::size_t>(image.width) +
                       static_cast<std::size_t>(px)) *
                      4U] < 128;
}

}  // namespace

std::vector<std::string> read_qr_codes(const ColorImage& image) {
    std::vector<unsigned char> grey(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
    for (std::size_t i = 0; i < grey.size(); ++i) grey[i] = image.rgba[i * 4U];

    const std::unique_ptr<zbar::zbar_image_scanner_t, decltype(&zbar::zbar_image_scanner_destroy)> scanner(
        zbar::zbar_image_scanner_create(), &zbar::zbar_image_scanner_destroy);
    // Everything is switched off before QR is switched on; in the reverse order this call would
    // disable QR again.
    zbar::zbar_image_scanner_set_config(scanner.get(), zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 0);
    zbar::zbar_image_scanner_set_config(scanner.get(), zbar::ZBAR_QRCODE, zbar::ZBAR_CFG_ENABLE, 1);
    // The bytes as they were encoded, not converted from a guessed character set.
    zbar::zbar_image_scanner_set_config(scanner.get(), zbar::ZBAR_QRCODE, zbar::ZBAR_CFG_BINARY, 1);

    const std::unique_ptr<zbar::zbar_image_t, decltype(&zbar::zbar_image_destroy)> picture(zbar::zbar_image_create(),
                                                                                           &zbar::zbar_image_destroy);
    zbar::zbar_image_set_format(picture.get(), zbar_fourcc('Y', '8', '0', '0'));
    zbar::zbar_image_set_size(picture.get(), static_cast<unsigned>(image.width), static_cast<unsigned>(image.height));
    // The null cleanup handler leaves the pixels owned by grey, which is declared before picture
    // and so outlives it.
    zbar::zbar_image_set_data(picture.get(), grey.data(), grey.size(), nullptr);

    std::vector<std::string> texts;
    // Zero means no symbol and a negative result means an error; both give an empty list.
    if (zbar::zbar_scan_image(scanner.get(), picture.get()) <= 0) return texts;
    for (const zbar::zbar_symbol_t* symbol = zbar::zbar_image_first_symbol(picture.get()); symbol != nullptr;
         symbol = zbar::zbar_symbol_next(symbol))
        texts.emplace_back(zbar::zbar_symbol_get_data(symbol), zbar::zbar_symbol_get_data_length(symbol));
    return texts;
}

std::optional<char> qr_error_correction_level(const ColorImage& image) {
    // A 21-module symbol is drawn 232 pixels wide, and 232 / 8 - 8 gives 21 again.
    const int modules = image.width / 8 - 8;
    // The 15 format bits, bit i of each copy at these modules (ISO/IEC 18004, 7.9).
    std::uint32_t first = 0;
    std::uint32_t second = 0;
    for (int i = 0; i < 15; ++i) {
        // Bits 0 to 7 run down column 8 and bits 8 to 14 run left along row 8, both stepping over
        // the timing line at 6.
        const int x1 = i <= 7 ? 8 : (i == 8 ? 7 : 14 - i);
        const int y1 = i <= 5 ? i : (i == 6 ? 7 : 8);
        if (dark_module(image, x1, y1)) first |= 1U << i;
        const int x2 = i < 8 ? modules - 1 - i : 8;
        const int y2 = i < 8 ? 8 : modules - 15 + i;
        if (dark_module(image, x2, y2)) second |= 1U << i;
    }
    if (first != second) return std::nullopt;
    constexpr std::array<char, 4> levels{'M', 'L', 'H', 'Q'};  // the two level bits after unmasking
    // Bits 14 and 13 select the level: a raw value of 0x77C4 unmasks to 0x23D6, whose top two bits
    // are 01, so 'L'.
    return levels[((first ^ 0x5412U) >> 13) & 3U];
}

}  // namespace merovan::testing
