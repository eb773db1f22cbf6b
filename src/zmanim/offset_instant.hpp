#pragma once
// An instant with the UTC offset its local time of day is read at, and a named one (a zman).

#include <chrono>
#include <string>

namespace merovan {

/// An instant with the UTC offset its local time of day is read at (not necessarily the offset in
/// force at that very instant: zmanim are read at the offset of sunrise or of sunset).
struct OffsetInstant {
    std::chrono::sys_seconds utc;
    std::chrono::seconds offset{};

    /// (utc + offset) on the 24-hour dial.
    std::chrono::nanoseconds local_time_of_day() const;

    bool operator==(const OffsetInstant&) const = default;
};

/// One zman: its label in the board's language and its time.
struct LabelledInstant {
    std::string label;
    OffsetInstant at;

    bool operator==(const LabelledInstant&) const = default;
};

}  // namespace merovan
