#pragma once
// Whether a font file read at run time (the owner's custom font, "assets/fonts/David.ttf") can go
// into the toolkit's font atlas. The toolkit's FreeType glue renders each glyph into buffers of
// 256 KiB without checking that a glyph fits, and stops the program when a glyph does not fit its
// atlas; a damaged or hostile file can make it write past its buffer or stop. So before a run-time face reaches
// the toolkit, FreeType itself opens it and renders every character the board bakes from it, at
// the largest size the atlas bakes, the way the glue does; the face is refused when FreeType fails
// or a glyph would not fit. Runs on any thread (each check has its own FreeType library).

#include <cstddef>
#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <string_view>

namespace merovan {

/// The toolkit glue's buffer for rendered glyphs, in bytes (a glyph takes 4 bytes a pixel in it).
inline constexpr std::size_t font_glyph_buffer_bytes = 256 * 1024;
/// The longest side of a glyph the atlas takes: the toolkit makes atlases as narrow as 512 pixels,
/// and a glyph it cannot pack into its atlas stops the program.
inline constexpr double font_glyph_side_limit = 500.0;

/// Nothing when the face in `bytes` opens and every character of `ranges` (zero-terminated pairs of
/// first and last, as the atlas takes them) that the face has renders at `largest_size` pixels
/// into at most half the glue's buffer (room for the pixels a hinted glyph gains at smaller sizes),
/// no side longer than font_glyph_side_limit; else why not, in words for the log. A glyph's outline
/// is measured before it is rendered, so a huge one costs nothing.
std::expected<void, std::string> check_font_face(std::string_view bytes, std::span<const std::uint16_t> ranges,
                                                 float largest_size);

}  // namespace merovan
