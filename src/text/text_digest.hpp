#pragma once
// Digests that stand in for texts in the caches of the board's text widgets, so a cache keeps no
// copy of its input and a frame compares 8 bytes instead of the whole text.
//
// The digest of a text is SipHash-1-3 with both keys zero over the text's UTF-8 bytes followed by
// one byte 0xFF (the terminator keeps "ab" + "c" apart from "a" + "bc" when texts are hashed in a
// row). Sizes and widths join a cache key as whole tenths of a point.

#include "render/colour.hpp"

#include <cstdint>
#include <span>
#include <string_view>

namespace merovan {

/// SipHash with `c` compression and `d` finalisation rounds (1-3 for the board, 2-4 for checking
/// against the published vectors) over `bytes` with the 128-bit key (k0, k1).
std::uint64_t sip_hash(int c, int d, std::uint64_t k0, std::uint64_t k1, std::span<const std::uint8_t> bytes);

/// The digest of a text: SipHash-1-3, zero key, over its bytes and one byte 0xFF.
std::uint64_t text_digest(std::string_view text);

/// The digest of the text `first` followed by `second`, without joining them.
std::uint64_t text_digest(std::string_view first, std::string_view second);

/// The digest of a list of colours: SipHash-1-3, zero key, over, for each colour, the count 4 as a
/// 64-bit little-endian number followed by its red, green, blue and alpha bytes.
std::uint64_t colours_digest(std::span<const Colour> colours);

/// A length in points as a cache key: value x 10 rounded to the nearest integer (halves away from
/// zero), held at the ends of the 32-bit range; NaN gives 0.
std::int32_t tenths_key(float points);

}  // namespace merovan
