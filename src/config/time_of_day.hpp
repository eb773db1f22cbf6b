#pragma once
// The configuration's times of day: 24-hour "HH:MM" texts.

#include <optional>
#include <string_view>

namespace merovan {

/// Minutes after midnight of a "HH:MM" text: the text is trimmed (Unicode white space), then it must be
/// one or two digits of hour (0-23), ":", one or two digits of minute (0-59) and nothing more.
/// "7:5" and " 07:05 " pass; "24:00", "07:60", "07:05:00", "7.05" and "1:30 pm" do not.
std::optional<int> parse_hh_mm(std::string_view text);

}  // namespace merovan
