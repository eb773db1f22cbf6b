/*
 * Checks that PNG, JPEG and BMP bytes decode to tightly packed 8-bit RGBA with the top row first,
 * and that sizes and costs are judged from the header. Inputs are built in memory by the
 * test_pictures helpers or written out as literal bytes, so expected colours can be calculated or
 * traced by hand. Decoding is called either with a single side limit or with PictureLimits and a
 * bounding PictureSize that the result is shrunk to fit. Tolerances allow for lossy JPEG,
 * resampling and rounding; where samples map directly, the bytes must match exactly.
 */
#include "images/color_image.hpp"

#include "support/test_pictures.hpp"

#include <gtest/gtest.h>
#include <png.h>

#include <cmath>

namespace merovan {
namespace {

using testing::BmpFields;
using Rgba = std::vector<std::uint8_t>;

TEST(ColorImage, png_jpeg_and_bmp_decode_to_rgba) {
    const std::pair<const char*, std::string> cases[] = {
        {"png", testing::png_picture(4, 3)},
        {"jpeg", testing::jpeg_picture(4, 3)},
        {"progressive jpeg", testing::progressive_jpeg_picture(4, 3)},
        {"bmp", testing::bmp_picture(4, 3)},
    };
    for (const auto& [format, bytes] : cases) {
        SCOPED_TRACE(format);
        const auto image = decode_color_image(bytes, 4096);
        ASSERT_TRUE(image.has_value()) << image.error();
        EXPECT_EQ(image->width, 4);
        EXPECT_EQ(image->height, 3);
        // Four bytes a pixel without row padding make 48 bytes. This has to hold before the reads
        // below, which start at byte 44.
        ASSERT_EQ(image->rgba.size(), 4u * 3u * 4u);
        // Pixel (3, 2) was (3, 2, 100, 255); JPEG is lossy, so allow a little.
        const std::size_t at = (2 * 4 + 3) * 4;
        EXPECT_NEAR(image->rgba[at + 0], 3, 8);
        EXPECT_NEAR(image->rgba[at + 1], 2, 8);
        EXPECT_NEAR(image->rgba[at + 2], 100, 8);
        EXPECT_EQ(image->rgba[at + 3], 255);
    }
}

TEST(ColorImage, a_picture_is_decoded_no_larger_than_its_bound_in_every_format) {
    const std::pair<const char*, std::string> cases[] = {
        {"png", testing::png_picture(64, 48)},
        {"jpeg", testing::jpeg_picture(64, 48)},
        {"progressive jpeg", testing::progressive_jpeg_picture(64, 48)},
        {"bmp", testing::bmp_picture(64, 48)},
    };
    for (const auto& [format, bytes] : cases) {
        SCOPED_TRACE(format);
        // The width is the tighter side: 20 / 64 is 0.3125, and 48 * 0.3125 gives the 15 rows
        // expected below.
        const auto image = decode_color_image(bytes, PictureLimits{}, PictureSize{20, 20});
        ASSERT_TRUE(image.has_value()) << image.error();
        EXPECT_EQ(image->width, 20);
        EXPECT_EQ(image->height, 15);
        ASSERT_EQ(image->rgba.size(), 20U * 15U * 4U);
        // Pixel (x, y) was (x, y, 100, 255): blue and alpha are flat, red grows to the right and
        // green downwards, across the whole range.
        const auto at = [&](int x, int y, int c) { return image->rgba[(static_cast<std::size_t>(y) * 20 + x) * 4 + c]; };
        for (int y = 0; y < 15; ++y)
            for (int x = 0; x < 20; ++x) {
                EXPECT_NEAR(at(x, y, 2), 100, 6);
                // Alpha is compared exactly even for JPEG, which stores none and is filled in as
                // opaque.
                EXPECT_EQ(at(x, y, 3), 255);
            }
        // Column 19 stands for source columns of about 61 to 63, so its red must be near 62. A
        // crop instead of a shrink would leave it at 19 and fail, and likewise green would be 14
        // instead of about 46 in the last row.
        EXPECT_LT(at(0, 7, 0), 8);
        EXPECT_GT(at(19, 7, 0), 55);
        EXPECT_LT(at(10, 0, 1), 8);
        EXPECT_GT(at(10, 14, 1), 39);
        // Within the bound it is the whole picture, as without one.
        EXPECT_EQ(decode_color_image(bytes, PictureLimits{}, PictureSize{64, 48}), decode_color_image(bytes, 4096));
    }
}

TEST(ColorImage, the_cost_of_a_decode_is_known_from_the_header) {
    std::string progressive_photo = testing::jpeg_header_only(4032, 3024);
    // Byte 3 is the marker code of the frame segment that directly follows the two-byte start
    // marker, so changing it alone turns the baseline header into a progressive one.
    progressive_photo[3] = '\xC2';  // SOF2
    const std::int64_t photo_pixels = 4032 * 3024;
    struct Case {
        const char* name;
        std::string bytes;
        // The box the picture has to fit into with its proportions kept; it is never enlarged to
        // fill it.
        PictureSize bound;
        // Pixels of the finished picture first, then the extra pixels held while it is being
        // decoded.
        PictureDecodeCost cost;
    };
    // JPEG can be decoded at eighths of its size, and the smallest step that still covers the
    // target is expected. For the photo in 1912 x 1072 the target is 1429 x 1072: 2/8 gives only
    // 1008 x 756, so 3/8 is used. The progressive photo adds 18289152 pixels to that, computed
    // from its full size, because its coefficients are kept for the whole picture whatever the
    // output scale.
    const Case cases[] = {
        // Whole, then shrunk: the whole picture is working memory.
        {"png shown smaller", testing::png_header_only(4096, 4096), {1912, 1072}, {1072 * 1072, 4096 * 4096}},
        {"png within its bound", testing::png_header_only(300, 200), {1912, 1072}, {300 * 200, 0}},
        {"bmp shown smaller", testing::bmp_file({.width = 400, .height = 200}), {100, 100}, {100 * 50, 400 * 200}},
        // A phone photo at 3/8 (1512 x 1134) covers 1429 x 1072, and 804 x 1072 should its EXIF turn it.
        {"jpeg photo", testing::jpeg_header_only(4032, 3024), {1912, 1072}, {1429 * 1072, 1512 * 1134}},
        {"progressive jpeg photo", progressive_photo, {1912, 1072}, {1429 * 1072, 1512 * 1134 + photo_pixels * 3 / 2}},
        // At 8/8 the decode is the picture: nothing on top.
        {"jpeg within its bound", testing::jpeg_header_only(640, 480), {1912, 1072}, {640 * 480, 0}},
        // A small QR place: 1/8 of the photo, 504 x 378, covers 190 x 143 either way up.
        {"jpeg in a small place", testing::jpeg_header_only(4032, 3024), {190, 190}, {190 * 143, 504 * 378}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto cost = picture_decode_cost(c.bytes, PictureLimits{}, c.bound);
        ASSERT_TRUE(cost.has_value()) << cost.error();
        EXPECT_EQ(cost->picture_pixels, c.cost.picture_pixels);
        EXPECT_EQ(cost->working_pixels, c.cost.working_pixels);
    }
    // A small bound does not rescue an oversized picture: the side limit is applied to the
    // declared 5000 pixels, not to the shrunk size.
    EXPECT_EQ(picture_decode_cost(testing::png_header_only(5000, 1), PictureLimits{}, {10, 10}).error(),
              "image of 5000 x 1 pixels exceeds the largest texture of 4096 pixels a side");
}

TEST(ColorImage, a_phone_photo_for_a_small_place_is_decoded_at_an_eighth_then_shrunk) {
    const std::string photo = testing::photo_jpeg(4032, 3024, 1);
    const auto image = decode_color_image(photo, PictureLimits{}, PictureSize{190, 190});
    ASSERT_TRUE(image.has_value()) << image.error();
    // 190 wide makes the height 3024 * 190 / 4032 = 142.5, which is rounded up to 143.
    EXPECT_EQ(image->width, 190);
    EXPECT_EQ(image->height, 143);
    // The colours of the photo's corners are where they were.
    const auto expect_pixel = [&](int x, int y, int photo_x, int photo_y) {
        // The size and third argument must stay the same as those given to photo_jpeg above, or
        // the expected colours describe another photo.
        const auto expected = testing::photo_colour(4032, 3024, 1, photo_x, photo_y);
        const std::size_t at = (static_cast<std::size_t>(y) * 190 + static_cast<std::size_t>(x)) * 4;
        for (std::size_t c = 0; c < 3; ++c) EXPECT_NEAR(image->rgba[at + c], expected[c], 10) << x << "," << y;
    };
    // Each corner of the result is compared with the same corner of the photo, so a shifted or
    // cropped result would show up where the corner colours differ.
    expect_pixel(0, 0, 0, 0);
    expect_pixel(189, 0, 4031, 0);
    expect_pixel(0, 142, 0, 3023);
    expect_pixel(189, 142, 4031, 3023);
}

TEST(ColorImage, every_png_colour_type_becomes_straight_rgba) {
    struct Case {
        const char* name;
        std::uint32_t format;
        Rgba pixels;      // two pixels in `format`
        Rgba colour_map;  // RGBA entries, for colour-mapped formats
        Rgba expected;    // the two pixels as RGBA
    };
    // Straight alpha means colours are not multiplied by it: grey 90 with alpha 0 stays 90. The
    // palette pixels are the indices 1 and 0, so the second map entry, transparent blue, comes out
    // first.
    const Case cases[] = {
        {"rgba", PNG_FORMAT_RGBA, {10, 20, 30, 40, 50, 60, 70, 255}, {}, {10, 20, 30, 40, 50, 60, 70, 255}},
        {"grey", PNG_FORMAT_GRAY, {0, 200}, {}, {0, 0, 0, 255, 200, 200, 200, 255}},
        {"grey and alpha", PNG_FORMAT_GA, {90, 0, 90, 128}, {}, {90, 90, 90, 0, 90, 90, 90, 128}},
        {"rgb", PNG_FORMAT_RGB, {1, 2, 3, 250, 251, 252}, {}, {1, 2, 3, 255, 250, 251, 252, 255}},
        {"palette with transparency",
         PNG_FORMAT_RGBA_COLORMAP,
         {1, 0},
         {255, 0, 0, 255, 0, 0, 255, 0},
         {0, 0, 255, 0, 255, 0, 0, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto image = decode_color_image(testing::libpng_picture(2, 1, c.format, c.pixels, c.colour_map), 4096);
        ASSERT_TRUE(image.has_value()) << image.error();
        EXPECT_EQ(image->rgba, c.expected);
    }
    // 16-bit samples are brought to 8 bits (linear 0 and 65535 stay black and white).
    const Rgba sixteen_bits = {0, 0, 0, 0, 0, 0, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
    // Two pixels of four 16-bit samples take 16 bytes. Both bytes of each sample are equal, so the
    // data reads the same in either byte order.
    const auto image =
        decode_color_image(testing::libpng_picture(2, 1, PNG_FORMAT_LINEAR_RGB_ALPHA, sixteen_bits), 4096);
    ASSERT_TRUE(image.has_value()) << image.error();
    EXPECT_EQ(image->rgba, (Rgba{0, 0, 0, 255, 255, 255, 255, 255}));
}

// What a viewer shows for a 16-bit sample that means sRGB: the nearest 8-bit level.
int nearest_level(std::uint16_t sample) { return (sample * 255 + 32767) / 65535; }

// sRGB's encoding of linear light (0..1) as an 8-bit level.
int srgb_level(double linear) {
    // Dark values follow a straight line and the rest a power curve. For 48 / 255, about 0.188,
    // the curve gives 0.471, which is level 120.
    const double encoded = linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
    return static_cast<int>(std::lround(encoded * 255));
}

TEST(ColorImage, a_16_bit_png_without_colour_space_chunks_is_read_as_srgb) {
    // A ramp through every 8-bit level, the samples off the exact multiples of 257 by varying amounts.
    std::vector<std::uint16_t> ramp;
    // The offset stays between 0 and 127, less than half of the 257 between levels, so the nearest
    // level is still the one the sample was made from. Level 1 becomes 257 - 37 = 220, which
    // rounds to 1. Level 0 has offset 0, so nothing wraps below zero.
    for (int level = 0; level < 256; ++level)
        ramp.push_back(static_cast<std::uint16_t>(level * 257 - (level * 37) % 128));
    const struct {
        const char* name;
        int channels;
    } layouts[] = {{"grey", 1}, {"grey and alpha", 2}, {"rgb", 3}, {"rgba", 4}};
    for (const auto& layout : layouts) {
        SCOPED_TRACE(layout.name);
        // One or two channels hold a single grey, three or four hold red, green and blue; an even
        // count means the last channel is alpha.
        const std::size_t colours = layout.channels >= 3 ? 3 : 1;
        const bool alpha = layout.channels % 2 == 0;
        std::vector<std::uint16_t> samples;
        for (const std::uint16_t grey : ramp) {
            // The same grey goes into each colour channel, so one expected value serves all four
            // layouts.
            samples.insert(samples.end(), colours, grey);
            if (alpha) samples.push_back(65535);
        }
        const auto image = decode_color_image(testing::png_16bit(samples, layout.channels), 4096);
        ASSERT_TRUE(image.has_value()) << image.error();
        // The whole ramp lies in one row, so pixel i below is ramp entry i.
        ASSERT_EQ(image->width, 256);
        for (std::size_t i = 0; i < ramp.size(); ++i) {
            SCOPED_TRACE(i);
            // One level of slack allows for different rounding. Reading the samples as linear
            // light would miss by far more, for instance 120 instead of 48.
            for (std::size_t c = 0; c < 3; ++c) EXPECT_NEAR(image->rgba[i * 4 + c], nearest_level(ramp[i]), 1);
            EXPECT_EQ(image->rgba[i * 4 + 3], 255);
        }
    }
}

TEST(ColorImage, a_16_bit_png_with_a_gama_chunk_is_read_as_it_says) {
    // 48 * 257 = 12336 is level 48 widened exactly to 16 bits, so rounding adds no error of its
    // own.
    const std::uint16_t grey_48 = 48 * 257;
    struct Case {
        const char* name;
        std::optional<std::uint32_t> gamma;  // 100000ths
        int expected;
    };
    // The middle case expects a gamma this close to sRGB to be treated as sRGB. Converting
    // strictly through a 2.2 power would give about 44, outside the tolerance of 1.
    const Case cases[] = {
        {"no chunk: sRGB", std::nullopt, 48},
        {"gamma 1/2.2: about sRGB", 45455, 48},
        {"gamma 1: linear light", 100000, srgb_level(48.0 / 255)},  // 120
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto image = decode_color_image(testing::png_16bit({grey_48}, 1, c.gamma), 4096);
        ASSERT_TRUE(image.has_value()) << image.error();
        // The source has a single grey channel, so red stands for all three colours.
        EXPECT_NEAR(image->rgba[0], c.expected, 1);
    }
}

TEST(ColorImage, a_cmyk_jpeg_is_read_as_adobe_stores_it) {
    // Stored 255 is no ink: no cyan, full magenta, no yellow and no black give magenta.
    const auto image = decode_color_image(testing::cmyk_jpeg_picture(8, 8, {255, 0, 255, 255}), 4096);
    ASSERT_TRUE(image.has_value()) << image.error();
    // Red follows stored cyan scaled by stored black, 255 * 255 / 255 = 255, and green follows
    // magenta, 0. Taking 255 as full ink would give black instead.
    EXPECT_NEAR(image->rgba[0], 255, 3);
    EXPECT_NEAR(image->rgba[1], 0, 3);
    EXPECT_NEAR(image->rgba[2], 255, 3);
    EXPECT_EQ(image->rgba[3], 255);
}

// Two rows of stored bytes, each padded to 4 bytes, bottom row first unless the height is negative.
TEST(ColorImage, every_bmp_storage_the_board_reads_decodes_by_its_rules) {
    // Palette entries are in file order, blue, green, red and a spare byte, while the _px values
    // below are RGBA.
    const std::array<std::uint8_t, 4> blue{255, 0, 0, 0};
    const std::array<std::uint8_t, 4> red{0, 0, 255, 0};
    const Rgba red_px{255, 0, 0, 255};
    const Rgba blue_px{0, 0, 255, 255};
    const Rgba black_px{0, 0, 0, 255};
    // Joins two pixels in output order, top first. The stored bytes in the cases are in the
    // opposite order unless the height is negative.
    const auto rows = [](const Rgba& top, const Rgba& bottom) {
        Rgba out = top;
        out.insert(out.end(), bottom.begin(), bottom.end());
        return out;
    };
    struct Case {
        const char* name;
        // A case that leaves out the width or the bits gets the defaults, 1 pixel wide and 24
        // bits.
        BmpFields fields;
        Rgba expected;  // 1 x 2 pixels, the top one first
    };
    // In the 1-bit case the first stored byte, 0x80, has its top bit set: index 1, red, in the
    // bottom row. Multi-byte pixels are little-endian, so 00 7C is 0x7C00, full red in 5-5-5, and
    // 40 00 00 FF is 0xFF000040, red 255 with alpha 64 under the version 5 masks. Without masks,
    // one non-zero fourth byte in a 32-bit picture makes that byte alpha for all pixels, which is
    // why the top pixel there keeps alpha 0.
    const Case cases[] = {
        {"1 bit, palette",
         {.height = 2, .bits = 1, .palette = {blue, red}, .pixels = std::string("\x80\0\0\0\0\0\0\0", 8)},
         rows(blue_px, red_px)},
        {"4 bits, palette",
         {.height = 2, .bits = 4, .palette = {blue, red}, .pixels = std::string("\x00\0\0\0\x10\0\0\0", 8)},
         rows(red_px, blue_px)},
        {"8 bits, an index past the palette is black",
         {.height = 2, .bits = 8, .palette = {blue, red}, .pixels = std::string("\x07\0\0\0\x01\0\0\0", 8)},
         rows(red_px, black_px)},
        {"16 bits, 5-5-5",
         {.height = 2, .bits = 16, .pixels = std::string("\x1F\0\0\0\x00\x7C\0\0", 8)},
         rows(red_px, blue_px)},
        {"16 bits, 5-6-5 fields",
         {.height = 2,
          .bits = 16,
          .compression = 3,
          .masks = {0xF800, 0x07E0, 0x001F},
          .pixels = std::string("\x00\xF8\0\0\x1F\x00\0\0", 8)},
         rows(blue_px, red_px)},
        {"24 bits, bottom row first",
         {.height = 2, .pixels = std::string("\xFF\0\0\0\0\0\xFF\0", 8)},
         rows(red_px, blue_px)},
        {"24 bits, top row first",
         {.height = -2, .pixels = std::string("\xFF\0\0\0\0\0\xFF\0", 8)},
         rows(blue_px, red_px)},
        {"32 bits whose fourth bytes are all 0: opaque",
         {.height = 2, .bits = 32, .pixels = std::string("\xFF\0\0\0\0\0\xFF\0", 8)},
         rows(red_px, blue_px)},
        {"32 bits with alpha in the fourth byte",
         {.height = 2, .bits = 32, .pixels = std::string("\xFF\0\0\x80\0\0\xFF\x00", 8)},
         rows(Rgba{255, 0, 0, 0}, Rgba{0, 0, 255, 128})},
        {"32 bits, fields with alpha in a version 5 header",
         {.height = 2,
          .bits = 32,
          .compression = 3,
          .header_bytes = 124,
          .masks = {0xFF000000, 0x00FF0000, 0x0000FF00, 0x000000FF},
          .pixels = std::string("\x40\0\0\xFF\xFF\0\0\xFF", 8)},
         rows(Rgba{255, 0, 0, 255}, Rgba{255, 0, 0, 64})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto image = decode_color_image(testing::bmp_file(c.fields), 4096);
        ASSERT_TRUE(image.has_value()) << image.error();
        EXPECT_EQ(image->width, 1);
        EXPECT_EQ(image->height, 2);
        EXPECT_EQ(image->rgba, c.expected);
    }

    // The 12-byte core header of OS/2 and old Windows: 16-bit sides, 3-byte palette entries.
    using namespace std::string_literals;
    // The s suffix keeps the embedded zero bytes, where a plain literal would end at the first
    // one. Pixels start at 32 because 14 bytes of file header, 12 of core header and two 3-byte
    // palette entries come before them.
    const std::string core =
        "BM\x30\0\0\0\0\0\0\0\x20\0\0\0"s      // file header, pixels at 32
        "\x0C\0\0\0\x01\0\x02\0\x01\0\x01\0"s  // 1 x 2, 1 bit a pixel
        "\xFF\0\0\0\0\xFF"s                    // blue, red
        "\x80\0\0\0\0\0\0\0"s;                 // bottom row red, top row blue
    const auto image = decode_color_image(core, 4096);
    ASSERT_TRUE(image.has_value()) << image.error();
    EXPECT_EQ(image->rgba, rows(blue_px, red_px));
}

TEST(ColorImage, other_formats_and_damaged_data_are_refused) {
    const std::string png = testing::png_picture(64, 64);
    const std::string jpeg = testing::jpeg_picture(64, 64);
    // The signature cases carry a format's opening bytes but no size, so recognising the format
    // must not lead to reading past the end.
    const std::pair<const char*, std::string> cases[] = {
        {"gif", testing::gif_picture()},
        {"empty", ""},
        {"text", "hello"},
        {"truncated png", png.substr(0, png.size() / 2)},
        {"png signature alone", png.substr(0, 8)},
        {"png header alone", testing::png_header_only(4, 4)},
        {"jpeg start alone", jpeg.substr(0, 3)},
        {"bmp signature alone", "BM"},
        {"run-length bmp",
         testing::bmp_file({.bits = 8, .compression = 1, .palette = {{0, 0, 0, 0}}, .pixels = "\0\0\0\0"})},
        {"bmp of 7 bits a pixel", testing::bmp_file({.bits = 7, .pixels = "\0\0\0\0"})},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        const auto image = decode_color_image(bytes, 4096);
        ASSERT_FALSE(image.has_value());
        // Wording differs between formats and failures, so here it is enough that there is a
        // message.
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
    // 65 is one past the limit and 64 is exactly on it, which fixes the limit as inclusive.
    EXPECT_FALSE(decode_color_image(testing::png_picture(65, 2), 64).has_value());
    EXPECT_TRUE(decode_color_image(testing::png_picture(64, 64), 64).has_value());
}

TEST(ColorImage, the_size_check_names_the_size_and_the_limit_it_breaks) {
    // 100 pixels a side and 2500 in area. 100 x 25 sits on both limits and passes, while 51 x 50
    // is 2550 pixels and breaks only the area.
    const PictureLimits limits{100, 2500};
    const std::pair<PictureSize, std::string> cases[] = {
        {{50, 50}, ""},
        {{100, 25}, ""},
        {{0, 5}, "image header gives an invalid size of 0 x 5 pixels"},
        {{5, -1}, "image header gives an invalid size of 5 x -1 pixels"},
        {{101, 1}, "image of 101 x 1 pixels exceeds the largest texture of 100 pixels a side"},
        {{51, 50}, "image of 51 x 50 pixels exceeds the limit of 2500 pixels (50 x 50)"},
    };
    for (const auto& [size, message] : cases) {
        SCOPED_TRACE(message);
        const auto checked = check_picture_size(size, limits);
        // Success is turned into an empty string, so accepted and refused sizes share one
        // comparison.
        EXPECT_EQ(checked.has_value() ? std::string() : checked.error(), message);
    }
    // With a side limit of 200 the same 101 x 1 passes the side check and is refused for its area,
    // 101 against 100.
    EXPECT_EQ(check_picture_size({101, 1}, {200, 100}).error(),
              "image of 101 x 1 pixels exceeds the limit of 100 pixels (10 x 10)");
    // The message adds a square equivalent only when the limit is a perfect square, as 100 is 10 x
    // 10; 2 is not, so the parentheses are left out.
    EXPECT_EQ(check_picture_size({3, 1}, {200, 2}).error(), "image of 3 x 1 pixels exceeds the limit of 2 pixels");
}

}  // namespace
}  // namespace merovan
