#pragma once
// The QR image import's own record (the Donations page): the import started once the file dialog
// answered (see donations_page.cpp), the account it is for and its message line. Its answer lands
// in that account's qr_image_data:
//
//   poll sees             account                                     message
//   -------------------   -----------------------------------------   ------------------------------
//   nothing yet           unchanged; a quick repaint is asked for     unchanged
//   the worker gone       unchanged                                   "QR image import was interrupted."
//   a failure             unchanged                                   its text
//   the image             the target's qr_image_data (dropped without  qr_import_done
//                         a target, with no message); the pages end
//                         a text edit
// The target is forgotten once the import has ended, however it ended.

#include "common/one_shot.hpp"
#include "owner_center/file_dialog.hpp"
#include "owner_center/page_record.hpp"
#include "payments/payment_method.hpp"

#include <expected>
#include <optional>
#include <string>
#include <string_view>

namespace merovan {

/// The one message of a QR image import: the image as a "data:" text, or why it failed.
using QrImportMessage = std::expected<std::string, std::string>;

/// The filter of the QR import's file dialog: "QR image" over the offered picture extensions.
FileFilter qr_image_file_filter();

inline constexpr std::string_view qr_import_interrupted = "QR image import was interrupted.";
inline constexpr std::string_view qr_import_done = "QR image imported. Select Save changes to apply it.";

struct QrImportRecord final : PageRecord {
    std::optional<OneShotReceiver<QrImportMessage>> receiver;  // the running import; none when idle
    std::optional<PaymentMethod> target;                       // the account whose image is awaited
    std::optional<std::string> message;                        // shown under the payment accounts

    PagePoll poll(AppConfig& working) override;
    bool busy() const override { return receiver.has_value(); }
    void clear() override;
};

}  // namespace merovan
