/*
 * Reads a small set of HTML tags into styled sections, lays them out for a width and paints them
 * as a scrolled block. parse_html_text gathers text in a pending run; a known tag first sends that
 * run to the layout in the style held so far, then changes a nesting counter or adds line feeds.
 * draw_html_text parses and lays out again only when a part of its cache key changes, while the
 * scroll state moves on with each call that has text to show.
 */
#include "text/html_text.hpp"

#include "common/utf8.hpp"
#include "common/white_space.hpp"
#include "content/html_entities.hpp"
#include "text/panel_text.hpp"
#include "text/text_digest.hpp"

#include <algorithm>
#include <array>
#include <limits>

namespace merovan {
namespace {

// In points. A narrower area still wraps at this width, and the clip of draw_scrolled_block cuts
// off what sticks out.
constexpr float least_wrap_width = 40.0F;

// The line feeds of p, br and div.
constexpr TextStyle line_break_style{FontFamily::proportional, 14.0F, opaque(160, 160, 160)};

void open_tag(std::uint32_t& depth) { ++depth; }
// A closing tag without an opening one leaves the depth at 0; the unsigned counter would otherwise
// wrap to a huge value and keep the style on for the rest of the text.
void close_tag(std::uint32_t& depth) {
    if (depth > 0) --depth;
}

// Changes A to Z alone, so the bytes of multi-byte UTF-8 characters stay intact.
std::string lower_ascii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Applies one tag (the text between "<" and ">") to the counters and the layout.
void apply_tag(std::string_view tag, float size, Colour text_colour, Colour link_colour, RichText& layout,
               HtmlStyleCounters& counters, std::string& run) {
    tag = trim(tag);
    const bool closing = tag.starts_with('/');
    if (closing) tag.remove_prefix(1);
    // The name runs to the first white space, which leaves attributes out, and then loses trailing
    // slashes: "br/" and "br /" both give "br". White space right after a leading slash gives an
    // empty name, and the tag is dropped.
    std::size_t name_end = 0;
    while (name_end < tag.size()) {
        const auto decoded = decode_utf8_at(tag, name_end);
        if (decoded && is_unicode_white_space(decoded->code_point)) break;
        name_end += decoded ? decoded->length : 1;
    }
    std::string_view name = tag.substr(0, name_end);
    while (name.ends_with('/')) name.remove_suffix(1);
    if (name.empty()) return;
    const std::string lower = lower_ascii(name);

    struct Known {
        std::string_view name;
        // The member pointer picks the counter to change, so b and strong share one depth and
        // either can close the other.
        std::uint32_t HtmlStyleCounters::*depth;  // nullptr: a layout tag
    };
    static constexpr std::array<Known, 10> known{{
        {"b", &HtmlStyleCounters::bold_depth},
        {"strong", &HtmlStyleCounters::bold_depth},
        {"i", &HtmlStyleCounters::italic_depth},
        {"em", &HtmlStyleCounters::italic_depth},
        {"u", &HtmlStyleCounters::underline_depth},
        {"a", &HtmlStyleCounters::link_depth},
        {"p", nullptr},
        {"br", nullptr},
        {"div", nullptr},
        {"span", nullptr},
    }};
    const auto it = std::find_if(known.begin(), known.end(), [&](const Known& k) { return k.name == lower; });
    if (it == known.end()) return;  // unknown: dropped, the run goes on

    // Must come before the counters change: the text gathered so far belongs to the old style. A
    // span does nothing beyond this, yet it still ends the section.
    append_html_run(text_colour, link_colour, size, layout, counters, run);
    if (it->depth != nullptr) {
        closing ? close_tag(counters.*(it->depth)) : open_tag(counters.*(it->depth));
    } else if (lower == "p") {
        if (closing) layout.append("\n\n", line_break_style);
    } else if (lower == "br") {
        // There is no test of closing here, so an opening and a closing br each add a line feed.
        layout.append("\n", line_break_style);
    } else if (lower == "div") {
        if (closing) layout.append("\n", line_break_style);
    }
}

}  // namespace

void append_html_run(Colour text_colour, Colour link_colour, float size, RichText& layout,
                     const HtmlStyleCounters& counters, std::string& run) {
    if (run.empty()) return;
    TextStyle style{FontFamily::proportional, size, text_colour};
    if (counters.bold_depth > 0 || counters.italic_depth > 0) style.family = FontFamily::bold;
    if (counters.link_depth > 0) style.colour = link_colour;
    // Entities are decoded only now, after the tags were split off, so a decoded "<" cannot start
    // a tag.
    layout.append(decode_html_entities(run), style);
    run.clear();
}

RichText parse_html_text(std::string_view html, float size, Colour text_colour, Colour link_colour) {
    RichText layout;
    HtmlStyleCounters counters;
    std::string run;
    for (std::size_t i = 0; i < html.size();) {
        const std::size_t open = html.find('<', i);
        run += html.substr(i, open == std::string_view::npos ? std::string_view::npos : open - i);
        if (open == std::string_view::npos) break;
        // The first ">" ends the tag, even one inside a quoted attribute value; what follows it is
        // then read as text.
        const std::size_t close = html.find('>', open + 1);
        const std::string_view tag =
            html.substr(open + 1, close == std::string_view::npos ? std::string_view::npos : close - open - 1);
        // With "x < y" the tag is " y": its name is unknown, so it is dropped, the loop ends and
        // "x " remains in the run.
        apply_tag(tag, size, text_colour, link_colour, layout, counters, run);
        if (close == std::string_view::npos) break;  // an unclosed tag takes the rest of the text
        i = close + 1;
    }
    // Text after the last known tag has no later tag to send it to the layout.
    append_html_run(text_colour, link_colour, size, layout, counters, run);
    return layout;
}

double draw_html_text(Painter& painter, const Rect& area, std::string_view html, const ThemePalette& palette,
                      float size, HtmlTextCache& cache, AutoScrollState& state, const ScrollFrame& frame) {
    const PanelText shown = trimmed_panel_text(html);
    // Returns before the cache and the scroll state are touched; infinity tells the caller that no
    // change is coming.
    if (shown.empty()) return std::numeric_limits<double>::infinity();

    const float width = area.width();
    const std::array<Colour, 3> keyed{palette.body_text, palette.muted_text, palette.accent_color};
    const std::uint64_t text_hash = shown_text_digest(shown);
    const std::uint64_t colours_hash = colours_digest(keyed);
    // Rounding to tenths lets tiny width changes reuse the layout: 300.04 and 300.0 both give
    // 3000, while 300.06 gives 3001.
    const std::int32_t width_key = tenths_key(width);
    const std::int32_t size_key = tenths_key(size);
    const std::uint64_t fonts = painter.font_generation();
    if (!cache.filled || cache.text_hash != text_hash || cache.colours_hash != colours_hash ||
        cache.width_key != width_key || cache.size_key != size_key || cache.font_generation != fonts) {
        cache.filled = true;
        cache.text_hash = text_hash;
        cache.colours_hash = colours_hash;
        cache.width_key = width_key;
        cache.size_key = size_key;
        cache.font_generation = fonts;
        // The ellipsis of a cut text follows the text read, so a tag cut open cannot swallow it.
        RichText rich = parse_html_text(shown.head, size, palette.body_text, palette.accent_color);
        if (shown.cut) rich.append(panel_text_ellipsis, TextStyle{FontFamily::proportional, size, palette.body_text});
        // Right-to-left paragraphs start at the right edge; left-to-right text stays left-aligned.
        cache.block = layout_text_block(painter, rich, width >= least_wrap_width ? width : least_wrap_width,
                                        HorizontalAlign::start);
    }
    // The scroll state is not reset for a new layout; an offset beyond the new text's end is
    // clamped to its range when drawn.
    return draw_scrolled_block(painter, area, cache.block, state, frame);
}

}  // namespace merovan
