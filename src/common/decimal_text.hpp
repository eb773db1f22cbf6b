#pragma once
// Decimal number texts ("-12.5e-3") that do not fit a double, for the readers of the TOML and JSON
// number forms: std::from_chars says only "out of range", and a reader must tell a number too large
// to hold (refused) from one too small to hold (read as zero).

#include <string_view>

namespace merovan {

/// For a decimal number text (an optional sign, digits with an optional "." and an optional exponent)
/// whose value lies outside the double range: true when it is too large, false when it is too small.
/// Decided by the power of ten of its first non-zero digit; zero is never too large.
bool decimal_text_overflows(std::string_view text);

}  // namespace merovan
