#pragma once
// RFC 3339 date-times as services send them: "2026-02-03T20:04:00+00:00", "2026-02-03T20:04:00.5Z".

#include <chrono>
#include <optional>
#include <string_view>

namespace merovan {

/// The instant of an RFC 3339 date-time (`date "T" time offset`; "t" or a blank may stand for
/// "T", "z" for "Z"; a leap second 60 reads as 59). Fractions of a second are dropped. Nothing
/// when the text is not exactly one such date-time.
std::optional<std::chrono::sys_seconds> parse_rfc3339(std::string_view text);

}  // namespace merovan
