/*
 * Builds encoded pictures in memory and returns each as a string of file bytes. Some go through
 * stb, libjpeg or libpng; others are put together byte by byte with the append helpers, where a
 * test needs a header alone, a chosen field or a rare form. The libjpeg pictures all end in
 * libjpeg_rows(), which asks a callback for one row at a time. The strings hold zero bytes, so
 * literals that contain them are given with an explicit length.
 */
#include "support/test_pictures.hpp"

#include <png.h>
#include <stb_image_write.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <stdexcept>
// clang-format off
#include <cstdio>  // before jpeglib.h, which uses FILE without declaring it
#include <jpeglib.h>
// clang-format on

namespace merovan::testing {
namespace {

// The write callback for stb: `context` is the output string. It appends because stb may deliver
// one file in several pieces.
void append(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

// Red is the column and green the row, so a decoded pixel tells where it came from. Both wrap at
// 256: column 300 has red 44.
std::vector<std::uint8_t> pixels(int width, int height) {
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            rgba.insert(rgba.end(), {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 100, 255});
    return rgba;
}

// Highest byte first, as PNG stores its numbers: 300 becomes 00 00 01 2C.
void append_be32(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

void append_le16(std::string& out, std::uint32_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

// The low half goes first, each half low byte first: 0x11223344 becomes 44 33 22 11.
void append_le32(std::string& out, std::uint32_t v) {
    append_le16(out, v & 0xFFFF);
    append_le16(out, v >> 16);
}

// The length counts the data alone, while the CRC covers type and data together. An empty IEND
// chunk thus has length 0 and a CRC over its four letters.
void append_png_chunk(std::string& out, const char* type, const std::string& data) {
    append_be32(out, static_cast<std::uint32_t>(data.size()));
    const std::string typed = std::string(type, 4) + data;
    out += typed;
    append_be32(out, static_cast<std::uint32_t>(
                         crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()))));
}

// A JPEG written by libjpeg at `quality`, its rows of width x components bytes filled one at a
// time by `fill_row(y, row)` (a large picture never needs all its samples at once).
std::string libjpeg_rows(int width, int height, int components, J_COLOR_SPACE space, bool progressive, int quality,
                         const std::function<void(int, std::uint8_t*)>& fill_row) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // The standard handler prints a message and exits the process on a fatal error, which is why
    // no call below checks for failure.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // libjpeg allocates the buffer and replaces it as the file grows; `buffer` and `size` are
    // final only after jpeg_finish_compress().
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = components;
    info.in_color_space = space;
    // The defaults are chosen from in_color_space, so that must be set already; quality and
    // progression adjust the defaults and so come after.
    jpeg_set_defaults(&info);  // for RGB: YCbCr, 4:2:0
    jpeg_set_quality(&info, quality, TRUE);
    if (progressive) jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * static_cast<std::size_t>(components));
    // jpeg_write_scanlines() advances next_scanline, which both numbers the row to fill and ends
    // the loop.
    while (info.next_scanline < info.image_height) {
        fill_row(static_cast<int>(info.next_scanline), row.data());
        JSAMPROW samples = row.data();
        jpeg_write_scanlines(&info, &samples, 1);
    }
    jpeg_finish_compress(&info);
    std::string out(reinterpret_cast<const char*>(buffer), size);
    jpeg_destroy_compress(&info);
    // jpeg_destroy_compress() does not free the memory destination's buffer; that is left to the
    // caller, after the copy into `out`.
    std::free(buffer);
    return out;
}

// A JPEG of `samples` (rows of width x components bytes) written by libjpeg at quality 95.
std::string libjpeg_picture(int width, int height, int components, J_COLOR_SPACE space, bool progressive,
                            std::vector<std::uint8_t> samples) {
    const auto row_bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(components);
    // `samples` must hold `height` full rows. With 4 RGBA pixels a row, row 2 starts at byte 32.
    return libjpeg_rows(width, height, components, space, progressive, 95, [&](int y, std::uint8_t* row) {
        std::copy_n(samples.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * row_bytes), row_bytes,
                    row);
    });
}

}  // namespace

// Red runs from 0 at the left edge to 255 at the right, green likewise downwards, and blue depends
// on the seed alone. With width 5, column 2 has red 2 * 255 / 4 = 127; seed 7 gives blue 259 % 256
// = 3. The max() avoids a division by zero when a side is one pixel.
std::array<std::uint8_t, 3> photo_colour(int width, int height, int seed, int x, int y) {
    return {static_cast<std::uint8_t>(x * 255 / std::max(width - 1, 1)),
            static_cast<std::uint8_t>(y * 255 / std::max(height - 1, 1)), static_cast<std::uint8_t>(seed * 37 % 256)};
}

