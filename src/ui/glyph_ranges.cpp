#include "ui/glyph_ranges.hpp"

namespace merovan {
namespace {

// Weather symbols the forecast text uses (U+2600 sun, U+2601 cloud, U+2614 rain, U+26A1
// thunder, U+26C5 sun behind cloud, U+2744 snow) and the pictographs of the weather block
// (U+1F321..U+1F32C, fog and wind among them) under their private-use stand-ins.
#define MEROVAN_SYMBOL_RANGES                                                                                       \
    0x2190, 0x2193, 0x25CF, 0x25CF, 0x2600, 0x2601, 0x2614, 0x2614, 0x26A1, 0x26A1, 0x26C5, 0x26C5, 0x2744, 0x2744, \
        0xE021, 0xE02C

constexpr ImWchar all_ranges[] = {
    0x0020,
    0x007E,
    0x00A0,
    0x00FF,  // Latin
    0x0590,
    0x05FF,  // Hebrew, points and cantillation
    0x200E,
    0x200F,  // direction marks (no width)
    0x2010,
    0x2027,
    0x2030,
    0x203A,  // dashes, quotes, bullet, ellipsis, primes
    0x20AA,
    0x20AA,
    0x20AC,
    0x20AC,  // shekel, euro
    MEROVAN_SYMBOL_RANGES,
    0xFB1D,
    0xFB4F,  // Hebrew presentation forms
    0xFFFD,
    0xFFFD,  // replacement character
    0,
};

constexpr ImWchar latin_ranges[] = {
    0x0020, 0x007E, 0x00A0, 0x00FF, 0x200E,
    0x200F, 0x2010, 0x2027, 0x2030, 0x203A,
    0x20AA, 0x20AA, 0x20AC, 0x20AC, MEROVAN_SYMBOL_RANGES,
    0xFFFD, 0xFFFD, 0,
};

constexpr ImWchar symbol_ranges[] = {MEROVAN_SYMBOL_RANGES, 0};

#undef MEROVAN_SYMBOL_RANGES

}  // namespace

const ImWchar* glyph_ranges(FontFace face) {
    switch (face) {
        case FontFace::noto_sans:
        case FontFace::noto_sans_bold:
        case FontFace::dejavu_sans:
        case FontFace::dejavu_sans_bold:
        case FontFace::dejavu_sans_mono: return latin_ranges;
        case FontFace::noto_symbols: return symbol_ranges;
        case FontFace::noto_hebrew:
        case FontFace::noto_hebrew_bold:
        case FontFace::david_libre:
        case FontFace::david_libre_bold:
        case FontFace::david_original:
        case FontFace::custom_font: return all_ranges;
    }
    return all_ranges;
}

bool in_board_repertoire(char32_t c) {
    for (const ImWchar* range = all_ranges; range[0] != 0; range += 2)
        if (c >= range[0] && c <= range[1]) return true;
    return false;
}

}  // namespace merovan
