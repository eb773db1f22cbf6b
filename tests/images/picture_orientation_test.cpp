// A JPEG's EXIF orientation: each of the eight comes out upright, through the whole decoder, and
// EXIF data that cannot be trusted leaves the picture as stored.

#include "images/picture_orientation.hpp"

#include "images/color_image.hpp"
#include "support/test_pictures.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace merovan {
namespace {

using Rgb = std::array<int, 3>;
constexpr Rgb red{255, 0, 0};
constexpr Rgb green{0, 255, 0};
constexpr Rgb blue{0, 0, 255};
constexpr Rgb white{255, 255, 255};

// 64 x 32 pixels stored in four quarters: red top left, green top right, blue bottom left, white
// bottom right.
std::string quarters_jpeg() {
    constexpr int width = 64;
    constexpr int height = 32;
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Rgb& colour = y < height / 2 ? (x < width / 2 ? red : green) : (x < width / 2 ? blue : white);
            for (const int c : colour) rgba.push_back(static_cast<std::uint8_t>(c));
            rgba.push_back(255);
        }
    return testing::jpeg_of(width, height, rgba);
}

// The colour at the middle of one quarter of `image` (JPEG is lossy, and blurs the edges between
// quarters, so only the middles are looked at).
Rgb quarter_colour(const ColorImage& image, int column, int row) {
    const int x = image.width / 4 + column * image.width / 2;
    const int y = image.height / 4 + row * image.height / 2;
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + x) * 4;
    return {image.rgba[at], image.rgba[at + 1], image.rgba[at + 2]};
}

void expect_colour(const Rgb& actual, const Rgb& expected) {
    for (std::size_t c = 0; c < 3; ++c) EXPECT_NEAR(actual[c], expected[c], 24) << "channel " << c;
}

TEST(PictureOrientation, each_exif_orientation_comes_out_upright) {
    struct Case {
        std::uint16_t orientation;
        int width;
        int height;
        std::array<Rgb, 4> corners;  // top left, top right, bottom left, bottom right, as shown
    };
    const Case cases[] = {
        {1, 64, 32, {red, green, blue, white}},  // as stored
        {2, 64, 32, {green, red, white, blue}},  // mirrored left to right
        {3, 64, 32, {white, blue, green, red}},  // turned half round
        {4, 64, 32, {blue, white, red, green}},  // mirrored top to bottom
        {5, 32, 64, {red, blue, green, white}},  // mirrored along the top-left diagonal
        {6, 32, 64, {blue, red, white, green}},  // a phone photo: turned a quarter clockwise
        {7, 32, 64, {white, green, blue, red}},  // mirrored along the other diagonal
        {8, 32, 64, {green, white, red, blue}},  // turned a quarter anticlockwise
        {0, 64, 32, {red, green, blue, white}},  // not an orientation: as stored
        {9, 64, 32, {red, green, blue, white}},
    };
    const std::string stored = quarters_jpeg();
    for (const Case& c : cases) {
        for (const bool big_endian : {false, true}) {
            SCOPED_TRACE(std::to_string(c.orientation) + (big_endian ? " MM" : " II"));
            const auto image =
                decode_color_image(testing::with_exif_orientation(stored, c.orientation, big_endian), 4096);
            ASSERT_TRUE(image.has_value()) << image.error();
            EXPECT_EQ(image->width, c.width);
            EXPECT_EQ(image->height, c.height);
            ASSERT_EQ(image->rgba.size(), static_cast<std::size_t>(c.width * c.height * 4));
            expect_colour(quarter_colour(*image, 0, 0), c.corners[0]);
            expect_colour(quarter_colour(*image, 1, 0), c.corners[1]);
            expect_colour(quarter_colour(*image, 0, 1), c.corners[2]);
            expect_colour(quarter_colour(*image, 1, 1), c.corners[3]);
        }
    }
}