// Takes its pixels from photo_colour(), so a test can work out the colour to expect at a point,
// give or take the JPEG loss.
std::string photo_jpeg(int width, int height, int seed) {
    return libjpeg_rows(width, height, 3, JCS_RGB, false, 90, [&](int y, std::uint8_t* row) {
        for (int x = 0; x < width; ++x) {
            const auto colour = photo_colour(width, height, seed, x, y);
            std::copy(colour.begin(), colour.end(), row + static_cast<std::ptrdiff_t>(x) * 3);
        }
    });
}

std::string png_picture(int width, int height) {
    std::string out;
    const auto rgba = pixels(width, height);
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

// JCS_EXT_RGBA is a libjpeg-turbo extension that reads four-byte pixels and ignores the fourth
// byte, so the RGBA rows need no repacking.
std::string progressive_jpeg_picture(int width, int height) {
    return libjpeg_picture(width, height, 4, JCS_EXT_RGBA, true, pixels(width, height));
}

// Fills the picture with one ink value. For JCS_CMYK input libjpeg's defaults keep the four
// components unconverted and add an Adobe marker.
std::string cmyk_jpeg_picture(int width, int height, std::array<std::uint8_t, 4> cmyk) {
    std::vector<std::uint8_t> samples;
    for (int i = 0; i < width * height; ++i) samples.insert(samples.end(), cmyk.begin(), cmyk.end());
    return libjpeg_picture(width, height, 4, JCS_CMYK, false, samples);
}

std::string jpeg_of(int width, int height, const std::vector<std::uint8_t>& rgba) {
    return libjpeg_picture(width, height, 4, JCS_EXT_RGBA, false, rgba);
}

// Inserts an Exif segment straight after the two-byte start marker, so `jpeg` must begin with that
// marker. The rest of the file follows unchanged.
std::string with_exif_orientation(const std::string& jpeg, std::uint16_t orientation, bool big_endian) {
    const auto u16 = [&](std::string& out, std::uint32_t v) {
        if (big_endian) {
            out.push_back(static_cast<char>(v >> 8));
            out.push_back(static_cast<char>(v & 0xFF));
        } else {
            append_le16(out, v);
        }
    };
    const auto u32 = [&](std::string& out, std::uint32_t v) {
        if (big_endian) {
            append_be32(out, v);
        } else {
            append_le32(out, v);
        }
    };
    // The two letters announce the byte order to the reader, so each number after them goes
    // through u16 or u32 to match.
    std::string tiff = big_endian ? "MM" : "II";
    u16(tiff, 42);
    u32(tiff, 8);  // the first directory right after the header
    u16(tiff, 1);  // one entry
    u16(tiff, 0x0112);
    u16(tiff, 3);  // SHORT
    u32(tiff, 1);  // one value, in the first two bytes of the value field
    // A SHORT sits at the front of the four-byte value field in either byte order: orientation 6
    // is 00 06 00 00 after "MM" and 06 00 00 00 after "II". Hence the zero padding follows it.
    u16(tiff, orientation);
    u16(tiff, 0);
    u32(tiff, 0);  // no next directory
    const std::string data = std::string("Exif\0\0", 6) + tiff;
    std::string segment("\xFF\xE1", 2);
    // JPEG lengths are big-endian whatever order the TIFF part uses, and count their own two
    // bytes. Here 6 bytes of "Exif" prefix and 26 of TIFF make 32, so the length is 34, written 00
    // 22.
    segment.push_back(static_cast<char>((data.size() + 2) >> 8));
    segment.push_back(static_cast<char>((data.size() + 2) & 0xFF));
    return jpeg.substr(0, 2) + segment + data + jpeg.substr(2);
}

// Makes a picture one row high whose width follows from the samples: 12 samples in 3 channels are
// 4 pixels. `channels` must be 1 to 4, as it is both the divisor and the index into the colour
// types.
std::string png_16bit(const std::vector<std::uint16_t>& samples, int channels, std::optional<std::uint32_t> gamma) {
    static constexpr char colour_types[] = {0, 0, 4, 2, 6};  // by channel count
    const auto width = static_cast<std::uint32_t>(samples.size() / static_cast<std::size_t>(channels));
    std::string out("\x89PNG\r\n\x1A\n", 8);
    std::string header;
    append_be32(header, width);
    append_be32(header, 1);
    header += {'\x10', colour_types[channels], '\0', '\0', '\0'};  // 16 bits, deflate, no filter, no interlace
    append_png_chunk(out, "IHDR", header);
    // PNG wants gAMA ahead of the picture data. The number is stored as given, in units of
    // 1/100000, so 45455 stands for about 1/2.2.
    if (gamma) {
        std::string value;
        append_be32(value, *gamma);
        append_png_chunk(out, "gAMA", value);
    }
    std::string row(1, '\0');  // filter: none
    for (const std::uint16_t sample : samples) {
        row.push_back(static_cast<char>(sample >> 8));
        row.push_back(static_cast<char>(sample & 0xFF));
    }
    // `size` goes in as the room available and comes back as the bytes used, so the string is cut
    // to it before becoming a chunk.
    uLongf size = compressBound(static_cast<uLong>(row.size()));
    std::string compressed(size, '\0');
    compress(reinterpret_cast<Bytef*>(compressed.data()), &size, reinterpret_cast<const Bytef*>(row.data()),
             static_cast<uLong>(row.size()));
    compressed.resize(size);
    append_png_chunk(out, "IDAT", compressed);
    append_png_chunk(out, "IEND", "");
    return out;
}

// In 1-bit grey a zero bit is black, so one zeroed row serves for the whole height and even huge
// dimensions give a small file. A row is a filter byte plus the pixels rounded up to whole bytes:
// width 10 needs 1 + 17 / 8 = 3 bytes.
std::string black_png(std::uint32_t width, std::uint32_t height) {
    std::string out("\x89PNG\r\n\x1A\n", 8);
    std::string header;
    append_be32(header, width);
    append_be32(header, height);
    header += std::string("\x01\x00\x00\x00\x00", 5);  // 1 bit, grey, deflate, no filter, no interlace
    append_png_chunk(out, "IHDR", header);

    // Every row: filter byte 0 and width / 8 zero bytes, deflated one row at a time.
    std::vector<Bytef> row(1 + (width + 7) / 8, 0);
    z_stream stream{};
    deflateInit(&stream, 9);
    std::string compressed;
    std::vector<Bytef> chunk(1 << 16);
    // One turn more than there are rows: the last supplies no input and only finishes the stream.
    for (std::uint32_t y = 0; y <= height; ++y) {
        const bool last = y == height;
        stream.next_in = row.data();
        stream.avail_in = last ? 0 : static_cast<uInt>(row.size());
        // A completely filled chunk may mean that more output is waiting, so deflate() runs again
        // until it leaves room to spare.
        do {
            stream.next_out = chunk.data();
            stream.avail_out = static_cast<uInt>(chunk.size());
            deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
            compressed.append(reinterpret_cast<const char*>(chunk.data()), chunk.size() - stream.avail_out);
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    append_png_chunk(out, "IDAT", compressed);
    append_png_chunk(out, "IEND", "");
    return out;
}

// Writes through libpng's simplified API in the given png_image format. An empty `colour_map`
// passes no map; otherwise it counts four bytes an entry, so 8 bytes are 2 entries.
std::string libpng_picture(int width, int height, std::uint32_t format, const std::vector<std::uint8_t>& pixels,
                           const std::vector<std::uint8_t>& colour_map) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = format;
    image.colormap_entries = static_cast<png_uint_32>(colour_map.size() / 4);
    png_alloc_size_t size = 0;
    const void* map = colour_map.empty() ? nullptr : colour_map.data();
    // With a null buffer this call only computes the size; the second call writes into a string of
    // that length. The row stride of 0 means tightly packed rows.
    if (png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, map) == 0)
        throw std::runtime_error(image.message);
    std::string out(size, '\0');
    if (png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), 0, map) == 0)
        throw std::runtime_error(image.message);
    out.resize(size);
    return out;
}

