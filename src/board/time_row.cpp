/*
 * Turns zmanim and schedule entries into rows that hold both the shown text and the time of day,
 * and marks the next one. The builders leave rows unmarked, so a kept list can be copied and
 * marked again for each new time.
 */
#include "board/time_row.hpp"

#include "common/saturating.hpp"
#include "zmanim/time_text.hpp"

#include <cstddef>

namespace merovan {

std::vector<TimeRow> make_zman_rows(std::span<const LabelledInstant> zmanim) {
    std::vector<TimeRow> rows;
    rows.reserve(zmanim.size());
    for (const auto& zman : zmanim) {
        const auto time = zman.at.local_time_of_day();
        rows.push_back(TimeRow{zman_time_text(time), zman.label, time, false});
    }
    return rows;
}

std::vector<TimeRow> make_schedule_rows(std::span<const ScheduleEntry> entries, const ServiceLabels& labels) {
    std::vector<TimeRow> rows;
    rows.reserve(entries.size());
    for (const auto& entry : entries) {
        // The service's numeric value is the index into labels; one beyond the end gives an empty
        // label instead of an out-of-range read.
        const auto kind = static_cast<std::size_t>(entry.service);
        const std::string_view label = kind < labels.size() ? labels[kind] : std::string_view{};
        rows.push_back(TimeRow{schedule_time_text(entry.time), std::string(label), entry.time, false});
    }
    return rows;
}

void mark_next_row(std::vector<TimeRow>& rows, std::chrono::nanoseconds now) {
    for (auto& row : rows) row.is_next = false;
    for (auto& row : rows) {
        if (row.time >= now) {
            row.is_next = true;
            return;
        }
    }
}

}  // namespace merovan
