#pragma once
// Numbers written in Hebrew letters, with the geresh (U+05F3) after a single letter and the
// gershayim (U+05F4) before the last of several.

#include <cstdint>
#include <string>

namespace merovan {

/// The number in letters: 400s as repeated ת, then one hundreds, one tens and one units letter;
/// 15 and 16 alone are written ט״ו and ט״ז. 0 gives an empty text.
std::string hebrew_numeral(std::uint16_t n);

/// The year without its thousands, as printed in Hebrew dates: like `hebrew_numeral`, except that a
/// year ending in 15 or 16 ends in ט״ו or ט״ז (5815 gives תתט״ו). Empty for a whole thousand.
std::string hebrew_year_numeral(int year);

}  // namespace merovan