std::string gif_picture() {
    using namespace std::string_literals;
    // The `s` suffix keeps the literal's full length; made from a plain char pointer, the string
    // would end at the first zero byte.
    return "GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xFF\xFF\xFF\x21\xF9\x04\x01\x00\x00\x00\x00"
           "\x2C\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00\x3B"s;
}

std::string signature_file(const PictureSignature& signature, std::size_t tail) {
    std::string bytes(signature.lead);
    if (!signature.tag.empty()) {
        // Zeros fill the gap up to the tag: a 4-byte lead with a tag offset of 8 gets four of
        // them. The max() keeps a longer lead whole, and the tag then follows directly after it.
        bytes.resize(std::max(bytes.size(), signature.tag_offset), '\0');
        bytes += signature.tag;
    }
    return bytes + std::string(tail, '\0');
}

// Ends after the IHDR chunk, so a decoder can learn the size but finds no pixels. The 13 is the
// chunk's data length: two 4-byte sides and five single bytes.
std::string png_header_only(unsigned width, unsigned height) {
    std::string out("\x89PNG\r\n\x1A\n", 8);
    append_be32(out, 13);
    out += "IHDR";
    append_be32(out, width);
    append_be32(out, height);
    out += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, no filter, no interlace
    append_be32(out, 0);                            // CRC (not checked by the decoder)
    return out;
}