TEST(PictureOrientation, a_turned_picture_shown_smaller_comes_out_upright_at_its_bound) {
    // Stored 64 x 32 lying on its side (orientation 6), shown 32 x 64; the bound is for the picture
    // as shown, so it comes out 8 x 16, decoded at 2/8 of its stored size and turned.
    const std::string turned = testing::with_exif_orientation(quarters_jpeg(), 6, true);
    const auto image = decode_color_image(turned, PictureLimits{}, PictureSize{16, 16});
    ASSERT_TRUE(image.has_value()) << image.error();
    EXPECT_EQ(image->width, 8);
    EXPECT_EQ(image->height, 16);
    expect_colour(quarter_colour(*image, 0, 0), blue);
    expect_colour(quarter_colour(*image, 1, 0), red);
    expect_colour(quarter_colour(*image, 0, 1), white);
    expect_colour(quarter_colour(*image, 1, 1), green);
}

TEST(PictureOrientation, a_turned_picture_keeps_the_pixel_budget_of_its_stored_size) {
    // Stored 40 x 30 and turned, shown 30 x 40: the same pixels, checked against the same limits.
    std::vector<std::uint8_t> rgba(std::size_t{40} * 30 * 4, 128);
    const std::string turned = testing::with_exif_orientation(testing::jpeg_of(40, 30, rgba), 6, false);
    const auto small = decode_color_image(turned, PictureLimits{40, 40 * 30});
    ASSERT_TRUE(small.has_value()) << small.error();
    EXPECT_EQ(small->width, 30);
    EXPECT_EQ(small->height, 40);
    EXPECT_EQ(decode_color_image(turned, PictureLimits{40, 40 * 30 - 1}).error(),
              "image of 40 x 30 pixels exceeds the limit of 1199 pixels");
}

// The EXIF reader takes its offsets from outside: every way out of bounds counts as "as stored".
TEST(ExifOrientation, data_that_cannot_be_read_leaves_the_picture_as_stored) {
    using namespace std::string_literals;
    // A valid segment's data: "Exif\0\0", "II", 42, directory at 8, 1 entry: 0x0112 SHORT x1 = 6.
    const std::string valid = "Exif\0\0II\x2A\0\x08\0\0\0\x01\0\x12\x01\x03\0\x01\0\0\0\x06\0\0\0\0\0\0\0"s;
    ASSERT_EQ(exif_orientation(valid), 6);
    const auto changed = [&](std::size_t at, const std::string& bytes, std::string out = "") {
        if (out.empty()) out = valid;
        out.replace(at, bytes.size(), bytes);
        return out;
    };
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"no EXIF header", "Exif\0"s},
        {"XMP, not EXIF", "http://ns.adobe.com/xap/1.0/\0"s},
        {"unknown byte order", changed(6, "IM")},
        {"not TIFF's 42", changed(8, "\x2B")},
        {"header cut short", valid.substr(0, 12)},
        {"directory offset past the end", changed(10, "\xFF\0\0\0"s)},
        {"directory offset at 2^32 - 1", changed(10, "\xFF\xFF\xFF\xFF")},
        {"entries past the end, none of them the orientation", changed(16, "\x13", changed(14, "\xFF\xFF"))},
        {"entry cut short", valid.substr(0, 24)},
        {"type LONG", changed(18, "\x04")},
        {"two values", changed(20, "\x02")},
        {"value 0", changed(24, "\0"s)},
        {"value 9", changed(24, "\x09")},
        {"value 0x0106 (the high byte set)", changed(25, "\x01")},
    };
    for (const auto& [name, data] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(exif_orientation(data), 1);
    }
    // The orientation found after other entries, in big-endian order.
    const std::string big_endian =
        "Exif\0\0MM\0\x2A\0\0\0\x08\0\x02\x01\x0F\0\x02\0\0\0\x04\0\0\0\0\x01\x12\0\x03\0\0\0\x01\0\x08\0\0"s;
    EXPECT_EQ(exif_orientation(big_endian), 8);
}

}  // namespace
}  // namespace merovan
