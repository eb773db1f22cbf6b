/*
 * Polls the page records against the working copy and raises release_active_field, which it never
 * lowers, when an answer rewrote it.
 */
#include "owner_center/worker_polling.hpp"

namespace merovan {

bool poll_owner_center_workers(OwnerCenterState& state) {
    const PagePoll poll = poll_page_records(page_records(state), state.working);
    if (poll.rewrote_working) state.release_active_field = true;
    return poll.awaited;
}

}  // namespace merovan
