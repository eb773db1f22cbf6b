#pragma once
// Whether a font file read at run time (the owner's custom font, "assets/fonts/David.ttf") can go
// into the toolkit's font atlas. The toolkit's FreeType glue renders each glyph into buffers of
// 256 KiB without checking that a glyph fits, and trusts FreeType with whatever the file holds; a
// damaged or hostile file can make it write past its buffer. So before a run-time face reaches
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

/// Nothing when the face in `bytes` opens and every character of `ranges` (zero-terminated pairs of
/// first and last, as the atlas takes them) that the face has renders at `largest_size` pixels
/// into at most half the glue's buffer (room for the sizes a hinted glyph gains at smaller
/// sizes); else why not, in words for the log.
std::expected<void, std::string> check_font_face(std::string_view bytes, std::span<const std::uint16_t> ranges,
                                                 float largest_size);

}  // namespace merovan
