#include "images/color_image.hpp"

#include "test_pictures.hpp"

#include <gtest/gtest.h>

namespace merovan {
namespace {

TEST(ColorImage, png_jpeg_and_bmp_decode_to_rgba) {
    const std::pair<const char*, std::string> cases[] = {
        {"png", testing::png_picture(4, 3)},
        {"jpeg", testing::jpeg_picture(4, 3)},
        {"bmp", testing::bmp_picture(4, 3)},
    };
    for (const auto& [format, bytes] : cases) {
        SCOPED_TRACE(format);
        const auto image = decode_color_image(bytes, 4096);
        ASSERT_TRUE(image.has_value()) << image.error();
        EXPECT_EQ(image->width, 4);
        EXPECT_EQ(image->height, 3);
        ASSERT_EQ(image->rgba.size(), 4u * 3u * 4u);
        // Pixel (3, 2) was (3, 2, 100, 255); JPEG is lossy, so allow a little.
        const std::size_t at = (2 * 4 + 3) * 4;
        EXPECT_NEAR(image->rgba[at + 2], 100, 8);
        EXPECT_EQ(image->rgba[at + 3], 255);
    }
}

TEST(ColorImage, other_formats_and_damaged_data_are_refused) {
    const std::string png = testing::png_picture(64, 64);
    const std::pair<const char*, std::string> cases[] = {
        {"gif", testing::gif_picture()},
        {"empty", ""},
        {"text", "hello"},
        {"truncated png", png.substr(0, png.size() / 2)},
        {"png signature alone", png.substr(0, 8)},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        const auto image = decode_color_image(bytes, 4096);
        ASSERT_FALSE(image.has_value());
        EXPECT_FALSE(image.error().empty());
    }
    EXPECT_EQ(decode_color_image(testing::gif_picture(), 4096).error(),
              "unsupported image format (PNG, JPEG or BMP expected)");
}

TEST(ColorImage, a_picture_above_the_largest_texture_is_refused_from_its_header) {
    // The header declares 60000 x 10 pixels and no pixel data follows: the size alone decides.
    const auto huge = decode_color_image(testing::png_header_only(60000, 10), 16384);
    ASSERT_FALSE(huge.has_value());
    EXPECT_EQ(huge.error(), "image of 60000 x 10 pixels exceeds the largest texture of 16384 pixels a side");
    EXPECT_FALSE(decode_color_image(testing::png_picture(65, 2), 64).has_value());
    EXPECT_TRUE(decode_color_image(testing::png_picture(64, 64), 64).has_value());
}

}  // namespace
}  // namespace merovan
