#pragma once
// The small HTML subset of the Jewish History text: bold, italic, underline, links, paragraphs,
// line breaks, divisions and spans, read into one rich text and shown in a self-scrolling area.
//
// Tags are read before entities are decoded, so an escaped tag ("&lt;b&gt;") shows as text and
// never switches to bold. A "<" without a ">" after it takes the rest of the text as its tag.
// Attributes are never read; unknown tags vanish and the text on both sides joins into one run.
//
//   tag        opening             closing
//   b, strong  bold + 1            bold - 1 (not below 0)       bold > 0 or italic > 0: family "bold"
//   i, em      italic + 1          italic - 1                   (there is no slanted face)
//   u          underline + 1       underline - 1                drawn plain
//   a          link + 1            link - 1                     link > 0: the link colour
//   p          -                   "\n\n"
//   br         "\n"                "\n"                         "<br/>" and "<br />" too
//   div        -                   "\n"
//   span       -                   -
//
// The line feeds of p, br and div are sections of their own at 14 points (grey 160) whatever the
// body size, so the gap between paragraphs stays the same at every scale.

#include "render/painter.hpp"
#include "render/theme_palette.hpp"
#include "text/auto_scroll.hpp"
#include "text/text_block.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace merovan {

/// The nesting of style tags while one text is read.
struct HtmlStyleCounters {
    std::uint32_t bold_depth = 0;       // b, strong
    std::uint32_t italic_depth = 0;     // i, em
    std::uint32_t underline_depth = 0;  // u
    std::uint32_t link_depth = 0;       // a

    bool operator==(const HtmlStyleCounters&) const = default;
};

/// Appends the pending run, entities decoded, to `layout` as one section in the style the counters
/// give, and empties it; an empty run appends nothing.
void append_html_run(Colour text_colour, Colour link_colour, float size, RichText& layout,
                     const HtmlStyleCounters& counters, std::string& run);

/// The rich text of an HTML fragment at `size`, in `text_colour` with links in `link_colour`.
RichText parse_html_text(std::string_view html, float size, Colour text_colour, Colour link_colour);

/// The laid-out HTML text of one panel and what it was made from.
struct HtmlTextCache {
    bool filled = false;
    std::uint64_t text_hash = 0;     // digest of the trimmed text as shown (text/panel_text.hpp)
    std::uint64_t colours_hash = 0;  // digest of body_text, muted_text, accent_color
    std::int32_t width_key = 0;      // available width x 10, rounded
    std::int32_t size_key = 0;       // font size x 10, rounded
    std::uint64_t font_generation = 0;  // of the measurer it was laid out with
    TextBlock block;
};

/// The trimmed HTML text (cut to a panel's limit, text/panel_text.hpp) in the palette's `body_text`
/// with links in its `accent_color`, laid out at
/// max(area width, 40) (again only when the text, the width, the size, the fonts or the palette's
/// `body_text`, `muted_text` or `accent_color` changed), shown in a self-scrolling area inside
/// `area`. White space alone paints nothing and changes nothing. Returns the seconds until the
/// area looks different again (see update_auto_scroll).
double draw_html_text(Painter& painter, const Rect& area, std::string_view html, const ThemePalette& palette,
                      float size, HtmlTextCache& cache, AutoScrollState& state, const ScrollFrame& frame);

}  // namespace merovan
