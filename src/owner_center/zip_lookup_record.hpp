#pragma once
// The ZIP lookup's own record: the lookup asked for from the Location page, the guided setup's
// location step or the Advanced "Location" section (request_zip_lookup starts it), and its message
// line. Its answer lands in the working copy's location:
//
//   poll sees             location                                   message
//   -------------------   ----------------------------------------   ---------------------------------
//   nothing yet           unchanged                                  unchanged (no quick repaint)
//   the worker gone       unchanged                                  "ZIP lookup failed: disconnected"
//   a failure             unchanged                                  "ZIP lookup failed: " + its text
//   a place               zip code, coordinates and name (the rest   "Updated location from ZIP " + zip
//                         stays); the pages end a text edit

#include "common/one_shot.hpp"
#include "owner_center/page_record.hpp"
#include "weather/zip_lookup.hpp"

#include <optional>
#include <string>

namespace merovan {

struct ZipLookupRecord final : PageRecord {
    std::optional<OneShotReceiver<ZipLookupMessage>> receiver;  // the running lookup; none when idle
    ZipService service;                  // where the lookup asks (tests point it at a loopback server)
    std::optional<std::string> message;  // shown under the ZIP field

    PagePoll poll(AppConfig& working) override;
    /// A lookup runs: the page's button reads "Looking up..." and is off.
    bool busy() const override { return receiver.has_value(); }
    void clear() override;
};

}  // namespace merovan
