#pragma once
// Fixed regular expressions of the day-text cleaning, compiled with RE2 (linear time, no
// backreferences), and its plain replacements. Internal to the data library.
//
// The patterns are written in the usual Perl-like syntax; `\s` is widened from RE2's ASCII set to
// every Unicode White_Space character, the meaning "white space" has everywhere else in the board.

#include <memory>
#include <string>
#include <string_view>

namespace re2 {
class RE2;
}

namespace merovan::detail {

/// Compiles a fixed pattern (UTF-8, errors not logged). A pattern that does not compile is a
/// programming error: it is reported by the tests that use it, and matches nothing.
std::unique_ptr<const re2::RE2> compile_pattern(std::string_view pattern);

/// The pattern text handed to RE2: `\s` replaced by the Unicode white-space class.
std::string widen_white_space(std::string_view pattern);

/// Every non-overlapping match of the pattern removed.
std::string remove_matches(std::string_view text, const re2::RE2& pattern);

/// Every `from` in `text` replaced by `to`, left to right; a replacement is not searched again, and
/// an empty `from` replaces nothing.
void replace_all(std::string& text, std::string_view from, std::string_view to);

}  // namespace merovan::detail
