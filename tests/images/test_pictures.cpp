/*
 * Makes the picture bytes that the tests feed to the readers, all in memory. The PNG, JPEG and BMP
 * makers share one pixel pattern and hand it to stb_image_write, whose output is collected in a
 * string through a callback. The GIF and the bare PNG header are spelled out byte by byte, and the
 * Base64 helper turns bytes into printable text.
 */
#include "test_pictures.hpp"

#include <stb_image_write.h>

#include <cstdint>
#include <vector>

namespace merovan::testing {
namespace {

// The callback stb_image_write calls with encoded bytes. It may be called several times for one
// picture, so it must append and not assign; `context` has to be the std::string passed beside it.
void append(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

// Coordinates are stored in one byte each, so from 256 on they repeat: the pixel at x = 256 has
// red 0 again.
std::vector<std::uint8_t> pixels(int width, int height) {
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            rgba.insert(rgba.end(), {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 100, 255});
    return rgba;
}

// Most significant byte first, as PNG stores its numbers: 13 becomes 00 00 00 0D.
void append_be32(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

}  // namespace

std::string png_picture(int width, int height) {
    std::string out;
    const auto rgba = pixels(width, height);
    // The last argument is the length of a row in bytes, with no padding between rows: 12 for a
    // width of 3.
    stbi_write_png_to_func(append, &out, width, height, 4, rgba.data(), width * 4);
    return out;
}

std::string jpeg_picture(int width, int height) {
    std::string out;
    const auto rgba = pixels(width, height);
    stbi_write_jpg_to_func(append, &out, width, height, 4, rgba.data(), 95);
    return out;
}

std::string bmp_picture(int width, int height) {
    std::string out;
    const auto rgba = pixels(width, height);
    stbi_write_bmp_to_func(append, &out, width, height, 4, rgba.data());
    return out;
}

std::string gif_picture() {
    using namespace std::string_literals;
    // The s suffix keeps the length of the literal; without it the string would end at the first
    // zero byte.
    return "GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xFF\xFF\xFF\x21\xF9\x04\x01\x00\x00\x00\x00"
           "\x2C\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00\x3B"s;
}

std::string png_header_only(unsigned width, unsigned height) {
    std::string out("\x89PNG\r\n\x1A\n", 8);
    // The length of the chunk's data: width (4), height (4) and the five bytes that follow them.
    append_be32(out, 13);
    out += "IHDR";
    append_be32(out, width);
    append_be32(out, height);
    // The explicit 5 is needed because the data holds zero bytes, and a plain literal would stop
    // after two.
    out += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, no filter, no interlace
    append_be32(out, 0);                            // CRC (not checked by the decoder)
    return out;
}

std::string base64(const std::string& bytes) {
    static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::size_t i = 0;
    // Written as i + 2 < size because size - 2 would wrap round for an empty string.
    for (; i + 2 < bytes.size(); i += 3) {
        // Each char goes through uint8_t first; where char is signed, 0xFF would otherwise widen
        // to a negative number and overwrite the other bytes of the group.
        const std::uint32_t group = (static_cast<std::uint8_t>(bytes[i]) << 16) |
                                    (static_cast<std::uint8_t>(bytes[i + 1]) << 8) |
                                    static_cast<std::uint8_t>(bytes[i + 2]);
        for (int shift = 18; shift >= 0; shift -= 6) out.push_back(alphabet[(group >> shift) & 63]);
    }
    // One or two bytes left over are padded with zero bits and filled up with '='. "BM" gives the
    // group 0x424D00, whose first three sixes are 16, 36 and 52: "Qk0=". A multiple of three takes
    // neither branch.
    if (i + 1 == bytes.size()) {
        const std::uint32_t group = static_cast<std::uint8_t>(bytes[i]) << 16;
        out += {alphabet[(group >> 18) & 63], alphabet[(group >> 12) & 63], '=', '='};
    } else if (i + 2 == bytes.size()) {
        const std::uint32_t group =
            (static_cast<std::uint8_t>(bytes[i]) << 16) | (static_cast<std::uint8_t>(bytes[i + 1]) << 8);
        out += {alphabet[(group >> 18) & 63], alphabet[(group >> 12) & 63], alphabet[(group >> 6) & 63], '='};
    }
    return out;
}

}  // namespace merovan::testing
