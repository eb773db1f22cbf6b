/*
 * Takes a ZIP lookup's answer without waiting, writes a found place into the working location and
 * leaves a message for each way the lookup can end.
 */
#include "owner_center/zip_lookup_record.hpp"

#include <utility>

namespace merovan {

PagePoll ZipLookupRecord::poll(AppConfig& working) {
    if (!receiver) return {};
    auto answer = receiver->try_receive();
    if (answer.status == OneShotStatus::waiting) return {};
    // Dropped before the answer is judged, so busy() turns false after a failure as well.
    receiver.reset();
    if (answer.status == OneShotStatus::closed) {
        message = "ZIP lookup failed: disconnected";
        return {};
    }
    if (!*answer.message) {
        message = "ZIP lookup failed: " + answer.message->error();
        return {};
    }
    ZipLookupResult& place = answer.message->value();
    LocationConfig& location = working.location;
    location.zip_code = place.zip_code;
    location.latitude = place.latitude;
    location.longitude = place.longitude;
    // The name can be moved out, but the ZIP is still read by the message below.
    location.name = std::move(place.place_label);
    message = "Updated location from ZIP " + place.zip_code;
    return {.rewrote_working = true};
}

void ZipLookupRecord::clear() {
    receiver.reset();
    message.reset();
}

}  // namespace merovan
