#pragma once
// The offline dataset of raw day pages covers a fixed window of dates, described by a manifest built
// into the program. The board warns on its ticker (and the status window) before the window ends.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace merovan {

/// The built-in manifest of the raw day pages: "key = value" lines, texts in double quotes.
extern const std::string_view day_raw_manifest_text;

/// The date stored under `key` in the built-in manifest ("start_date", "end_date"), or nothing.
std::optional<std::chrono::year_month_day> day_raw_manifest(std::string_view key);

/// The date under `key` in a manifest text of the same form (the first line with the key decides).
std::optional<std::chrono::year_month_day> manifest_date(std::string_view manifest, std::string_view key);

/// "Offline daily content starts on ..." before the window, "... expired on ..." after it, "... expires
/// in N days (...)" in its last 90 days; nothing otherwise.
std::optional<std::string> offline_content_notice(std::chrono::year_month_day today);

/// The same for a manifest text of the same form.
std::optional<std::string> offline_content_notice(std::string_view manifest, std::chrono::year_month_day today);

/// A civil date as "YYYY-MM-DD".
std::string iso_date_text(std::chrono::year_month_day date);

}  // namespace merovan
