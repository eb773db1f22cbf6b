#pragma once
// The 24-hour "HH:MM" times of the configuration (fixed tefillah times, class times).
// Accepted: one or two ASCII digits, ":", one or two ASCII digits; hour 0..23, minute 0..59; nothing
// else ("7:00", "07:00" and "7:5" read; "7:00pm", "25:00", "07:00:00", "+7:00" do not).

#include <chrono>
#include <optional>
#include <string_view>

namespace merovan {

/// Minutes since midnight of a time text, after trimming leading and trailing Unicode white space.
std::optional<std::chrono::minutes> parse_hh_mm(std::string_view text);

/// The same for a text taken exactly as stored: any white space makes it unreadable.
std::optional<std::chrono::minutes> parse_hh_mm_untrimmed(std::string_view text);

}  // namespace merovan
