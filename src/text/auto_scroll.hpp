#pragma once
// Self-scrolling text areas: a panel whose text is taller than its body moves the text up by
// itself, rests at the bottom, jumps back to the top and rests again, forever.
//
//   state                   each frame                                   then
//   resting at the top      pause -= frame time                          pause reaches 0: moving
//   moving                  offset += frame time x 22 x clamp(m, 0.1, 3)  offset reaches max: resting at the bottom
//   resting at the bottom   pause -= frame time                          pause reaches 0: offset 0, resting at the top
//   text fits (max <= 1)    state reset (offset 0, pause 4, at the top)
//
// max = content height - visible height; every rest lasts 4 s; m is the owner's scroll multiplier.
// A frame paints the text at the offset it starts with and then advances the state, so a new offset
// shows on the next frame. A scroll by hand moves the offset within 0..max and the cycle goes on
// from there.

#include "render/painter.hpp"
#include "text/text_block.hpp"

#include <cstdint>
#include <string_view>

namespace merovan {

/// Where one self-scrolling area is in its cycle.
struct AutoScrollState {
    float offset = 0.0F;  // points scrolled from the top
    float pause = 4.0F;   // seconds of rest still to wait; above 0 means resting
    bool at_end = false;  // the rest under way is the one at the bottom

    bool operator==(const AutoScrollState&) const = default;
};

/// What one frame brings to a self-scrolling area.
struct ScrollFrame {
    float frame_seconds = 0.0F;  // since the previous frame, not negative
    float multiplier = 1.0F;     // the owner's scroll speed multiplier
    float manual_scroll = 0.0F;  // points scrolled by hand during this frame, positive downwards
};

/// A self-scrolling text's layout, kept while its text, width, size, style, alignment and fonts stay.
struct TextBlockCache {
    bool filled = false;
    std::uint64_t text_hash = 0;        // digest of the trimmed text as shown (text/panel_text.hpp)
    std::int32_t width_key = 0;         // area width x 10, rounded
    std::int32_t size_key = 0;          // font size x 10, rounded
    std::uint64_t font_generation = 0;  // of the measurer it was laid out with
    FontFamily family = FontFamily::proportional;
    Colour colour;
    HorizontalAlign align = HorizontalAlign::left;
    ParagraphDirection direction = ParagraphDirection::automatic;
    TextBlock block;
};

/// Everything a self-scrolling text panel keeps between frames.
struct ScrollingText {
    AutoScrollState scroll;
    TextBlockCache layout;
};

/// Speed of a self-scrolling area in points per second for a scroll multiplier.
float auto_scroll_speed(float multiplier);

/// Advances the cycle by one frame for content `content_height` tall in a view `visible_height` tall.
/// Returns the seconds until the area looks different again: 0 while it moves (the next frame shows
/// the new offset), the rest still to wait while it rests, infinity when the text fits.
double update_auto_scroll(AutoScrollState& state, float content_height, float visible_height,
                          const ScrollFrame& frame);

/// The offset a frame paints with: the state's offset within 0..max.
float shown_scroll_offset(const AutoScrollState& state, float content_height, float visible_height);

/// The trimmed text (cut to a panel's limit, text/panel_text.hpp) wrapped to `area`'s width in
/// `style`, aligned, its paragraphs running in `direction`, painted inside `area` at the state's
/// offset; then the cycle advances. White space alone paints nothing and leaves the state. Returns
/// what update_auto_scroll returns (infinity for white space).
double auto_scroll_area(Painter& painter, const Rect& area, std::string_view text, const TextStyle& style,
                        HorizontalAlign align, ScrollingText& state, const ScrollFrame& frame,
                        ParagraphDirection direction = ParagraphDirection::automatic);

/// Paints a laid-out block inside `area` at the state's offset taken down to a whole point (clipped
/// to the area), then advances the cycle for the block's height; returns what update_auto_scroll
/// returns.
double draw_scrolled_block(Painter& painter, const Rect& area, const TextBlock& block, AutoScrollState& state,
                         const ScrollFrame& frame);

}  // namespace merovan
