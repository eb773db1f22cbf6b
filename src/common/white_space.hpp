#pragma once
// Unicode White_Space and the "trim" every setting check uses: leading and trailing White_Space removed.
// NBSP (U+00A0) and the ideographic space (U+3000) are white space; ZERO WIDTH SPACE (U+200B) and
// the byte-order mark (U+FEFF) are not.

#include <string_view>

namespace merovan {

/// True for the 25 code points with the Unicode White_Space property.
bool is_unicode_white_space(char32_t code_point);

/// The text without leading and trailing Unicode White_Space (a view into the argument).
/// Trimming stops at an ill-formed UTF-8 sequence, which is kept.
std::string_view trim(std::string_view text);

/// True when nothing is left after trimming.
bool is_blank(std::string_view text);

}  // namespace merovan
