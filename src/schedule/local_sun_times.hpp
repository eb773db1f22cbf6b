#pragma once
// The day's sunrise and sunset as local date-times (the UTC instant plus the board zone's offset in
// force at it, whole seconds): what the tefillah rules anchor on.

#include <chrono>

namespace merovan {

struct LocalSunTimes {
    std::chrono::local_seconds sunrise;
    std::chrono::local_seconds sunset;

    bool operator==(const LocalSunTimes&) const = default;
};

}  // namespace merovan
