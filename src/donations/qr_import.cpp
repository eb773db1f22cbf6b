#include "donations/qr_import.hpp"

#include "common/file_io.hpp"
#include "common/resource_path.hpp"
#include "images/base64.hpp"
#include "images/color_image.hpp"
#include "images/picture_format.hpp"

#include <cerrno>
#include <utility>

namespace merovan {

QrImportOutcome check_qr_image(std::string_view bytes, int max_side) {
    if (bytes.size() > qr_image_limit) return std::unexpected(std::string("QR image exceeds the 8 MB limit."));
    // Only the offered formats (PNG, JPEG) are taken; any other picture the board recognises, BMP
    // among them, is a picture of the wrong kind.
    const PictureFormatRow* format = recognised_picture(bytes);
    if (format == nullptr) return std::unexpected(std::string("QR image is not a valid PNG or JPEG."));
    if (!format->offered()) return std::unexpected(std::string("QR image must be a PNG or JPEG."));
    if (auto decoded = decode_color_image(bytes, max_side); !decoded)
        return std::unexpected("Unable to decode QR image: " + decoded.error());
    return "data:" + std::string(format->media_type) + ";base64," + encode_base64(bytes);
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
