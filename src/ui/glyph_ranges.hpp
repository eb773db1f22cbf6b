#pragma once
// The characters baked for each face. Every face gets the board's repertoire: Latin with Latin-1,
// Hebrew with its points and presentation forms (U+0590..U+05FF, U+FB1D..U+FB4F), the general
// punctuation the texts use (dashes, quotes, bullet, ellipsis), the shekel and euro signs, arrows,
// the weather symbols and their private-use stand-ins (ui/private_use_glyphs.hpp), and U+FFFD.
// The Latin and symbol faces behind a family's chosen face skip the Hebrew blocks, so Hebrew is
// always drawn by a Hebrew face.

#include "render/font_family.hpp"

#include <imgui.h>

namespace merovan {

/// The zero-terminated range list (pairs of first and last) baked for a face.
const ImWchar* glyph_ranges(FontFace face);

/// True when the board's repertoire holds the character (what the atlas bakes, where a face has it).
bool in_board_repertoire(char32_t c);

}  // namespace merovan
