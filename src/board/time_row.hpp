#pragma once
// TimeRow: one displayed time of a board list (zmanim, tefillos, classes), the builders of the rows
// and the rule that marks the next time of a list.

#include "schedule/schedule_entry.hpp"
#include "schedule/service_labels.hpp"
#include "zmanim/offset_instant.hpp"

#include <chrono>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace merovan {

struct TimeRow {
    std::string time_text;            // as shown; the form depends on the list
    std::string label;                // "Sunrise", "שחרית", a class name
    std::chrono::nanoseconds time{};  // local time of day, since midnight; orders rows, finds the next one
    bool is_next = false;             // at most one row of a list: see mark_next_row

    bool operator==(const TimeRow&) const = default;
};

/// Rows in the zmanim form ("1:05"), in the given order, none marked.
std::vector<TimeRow> make_zman_rows(std::span<const LabelledInstant> zmanim);

/// Rows in the tefillah form ("1:05 pm"), in the given order, none marked; each row is labelled by its service.
std::vector<TimeRow> make_schedule_rows(std::span<const ScheduleEntry> entries, const ServiceLabels& labels);

/// The next-time rule: clears every mark, then marks the first row in list order whose time of day is
/// not earlier than `now` (equal counts). Dates play no part; a list whose times are all past has no mark.
void mark_next_row(std::vector<TimeRow>& rows, std::chrono::nanoseconds now);

}  // namespace merovan
