#include "donations/qr_import.hpp"

#include "common/file_io.hpp"
#include "common/resource_path.hpp"
#include "images/base64.hpp"
#include "images/color_image.hpp"
#include "images/picture_header.hpp"

#include <array>
#include <cerrno>
#include <utility>

namespace merovan {
namespace {

using namespace std::string_view_literals;

// Leading bytes of the image formats that are not taken, so the owner learns the file is a picture
// of the wrong kind rather than no picture at all: the usual formats of cameras, phones, browsers
// and editors. BMP, which the board's decoder reads, is recognised by that decoder's own test.
constexpr std::array other_image_signatures{
    "GIF87a"sv,
    "GIF89a"sv,  // GIF
    "II*\0"sv,
    "MM\0*"sv,  // TIFF
    "\0\0\1\0"sv,
    "\0\0\2\0"sv,  // ICO, CUR
    "8BPS"sv,      // Photoshop
    "#?RADIANCE"sv,
    "#?RGBE"sv,            // Radiance HDR
    "\x53\x80\xF6\x34"sv,  // Softimage PIC
    "P5\n"sv,
    "P6\n"sv,
    "P5 "sv,
    "P6 "sv,  // PNM
    "\xFF\x0A"sv,
    "\0\0\0\x0CJXL \r\n\x87\n"sv,  // JPEG XL
    "qoif"sv,                      // QOI
};

bool starts_with(std::string_view bytes, std::string_view signature) { return bytes.starts_with(signature); }

// WebP, AVIF and HEIC carry their type at an offset of a container header.
bool is_container_image(std::string_view bytes) {
    if (bytes.size() >= 12 && starts_with(bytes, "RIFF"sv) && bytes.substr(8, 4) == "WEBP"sv) return true;
    if (bytes.size() >= 12 && bytes.substr(4, 4) == "ftyp"sv) {
        const std::string_view brand = bytes.substr(8, 4);
        return brand == "avif"sv || brand == "avis"sv || brand == "heic"sv || brand == "heix"sv || brand == "mif1"sv;
    }
    return false;
}

bool is_other_image(std::string_view bytes) {
    if (picture_format(bytes) == PictureFormat::bmp) return true;
    for (const std::string_view signature : other_image_signatures)
        if (starts_with(bytes, signature)) return true;
    return is_container_image(bytes);
}

}  // namespace

QrImportOutcome check_qr_image(std::string_view bytes, int max_side) {
    if (bytes.size() > qr_image_limit) return std::unexpected(std::string("QR image exceeds the 8 MB limit."));
    const auto format = picture_format(bytes);
    std::string_view mime;
    if (format == PictureFormat::png)
        mime = "image/png";
    else if (format == PictureFormat::jpeg)
        mime = "image/jpeg";
    else if (is_other_image(bytes))
        return std::unexpected(std::string("QR image must be a PNG or JPEG."));
    else
        return std::unexpected(std::string("QR image is not a valid PNG or JPEG."));
    if (auto decoded = decode_color_image(bytes, max_side); !decoded)
        return std::unexpected("Unable to decode QR image: " + decoded.error());
    return "data:" + std::string(mime) + ";base64," + encode_base64(bytes);
}

QrImportOutcome read_qr_image(const std::filesystem::path& path, int max_side) {
    // A regular file over the limit is refused from its size, before a byte of it is read.
    auto bytes = read_file_bytes(path, qr_image_limit);
    if (!bytes) {
        if (bytes.error().code == EFBIG) return std::unexpected(std::string("QR image exceeds the 8 MB limit."));
        return std::unexpected("Unable to read " + display_path(path) + ": " + bytes.error().message);
    }
    return check_qr_image(*bytes, max_side);
}

OneShotReceiver<QrImportOutcome> start_qr_import(std::optional<std::filesystem::path> chosen, int max_side) {
    if (!chosen) {
        auto [sender, receiver] = make_one_shot<QrImportOutcome>();
        std::move(sender).send(std::unexpected(std::string("QR image selection cancelled.")));
        return std::move(receiver);
    }
    return start_one_shot_job<QrImportOutcome>(
        [path = std::move(*chosen), max_side](OneShotSender<QrImportOutcome> reply) {
            std::move(reply).send(read_qr_image(path, max_side));
        });
}

std::string qr_import_waiting_message(std::string_view import_label) {
    return "Waiting for " + std::string(import_label) + " QR image...";
}

}  // namespace merovan
