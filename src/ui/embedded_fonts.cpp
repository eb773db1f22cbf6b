/*
 * Hands out views of font data linked into the program as constant arrays, picking the array and
 * its length by face, so nothing is read from disk or copied here.
 */
#include "ui/embedded_fonts.hpp"

#include <cstddef>

namespace merovan {
namespace embedded {

// Defined by the sources generated at build time (merovan_embed_files).
#define MEROVAN_EMBEDDED_FONT(name) \
    extern const char name[];       \
    extern const std::size_t name##_size;
// The array is declared without a bound, so its length must come from the matching _size symbol;
// noto_sans_hebrew_regular, for example, pairs with noto_sans_hebrew_regular_size.
MEROVAN_EMBEDDED_FONT(noto_sans_hebrew_regular)
MEROVAN_EMBEDDED_FONT(noto_sans_hebrew_bold)
MEROVAN_EMBEDDED_FONT(noto_serif_hebrew_regular)
MEROVAN_EMBEDDED_FONT(noto_serif_hebrew_bold)
MEROVAN_EMBEDDED_FONT(noto_sans_regular)
MEROVAN_EMBEDDED_FONT(noto_sans_bold)
MEROVAN_EMBEDDED_FONT(dejavu_sans)
MEROVAN_EMBEDDED_FONT(dejavu_sans_bold)
MEROVAN_EMBEDDED_FONT(dejavu_sans_mono)
MEROVAN_EMBEDDED_FONT(noto_sans_symbols2_regular)
#undef MEROVAN_EMBEDDED_FONT

}  // namespace embedded

// The explicit length matters: font files contain zero bytes, where a view built from the pointer
// alone would end.
std::string_view embedded_font_bytes(FontFace face) {
    using namespace embedded;
    switch (face) {
        case FontFace::noto_hebrew: return {noto_sans_hebrew_regular, noto_sans_hebrew_regular_size};
        case FontFace::noto_hebrew_bold: return {noto_sans_hebrew_bold, noto_sans_hebrew_bold_size};
        // The two david_libre faces are served from the Noto Serif Hebrew arrays.
        case FontFace::david_libre: return {noto_serif_hebrew_regular, noto_serif_hebrew_regular_size};
        case FontFace::david_libre_bold: return {noto_serif_hebrew_bold, noto_serif_hebrew_bold_size};
        case FontFace::noto_sans: return {noto_sans_regular, noto_sans_regular_size};
        case FontFace::noto_sans_bold: return {noto_sans_bold, noto_sans_bold_size};
        case FontFace::dejavu_sans: return {dejavu_sans, dejavu_sans_size};
        case FontFace::dejavu_sans_bold: return {dejavu_sans_bold, dejavu_sans_bold_size};
        case FontFace::dejavu_sans_mono: return {dejavu_sans_mono, dejavu_sans_mono_size};
        case FontFace::noto_symbols: return {noto_sans_symbols2_regular, noto_sans_symbols2_regular_size};
        case FontFace::david_original:
        case FontFace::custom_font: return {};
    }
    // Reached only by a value outside the cases above, which also yields an empty view.
    return {};
}

}  // namespace merovan
