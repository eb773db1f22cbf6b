#include "images/picture_header.hpp"

#include "images/bmp_header.hpp"

namespace merovan {
namespace {

using namespace std::string_view_literals;

std::uint32_t byte_at(std::string_view bytes, std::size_t i) { return static_cast<unsigned char>(bytes[i]); }

std::uint32_t big_endian_16(std::string_view bytes, std::size_t at) {
    return byte_at(bytes, at) << 8 | byte_at(bytes, at + 1);
}

std::uint32_t big_endian_32(std::string_view bytes, std::size_t at) {
    return big_endian_16(bytes, at) << 16 | big_endian_16(bytes, at + 2);
}

std::expected<PictureSize, std::string> png_size(std::string_view bytes) {
    // Signature, then the IHDR chunk: length 13, "IHDR", width, height.
    if (bytes.size() < 24 || big_endian_32(bytes, 8) != 13 || bytes.substr(12, 4) != "IHDR"sv)
        return std::unexpected(std::string("PNG header is cut short or does not start with IHDR"));
    return PictureSize{big_endian_32(bytes, 16), big_endian_32(bytes, 20)};
}

// Frame headers: SOF0..SOF15 less DHT (C4), JPG (C8) and DAC (CC), which share the range.
bool is_frame_header(std::uint32_t marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// The first frame header of a JPEG: its marker and where its segment's length field starts.
struct JpegFrame {
    std::uint32_t marker = 0;
    std::size_t at = 0;
};

std::expected<JpegFrame, std::string> find_jpeg_frame(std::string_view bytes) {
    const auto cut_short = [] { return std::unexpected(std::string("JPEG header is cut short")); };
    std::size_t at = 2;  // after SOI
    while (true) {
        // A marker is one or more 0xFF bytes and a code; stray bytes before it are skipped, as the
        // decoder skips them.
        while (at < bytes.size() && byte_at(bytes, at) != 0xFF) ++at;
        while (at < bytes.size() && byte_at(bytes, at) == 0xFF) ++at;
        if (at >= bytes.size()) return cut_short();
        const std::uint32_t marker = byte_at(bytes, at++);
        if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no segment
        if (marker == 0xD8 || marker == 0xD9 || marker == 0xDA)
            return std::unexpected(std::string("JPEG has no frame header before its image data"));
        if (at + 2 > bytes.size()) return cut_short();
        const std::uint32_t length = big_endian_16(bytes, at);
        if (length < 2) return std::unexpected(std::string("JPEG segment length is invalid"));
        if (is_frame_header(marker)) {
            // Length, sample precision, height, width.
            if (length < 8 || at + 7 > bytes.size()) return cut_short();
            return JpegFrame{marker, at};
        }
        at += length;
    }
}

std::expected<PictureSize, std::string> jpeg_size(std::string_view bytes) {
    const auto frame = find_jpeg_frame(bytes);
    if (!frame) return std::unexpected(frame.error());
    return PictureSize{big_endian_16(bytes, frame->at + 5), big_endian_16(bytes, frame->at + 3)};
}

std::expected<PictureSize, std::string> bmp_size(std::string_view bytes) {
    auto header = detail::read_bmp_header(bytes);
    if (!header) return std::unexpected(std::move(header.error()));
    return PictureSize{header->width, header->height};
}

}  // namespace

std::string picture_size_text(PictureSize size) {
    return std::to_string(size.width) + " x " + std::to_string(size.height);
}

std::expected<PictureSize, std::string> read_picture_size(std::string_view bytes) {
    const auto format = picture_format(bytes);
    if (!format) return std::unexpected(unsupported_picture_message());
    switch (*format) {
        case PictureFormat::png: return png_size(bytes);
        case PictureFormat::jpeg: return jpeg_size(bytes);
        case PictureFormat::bmp: return bmp_size(bytes);
    }
    return std::unexpected(unsupported_picture_message());
}

bool is_progressive_jpeg(std::string_view bytes) {
    if (picture_format(bytes) != PictureFormat::jpeg) return false;
    const auto frame = find_jpeg_frame(bytes);
    // SOF2, SOF6, SOF10 and SOF14: progressive with Huffman or arithmetic coding, alone or
    // differential.
    return frame && (frame->marker & 0x03) == 0x02;
}

}  // namespace merovan
