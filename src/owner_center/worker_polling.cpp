#include "owner_center/worker_polling.hpp"

#include "config/payment_accounts.hpp"
#include "remote/remote_page_model.hpp"

#include <utility>

namespace merovan {
namespace {

// True while the import is still running.
bool poll_qr_import(OwnerCenterState& state) {
    if (!state.qr_import) return false;
    auto poll = state.qr_import->try_receive();
    if (poll.status == OneShotStatus::waiting) return true;
    state.qr_import.reset();
    const std::optional<PaymentMethod> target = std::exchange(state.qr_target, std::nullopt);
    if (poll.status == OneShotStatus::closed) {
        state.qr_message = std::string(qr_import_interrupted);
    } else if (!*poll.message) {
        state.qr_message = std::move(poll.message->error());
    } else if (target) {
        payment_account(state.working.payments, *target).qr_image_data = std::move(poll.message->value());
        state.qr_message = std::string(qr_import_done);
        state.release_active_field = true;
    }
    return false;
}

void poll_zip_lookup(OwnerCenterState& state) {
    if (!state.zip_lookup) return;
    auto poll = state.zip_lookup->try_receive();
    if (poll.status == OneShotStatus::waiting) return;
    state.zip_lookup.reset();
    state.zip_busy = false;
    if (poll.status == OneShotStatus::closed) {
        state.zip_message = "ZIP lookup failed: disconnected";
        return;
    }
    if (!*poll.message) {
        state.zip_message = "ZIP lookup failed: " + poll.message->error();
        return;
    }
    ZipLookupResult& place = poll.message->value();
    LocationConfig& location = state.working.location;
    location.zip_code = place.zip_code;
    location.latitude = place.latitude;
    location.longitude = place.longitude;
    location.name = std::move(place.place_label);
    state.zip_message = "Updated location from ZIP " + place.zip_code;
    state.release_active_field = true;
}

// True while the pairing request is still running.
bool poll_pairing(OwnerCenterState& state) {
    if (!state.pairing) return false;
    if (!take_pairing_answer(state.pairing->try_receive(), state.working.remote_management, state.pairing_message))
        return true;
    state.pairing.reset();
    return false;
}

}  // namespace

bool poll_owner_center_workers(OwnerCenterState& state) {
    const bool qr_waiting = poll_qr_import(state);
    poll_zip_lookup(state);
    const bool pairing_waiting = poll_pairing(state);
    const bool dialog_waiting = poll_file_dialog(state.file_dialog);
    if (state.file_dialog.chosen) state.release_active_field = true;
    return qr_waiting || pairing_waiting || dialog_waiting;
}

}  // namespace merovan
