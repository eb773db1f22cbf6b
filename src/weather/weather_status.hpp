#pragma once
// The state of the forecast as the System Status window reports it, kept by the weather feed
// itself rather than read back from the ticker's words.

#include <optional>
#include <string>

namespace merovan {

struct WeatherStatus {
    bool loading = false;                   // a fetch runs and no forecast text is known yet
    std::optional<std::string> last_error;  // why the last finished fetch failed; none after a success

    bool operator==(const WeatherStatus&) const = default;
};

}  // namespace merovan