// Stops after the frame header, with no tables or scan data. Height comes before width, both as
// two big-endian bytes: 300 is 01 2C. Only the low 16 bits of each side are kept.
std::string jpeg_header_only(unsigned width, unsigned height) {
    std::string out("\xFF\xD8\xFF\xC0\x00\x11\x08", 7);  // SOI, SOF0 of 17 bytes, 8-bit samples
    out.push_back(static_cast<char>(height >> 8));
    out.push_back(static_cast<char>(height & 0xFF));
    out.push_back(static_cast<char>(width >> 8));
    out.push_back(static_cast<char>(width & 0xFF));
    out += std::string("\x03\x01\x11\x00\x02\x11\x01\x03\x11\x01", 10);  // three components
    return out;
}

// Builds everything after the 14-byte file header first, since the file size and the pixel offset
// written at the front depend on its length.
std::string bmp_file(const BmpFields& fields) {
    std::string info;
    append_le32(info, fields.header_bytes);
    append_le32(info, static_cast<std::uint32_t>(fields.width));
    // The cast keeps a negative height's bit pattern: -2 is written FE FF FF FF, which BMP reads
    // as two rows stored top first.
    append_le32(info, static_cast<std::uint32_t>(fields.height));
    append_le16(info, 1);  // planes
    append_le16(info, fields.bits);
    append_le32(info, fields.compression);
    append_le32(info, static_cast<std::uint32_t>(fields.pixels.size()));
    append_le32(info, 2835);  // 72 dots an inch
    append_le32(info, 2835);
    append_le32(info, static_cast<std::uint32_t>(fields.palette.size()));
    append_le32(info, 0);
    std::string masks;
    for (const std::uint32_t mask : fields.masks) append_le32(masks, mask);
    info += masks;  // after a 40-byte header, inside a longer one
    // Three masks bring the first 40 bytes to 52, and a 108-byte header is then padded with zeros
    // to its full length. With a 40-byte header nothing is padded and the masks count as extra
    // bytes before the pixels.
    if (fields.header_bytes > 40) info.resize(fields.header_bytes, '\0');
    for (const auto& entry : fields.palette) info.append(reinterpret_cast<const char*>(entry.data()), entry.size());
    std::string out = "BM";
    append_le32(out, static_cast<std::uint32_t>(14 + info.size() + fields.pixels.size()));
    append_le32(out, 0);
    // Where the pixels start: 14 + 40 = 54 with a 40-byte header and neither masks nor palette.
    append_le32(out, static_cast<std::uint32_t>(14 + info.size()));
    return out + info + fields.pixels;
}

std::string base64(const std::string& bytes) {
    static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::size_t i = 0;
    // Each three bytes form a 24-bit group, read out as four 6-bit indexes: "Man" becomes "TWFu".
    // Adding to `i` rather than subtracting from size() avoids unsigned wrap-around on inputs
    // under two bytes, and an empty input gives an empty text.
    for (; i + 2 < bytes.size(); i += 3) {
        const std::uint32_t group = (static_cast<std::uint8_t>(bytes[i]) << 16) |
                                    (static_cast<std::uint8_t>(bytes[i + 1]) << 8) |
                                    static_cast<std::uint8_t>(bytes[i + 2]);
        for (int shift = 18; shift >= 0; shift -= 6) out.push_back(alphabet[(group >> shift) & 63]);
    }
    // One byte left over gives two symbols and two pads ("M" is "TQ=="); two bytes give three and
    // one ("Ma" is "TWE="). The missing low bits count as zero.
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
