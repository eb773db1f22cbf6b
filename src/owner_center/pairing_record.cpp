/*
 * Holds a pairing request's receiver until its answer is taken or the record is cleared.
 */
#include "owner_center/pairing_record.hpp"

#include "remote/remote_page_model.hpp"

namespace merovan {

PagePoll PairingRecord::poll(AppConfig& working) {
    if (!receiver) return {};
    // On false the receiver stays for another poll.
    if (!take_pairing_answer(receiver->try_receive(), working.remote_management, message)) return {.awaited = true};
    receiver.reset();
    return {};
}

void PairingRecord::clear() {
    receiver.reset();
    message.reset();
}

}  // namespace merovan
