#pragma once
// The name of a per-date content file: the civil date as "YYYY-MM-DD" and an extension. Made from the
// date alone, so no configured text can lead a read outside its content folder.

#include <chrono>
#include <string>
#include <string_view>

namespace merovan {

/// "2026-02-13" + extension (".toml", ".html"). The year has at least four digits; a year before 1
/// is written with its minus sign ("-0001"), which still names a file inside the folder.
std::string day_file_name(std::chrono::year_month_day date, std::string_view extension);

}  // namespace merovan
