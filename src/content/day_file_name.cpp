/*
 * Writes a civil date as a zero-padded file name and appends the extension as given.
 */
#include "content/day_file_name.hpp"

#include <fmt/format.h>

namespace merovan {

std::string day_file_name(std::chrono::year_month_day date, std::string_view extension) {
    const int year = static_cast<int>(date.year());
    const unsigned month = static_cast<unsigned>(date.month());
    const unsigned day = static_cast<unsigned>(date.day());
    // The sign is written apart because {:04} counts it in the width: year -1 would give "-001".
    std::string name = year < 0 ? fmt::format("-{:04}", -year) : fmt::format("{:04}", year);
    name += fmt::format("-{:02}-{:02}", month, day);
    name += extension;
    return name;
}

}  // namespace merovan
