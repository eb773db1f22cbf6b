#pragma once
// The System Status window's decisions and texts: one row per data source the board depends on,
// each OK or CHECK with a detail, computed every frame from the live configuration and the board
// content of the current second (never from the Owner Center's working copy).

#include "board/display_data.hpp"
#include "config/app_config.hpp"
#include "owner_center/file_notice.hpp"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace merovan {

inline constexpr std::string_view system_status_window_title = "System Status";
inline constexpr std::string_view status_product_name = "Merovan";
inline constexpr std::string_view status_build_kind = "Native";
inline constexpr std::string_view status_issues_heading = "Configuration issues";
inline constexpr std::string_view refresh_data_sources_label = "Refresh data sources";
inline constexpr std::string_view refresh_data_sources_note =
    "Recreates providers and retries weather/content immediately.";

/// "v" and the program's version.
std::string status_version_text();

/// One row of the status grid.
struct StatusRow {
    std::string name;
    bool ok = false;  // "OK" in green, else "CHECK" in red
    std::string detail;

    bool operator==(const StatusRow&) const = default;
};

/// The rows in order: Configuration, Zmanim, Daily study, Hayom Yom, Weather, Tefillah schedule,
/// Live stream, Offline dataset. `issue_count` is the number of validation messages of the live
/// configuration; `today` the system's local date, used when the content's date does not read back.
/// The configuration is CHECK also while the file on disk does not load (`file_loaded` false).
/// The offline dataset is CHECK when the content's date lies outside the offline content window.
std::vector<StatusRow> compute_status_rows(const AppConfig& live, const DisplayData& data, std::size_t issue_count,
                                           std::chrono::year_month_day today, bool file_loaded = true);

/// "New York, NY | America/New_York", or "... | system timezone" without a configured zone.
std::string compute_status_place_line(const AppConfig& live);

/// The board content's civil date ("February 3, 2026": full month name, day without a leading
/// zero, four-digit year) read back; none when it is not in that form or not a real date.
std::optional<std::chrono::year_month_day> read_civil_date(std::string_view text);

/// "test offset: +3 day(s)" (the sign always written); none for 0.
std::optional<std::string> compute_test_offset_text(std::int32_t test_day_offset);

/// "test time: 07:05:00"; none without an override.
std::optional<std::string> compute_test_time_text(const std::optional<std::chrono::nanoseconds>& time_override);

}  // namespace merovan
