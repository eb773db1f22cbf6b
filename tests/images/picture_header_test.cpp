/*
 * Exercises the functions that look only at the start of a picture file: which format it is, what
 * size it declares, and whether a JPEG is progressive. Each test is a table of byte strings, some
 * encoded as whole pictures and some built or cut by hand so that one header field is wrong or
 * absent. Failures must carry an exact message, so changing a wording in the reader means changing
 * it here.
 */
#include "images/picture_header.hpp"

#include "support/test_pictures.hpp"

#include <gtest/gtest.h>

namespace merovan {
namespace {

using namespace std::string_literals;

// A signature one byte short is no match, and neither is one in the wrong case ("bm").
TEST(PictureHeader, the_format_comes_from_the_signature_alone) {
    const std::pair<std::string, std::optional<PictureFormat>> cases[] = {
        {"\x89PNG\r\n\x1A\n"s, PictureFormat::png},
        {"\x89PNG\r\n\x1A"s, std::nullopt},
        {"\xFF\xD8\xFF"s, PictureFormat::jpeg},
        {"\xFF\xD8"s, std::nullopt},
        {"BM"s, PictureFormat::bmp},
        {"bm"s, std::nullopt},
        {testing::gif_picture(), std::nullopt},
        {""s, std::nullopt},
    };
    for (const auto& [bytes, format] : cases) {
        SCOPED_TRACE(testing::base64(bytes));
        EXPECT_EQ(picture_format(bytes), format);
    }
}

TEST(PictureHeader, the_declared_size_is_read_without_the_pixels) {
    const std::string jpeg = testing::jpeg_picture(5, 3);
    // FF C0 is the marker of a baseline JPEG's frame header, the segment that holds the size; the
    // file is split there to put stray bytes in front of it.
    const std::size_t frame = jpeg.find("\xFF\xC0");
    // Stray bytes and fill bytes before a marker are stepped over, as the decoder steps over them.
    const std::string jpeg_with_stray_bytes = jpeg.substr(0, frame) + "\x12\x34\xFF\xFF"s + jpeg.substr(frame);
    // The reader reports what the header declares without judging it: zero sides come through, and
    // 0xFFFFFFFF must stay 4294967295 and not wrap to -1. In a BMP a negative height only means
    // that rows run from the top, so -5 reads as 5, while a negative width is kept as -3.
    const std::pair<std::string, PictureSize> cases[] = {
        {testing::png_picture(7, 2), {7, 2}},
        {testing::png_header_only(0xFFFFFFFFU, 0), {0xFFFFFFFFLL, 0}},
        {jpeg, {5, 3}},
        {jpeg_with_stray_bytes, {5, 3}},
        {testing::progressive_jpeg_picture(9, 4), {9, 4}},
        {testing::jpeg_header_only(65535, 0), {65535, 0}},
        {testing::bmp_picture(6, 4), {6, 4}},
        {testing::bmp_file({.width = 3, .height = -5}), {3, 5}},
        {testing::bmp_file({.width = -3, .height = 5}), {-3, 5}},
    };
    for (const auto& [bytes, size] : cases) {
        SCOPED_TRACE(testing::base64(bytes.substr(0, 32)));
        const auto read = read_picture_size(bytes);
        ASSERT_TRUE(read.has_value()) << read.error();
        EXPECT_EQ(*read, size);
    }
}

TEST(PictureHeader, a_progressive_jpeg_is_told_from_its_frame_header) {
    std::string progressive_header = testing::jpeg_header_only(4032, 3024);
    // Bytes 0 and 1 are the start-of-image marker and bytes 2 and 3 the frame marker, so changing
    // byte 3 alone turns a baseline header into a progressive one.
    progressive_header[3] = '\xC2';  // SOF2
    const std::pair<std::string, bool> cases[] = {
        {testing::jpeg_picture(5, 3), false},
        {testing::progressive_jpeg_picture(9, 4), true},
        {testing::jpeg_header_only(4032, 3024), false},
        {progressive_header, true},
        {testing::png_picture(5, 3), false},
        {"\xFF\xD8\xFF\xDA\x00\x02"s, false},  // no frame header
    };
    for (const auto& [bytes, progressive] : cases) {
        SCOPED_TRACE(testing::base64(bytes.substr(0, 32)));
        EXPECT_EQ(is_progressive_jpeg(bytes), progressive);
    }
}

TEST(PictureHeader, a_header_that_cannot_give_a_size_says_why) {
    const std::string jpeg = testing::jpeg_picture(5, 3);
    const std::string png = testing::png_picture(5, 3);
    // The cuts are chosen by offset. 20 bytes of PNG are the signature (8), chunk length (4), type
    // (4) and width (4), so the height is lost; bytes 12 to 15 are the chunk type. The JPEG cut
    // keeps the frame marker and its length but no size. A JPEG segment length counts its own two
    // bytes, so 1 is impossible.
    const std::pair<std::string, std::string> cases[] = {
        {"GIF89a"s, "unsupported image format (PNG, JPEG or BMP expected)"},
        {png.substr(0, 20), "PNG header is cut short or does not start with IHDR"},
        {png.substr(0, 12) + "IDAT" + png.substr(16), "PNG header is cut short or does not start with IHDR"},
        {jpeg.substr(0, jpeg.find("\xFF\xC0") + 4), "JPEG header is cut short"},
        {"\xFF\xD8\xFF\xDA\x00\x02"s, "JPEG has no frame header before its image data"},
        {"\xFF\xD8\xFF\xE0\x00\x01"s, "JPEG segment length is invalid"},
        {"BM\0\0\0\0"s, "BMP header is cut short"},
        {testing::bmp_file({.header_bytes = 64}), "BMP header of 64 bytes is not supported"},
    };
    for (const auto& [bytes, message] : cases) {
        SCOPED_TRACE(message);
        const auto read = read_picture_size(bytes);
        ASSERT_FALSE(read.has_value());
        EXPECT_EQ(read.error(), message);
    }
}

}  // namespace
}  // namespace merovan
