/*
 * Turns a time of day into the board's three text forms. Each formatter passes its value through
 * one shared split into 12-hour dial parts and prints the parts its form needs.
 */
#include "zmanim/time_text.hpp"

#include <fmt/format.h>

namespace merovan {

namespace {

constexpr std::int64_t seconds_per_day = 86'400;

struct DialTime {
    std::int64_t hour12;  // 1..12
    std::int64_t minute;
    std::int64_t second;
    bool pm;  // from 12:00:00 on
};

DialTime dial_time(std::chrono::nanoseconds time_of_day) {
    // Whole seconds, kept on one day's dial even when a caller hands a value outside it.
    const auto whole = std::chrono::floor<std::chrono::seconds>(time_of_day).count();
    // A C++ remainder keeps the sign of its left side, so the added day and second remainder lift
    // negatives: -1 becomes 86399, shown as 11:59:59 pm.
    const std::int64_t s = ((whole % seconds_per_day) + seconds_per_day) % seconds_per_day;
    const std::int64_t hour = s / 3600;
    // Hours 0 and 12 both leave 0 and become 12; s = 47109 gives 1, 5, 9 and pm.
    return DialTime{hour % 12 == 0 ? 12 : hour % 12, s / 60 % 60, s % 60, hour >= 12};
}

}  // namespace

std::string zman_time_text(std::chrono::nanoseconds time_of_day) {
    const auto t = dial_time(time_of_day);
    return fmt::format("{}:{:02}", t.hour12, t.minute);
}

std::string schedule_time_text(std::chrono::nanoseconds time_of_day) {
    const auto t = dial_time(time_of_day);
    return fmt::format("{}:{:02} {}", t.hour12, t.minute, t.pm ? "pm" : "am");
}

std::string clock_time_text(std::chrono::nanoseconds time_of_day) {
    const auto t = dial_time(time_of_day);
    return fmt::format("{}:{:02}:{:02} {}", t.hour12, t.minute, t.second, t.pm ? "pm" : "am");
}

}  // namespace merovan
