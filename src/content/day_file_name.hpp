#pragma once
// The name of a per-date content file: the civil date as "YYYY-MM-DD" and an extension. Made from the
// date alone, so no configured text can lead a read outside its content folder. Every per-date file
// (day overrides, dataset files, raw day pages) is read whole on the UI thread, so it has a size limit.

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

namespace merovan {

/// The largest per-date file read, in bytes: a day's texts or saved page are a few hundred KiB at most.
inline constexpr std::size_t max_day_file_bytes = 4 * 1024 * 1024;

/// "2026-02-13" + extension (".toml", ".html"). The year has at least four digits; a year before 1
/// is written with its minus sign ("-0001"), which still names a file inside the folder.
std::string day_file_name(std::chrono::year_month_day date, std::string_view extension);

}  // namespace merovan
