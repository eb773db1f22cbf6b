/*
 * Carries a QR image import to its end by polling: each poll looks at the receiver once, and the
 * first final answer ends the import and becomes either new image data in the working
 * configuration or a message.
 */
#include "owner_center/qr_import_record.hpp"

#include "config/payment_accounts.hpp"
#include "images/picture_format.hpp"

#include <utility>

namespace merovan {

FileFilter qr_image_file_filter() {
    return FileFilter{"QR image", {offered_picture_extensions.begin(), offered_picture_extensions.end()}};
}

PagePoll QrImportRecord::poll(AppConfig& working) {
    if (!receiver) return {};
    auto answer = receiver->try_receive();
    if (answer.status == OneShotStatus::waiting) return {.awaited = true};
    receiver.reset();
    // Receiver and target are emptied before the outcome is examined, so no branch below can leave
    // a stale account for the next import.
    const std::optional<PaymentMethod> account = std::exchange(target, std::nullopt);
    if (answer.status == OneShotStatus::closed) {
        message = std::string(qr_import_interrupted);
    } else if (!*answer.message) {
        message = std::move(answer.message->error());
    } else if (account) {
        payment_account(working.payments, *account).qr_image_data = std::move(answer.message->value());
        message = std::string(qr_import_done);
        return {.rewrote_working = true};
    }
    return {};
}

void QrImportRecord::clear() {
    receiver.reset();
    target.reset();
    message.reset();
}

}  // namespace merovan
