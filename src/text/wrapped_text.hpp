#pragma once
// Long left-to-right body texts set like a printed page: broken into lines at the panel's width
// and every full line stretched with extra blanks, kept per panel until the text, the width, the
// size or the fonts (their generation, render/painter.hpp) change.
//
// The wrap width W is the available width less 6 points, at least 40 (40 when the width is not a
// number). Lines of the input are trimmed; consecutive non-blank lines form one paragraph, blank
// lines separate paragraphs (one empty line between two, whatever their number). A full line of a
// paragraph gets floor(free / blank width) extra blanks, at most 8 per gap, the remainder going to
// the first gaps; the last line of a paragraph and a one-word line keep single blanks; a word wider
// than W stands alone, unbroken. A text longer than a panel's limit is cut first, with an ellipsis
// (text/panel_text.hpp).

#include "render/painter.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace merovan {

/// The last wrapped form of one panel's text and what it was made from.
struct WrappedTextCache {
    std::string wrapped_text;     // the last output of wrap_panel_text
    std::uint64_t text_hash = 0;  // digest of the text that produced it, as shown (text/panel_text.hpp)
    std::int32_t width_key = 0;   // available width x 10, rounded
    std::int32_t size_key = 0;    // font size x 10, rounded
    std::uint64_t font_generation = 0;  // of the measurer it was wrapped with

    bool operator==(const WrappedTextCache&) const = default;
};

/// Brings `cache.wrapped_text` up to date for the text, the available width, the size and the
/// measurer's fonts; wraps again only when the digest, one of the keys or the font generation changed.
void wrap_text_cached(WrappedTextCache& cache, const TextMeasurer& measurer, float available_width,
                      std::string_view text, float size);

/// The text wrapped and justified for `available_width` in the proportional family at `size`.
std::string wrap_panel_text(const TextMeasurer& measurer, float available_width, std::string_view text, float size);

/// Appends the paragraph `words` as wrapped and justified lines to `out`, then empties `words`.
void justify_wrapped_lines(std::string& out, std::vector<std::string_view>& words, float wrap_width, float blank_width,
                           const TextMeasurer& measurer, float size);

}  // namespace merovan
