#pragma once
// A point in time as the board keeps it: UTC with a nanosecond fraction, and its split into whole
// seconds. The board clock, the content that is checked at an instant and the zmanim all share it.

#include <chrono>

namespace merovan {

/// A point in time in UTC with a nanosecond fraction (the board clock's effective instant).
using Instant = std::chrono::sys_time<std::chrono::nanoseconds>;

/// An instant as whole seconds (rounded down) and the nanoseconds after them (0 to 999,999,999).
struct SplitInstant {
    std::chrono::sys_seconds whole;
    std::chrono::nanoseconds fraction{};
};

/// Splits an instant without overflowing at the ends of the nanosecond range (where floor<seconds>
/// would, comparing its result in nanoseconds).
SplitInstant split_seconds(Instant instant);

}  // namespace merovan
