#pragma once
// Lines of the day texts: a line ends at "\n" or "\r\n" (the ending is not part of it), a final line
// break does not start an empty line, and lines are joined back with "\n".

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace merovan {

/// The lines of a text (views into it); an empty text has no lines.
std::vector<std::string_view> split_lines(std::string_view text);

/// The lines joined with "\n".
std::string join_lines(std::span<const std::string_view> lines);

/// The text without leading Unicode white space (a view into it).
std::string_view trim_start(std::string_view text);

/// True when the line begins with the prefix once its leading white space is removed (exact bytes).
bool line_begins_with(std::string_view line, std::string_view prefix);

/// True when the line begins, after its leading white space, with an English weekday name and a
/// blank: "Sunday " .. "Saturday " (the date headings of the dataset pages).
bool begins_with_weekday_heading(std::string_view line);

/// Every ASCII letter in lower case; other bytes unchanged.
std::string ascii_lower(std::string_view text);

}  // namespace merovan
