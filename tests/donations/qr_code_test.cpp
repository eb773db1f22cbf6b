#include "donations/qr_code.hpp"

#include "qr_reader.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace merovan {
namespace {

using namespace std::string_literals;

// Every pixel opaque black or white, every 8 x 8 module block of one colour, the 32-pixel quiet
// zone white; the symbol's side is 17 + 4 v modules for a version v of 1 to 40.
void expect_module_picture(const ColorImage& image) {
    ASSERT_EQ(image.width, image.height);
    ASSERT_EQ(image.width % 8, 0);
    const int modules = image.width / 8 - 8;
    EXPECT_TRUE(modules >= 21 && modules <= 177 && (modules - 17) % 4 == 0) << modules << " modules";
    ASSERT_EQ(image.rgba.size(), static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4U);
    std::size_t faults = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const std::size_t at =
                (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) *
                4U;
            const std::size_t block = (static_cast<std::size_t>(y - y % 8) * static_cast<std::size_t>(image.width) +
                                       static_cast<std::size_t>(x - x % 8)) *
                                      4U;
            const std::uint8_t v = image.rgba[at];
            const bool quiet = x < 32 || y < 32 || x >= image.width - 32 || y >= image.height - 32;
            if ((v != 0 && v != 255) || image.rgba[at + 1] != v || image.rgba[at + 2] != v ||
                image.rgba[at + 3] != 255 || image.rgba[block] != v || (quiet && v != 255))
                ++faults;
        }
    }
    EXPECT_EQ(faults, 0U) << "pixels outside the module grid's black and white";
}

TEST(QrCode, every_generated_code_reads_back_as_exactly_its_link_at_level_m) {
    const std::string cases[] = {
        "https://cash.app/$GoodShul",
        "https://venmo.com/u/Congregation-Beth",
        "https://www.paypal.com/donate/?hosted_button_id=ABC123",
        "HTTPS://EXAMPLE.ORG/DONATE",  // upper case: the encoder may choose alphanumeric mode
        "https://merovan.example/d/general/zelle?board=main&to=https%3A%2F%2Fzelle.example%2Fpay%3Fto%3Dx&v=0.7.2",
        "https://example.org/\xD7\xAA\xD7\xA8\xD7\x95\xD7\x9E\xD7\x94",  // a Hebrew path, in UTF-8
        "https://example.org/a\0b"s,                                     // a NUL byte stays in the code
        "https://x.example/" + std::string(300, 'q'),
    };
    for (const std::string& link : cases) {
        SCOPED_TRACE(link);
        const auto image = make_qr_image(link);
        ASSERT_TRUE(image.has_value()) << image.error();
        expect_module_picture(*image);
        EXPECT_EQ(testing::read_qr_codes(*image), std::vector<std::string>{link});
        EXPECT_EQ(testing::qr_error_correction_level(*image), 'M');
    }
}

TEST(QrCode, a_symbol_of_25_modules_gives_a_picture_264_pixels_square) {
    // 20 bytes in byte mode: more than version 1 holds at level M (14), within version 2 (26).
    const auto image = make_qr_image("https://a.example/ab");
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->width, 264);
    EXPECT_EQ(image->height, 264);
    EXPECT_EQ(testing::qr_error_correction_level(*image), 'M');  // a short link is not raised to Q or H
}

TEST(QrCode, the_largest_level_m_symbol_holds_2331_bytes_and_one_more_is_the_encoders_error) {
    const std::string prefix = "https://x.example/";
    const std::string fits = prefix + std::string(2331 - prefix.size(), 'z');
    const auto largest = make_qr_image(fits);
    ASSERT_TRUE(largest.has_value()) << largest.error();
    EXPECT_EQ(largest->width, (177 + 8) * 8);  // version 40
    EXPECT_EQ(testing::read_qr_codes(*largest), std::vector<std::string>{fits});
    EXPECT_EQ(testing::qr_error_correction_level(*largest), 'M');

    const auto too_long = make_qr_image(fits + "z");
    ASSERT_FALSE(too_long.has_value());
    EXPECT_FALSE(too_long.error().empty());
}

}  // namespace
}  // namespace merovan
