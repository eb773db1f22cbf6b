#pragma once
// Importing an official QR image (a bank's "My Code" picture, a provider's QR download) into an
// account's `qr_image_data`. The owner picks a file; a worker reads and checks it and answers once
// with the image as a "data:" text or the message the Donations page shows:
//
//   check, in this order                         message
//   -------------------------------------------  ---------------------------------------------------
//   dialog cancelled (no worker is started)      "QR image selection cancelled."
//   the file cannot be read                      "Unable to read <path>: <system error>"
//   more than 8 MiB (exactly 8 MiB passes)       "QR image exceeds the 8 MB limit."
//   no PNG or JPEG signature, nor another        "QR image is not a valid PNG or JPEG."
//     image format's
//   another image format's signature             "QR image must be a PNG or JPEG."
//   (BMP, GIF, WebP, TIFF, ICO, PSD, ...: the
//   rows of images/picture_format.hpp)
//   the decoder fails on the whole image         "Unable to decode QR image: <decoder message>"
//   otherwise                                    "data:image/png;base64,..." or "data:image/jpeg;..."
//
// The type comes from the bytes, never from the file's name. A file's size is checked before it is
// read: a file over the limit is never read whole. The stored text holds the file's bytes
// unchanged, in standard Base64 with its "=" padding.

#include "common/one_shot.hpp"

#include <cstddef>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace merovan {

/// The one message of an import: the "data:" text, or why the image was not taken.
using QrImportOutcome = std::expected<std::string, std::string>;

inline constexpr std::size_t qr_image_limit = 8 * 1024 * 1024;  // bytes of an imported file

/// The checks of the table above on a file's bytes (from the size on); `max_side` is the longest
/// side in pixels the board can show. Pure.
QrImportOutcome check_qr_image(std::string_view bytes, int max_side);

/// Reads the file at `path` (its size checked first) and checks its bytes. Blocks.
QrImportOutcome read_qr_image(const std::filesystem::path& path, int max_side);

/// Starts the import of the file the dialog chose: a worker reads and checks it. No file (the
/// dialog was cancelled) answers "QR image selection cancelled." at once, without a worker.
OneShotReceiver<QrImportOutcome> start_qr_import(std::optional<std::filesystem::path> chosen, int max_side);

/// "Waiting for " + label + " QR image...", shown while the owner picks the file for the account
/// with that import label.
std::string qr_import_waiting_message(std::string_view import_label);

}  // namespace merovan
