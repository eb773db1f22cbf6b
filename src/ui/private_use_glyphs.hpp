#pragma once
// The GUI toolkit keeps characters in 16 bits, so a character beyond U+FFFF cannot be baked or
// drawn as itself. The weather symbols of the Miscellaneous Symbols and Pictographs block
// (U+1F300..U+1F5FF, such as fog U+1F32B and wind U+1F32C) are drawn through private-use code
// points instead: U+1F300 + n becomes U+E000 + n. The symbol face gets a character map that
// lists its glyphs under those code points too (add_private_use_mappings), and the painter
// rewrites a text's characters of that block before handing it to the toolkit.

#include <cstddef>
#include <expected>
#include <string>
#include <string_view>

namespace merovan {

inline constexpr char32_t pictograph_first = 0x1F300;
inline constexpr char32_t pictograph_last = 0x1F5FF;
inline constexpr char32_t private_use_first = 0xE000;

/// The code point a character is drawn with: its private-use stand-in for a pictograph, itself
/// otherwise.
constexpr char32_t drawn_code_point(char32_t c) {
    return c >= pictograph_first && c <= pictograph_last ? private_use_first + (c - pictograph_first) : c;
}

/// The 16-bit character the toolkit draws a code point with: drawn_code_point, or U+FFFD (the
/// replacement character) for anything still beyond U+FFFF.
constexpr char16_t drawn_char(char32_t c) {
    const char32_t drawn = drawn_code_point(c);
    return drawn > 0xFFFF ? char16_t{0xFFFD} : static_cast<char16_t>(drawn);
}

/// True when `text` holds a character that drawn_code_point changes.
bool needs_private_use(std::string_view text);

/// Appends `text` to `out` with every pictograph replaced by its private-use stand-in.
void append_with_private_use(std::string& out, std::string_view text);

/// A copy of a TrueType or OpenType font whose character map also lists each glyph of the
/// pictograph block under its private-use stand-in. The font must have a 32-bit (format 12)
/// Unicode character map; a private-use code point the font already maps keeps its own glyph.
std::expected<std::string, std::string> add_private_use_mappings(std::string_view font);

}  // namespace merovan
