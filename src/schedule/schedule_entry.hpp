#pragma once
// One service time of the day's tefillah list.

#include "config/config_enums.hpp"

#include <chrono>

namespace merovan {

struct ScheduleEntry {
    std::chrono::nanoseconds time{};  // local time of day, since midnight, below 24 h
    ServiceKind service = ServiceKind::shacharis;

    bool operator==(const ScheduleEntry&) const = default;
};

}  // namespace merovan
