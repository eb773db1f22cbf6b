#pragma once
// The source of the board's content. The application holds one provider (live or sample) per applied
// configuration and asks it for a new record whenever the effective instant enters a new second.

#include "board/display_data.hpp"
#include "zmanim/local_time.hpp"

#include <string>

namespace merovan {

class DisplayDataProvider {
public:
    virtual ~DisplayDataProvider() = default;

    /// The board content for the effective instant (UTC) with the configured ticker text. Never fails:
    /// every problem becomes text inside the record. May update the provider's own caches.
    virtual DisplayData display_data(Instant effective_instant, std::string ticker_text) = 0;
};

}  // namespace merovan
