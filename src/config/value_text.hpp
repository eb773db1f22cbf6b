#pragma once
// How reading errors quote the values they are about: "string \"a\\\"b\"", "floating point `2.0`",
// "integer `-1`". The forms are those of the board's reading messages, shared by the TOML and JSON
// readers of the configuration.

#include <cstddef>
#include <string>
#include <string_view>

namespace merovan {

/// The text in double quotes, with backslash escapes for `"`, `\` and control characters
/// (\t, \r, \n, \0, and \u{hex} for the others).
std::string quote_text(std::string_view text);

/// A float in plain decimal notation with the fewest digits that read back to the same value and at
/// least one digit after the point (2 gives "2.0", 1e21 "1000000000000000000000.0", 1e-7 "0.0000001");
/// "NaN", "inf" and "-inf" for the values that are not finite.
std::string float_text(double value);

/// "floating point `{x}`"
std::string found_float(double value);
/// Bytes of a value that a message quotes at most: a reading or validation message stays short
/// whatever the value's length.
inline constexpr std::size_t max_quoted_value_bytes = 120;

/// "string \"...\"", the text cut to max_quoted_value_bytes (never inside a character) and then
/// followed by "..." after the closing quote.
std::string found_string(std::string_view text);

}  // namespace merovan
