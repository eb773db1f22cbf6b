#include "text/auto_scroll.hpp"

#include "text/panel_text.hpp"
#include "text/text_digest.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace merovan {
namespace {

constexpr float rest_seconds = 4.0F;
constexpr float base_speed = 22.0F;     // points per second at multiplier 1
constexpr float still_overflow = 1.0F;  // points of overflow that do not start the cycle

void reset(AutoScrollState& state) { state = AutoScrollState{}; }

float scroll_range(float content_height, float visible_height) {
    const float range = content_height - visible_height;
    return range > 0.0F ? range : 0.0F;  // NaN too
}

}  // namespace

float auto_scroll_speed(float multiplier) {
    const float m = std::isnan(multiplier) ? 0.1F : std::clamp(multiplier, 0.1F, 3.0F);
    return base_speed * m;
}

float shown_scroll_offset(const AutoScrollState& state, float content_height, float visible_height) {
    const float offset = std::clamp(state.offset, 0.0F, scroll_range(content_height, visible_height));
    return std::isnan(offset) ? 0.0F : offset;
}

double update_auto_scroll(AutoScrollState& state, float content_height, float visible_height,
                          const ScrollFrame& frame) {
    const float max = scroll_range(content_height, visible_height);
    if (max <= still_overflow) {
        reset(state);
        return std::numeric_limits<double>::infinity();
    }
    const float dt = frame.frame_seconds > 0.0F ? frame.frame_seconds : 0.0F;
    const float by_hand = std::isfinite(frame.manual_scroll) ? frame.manual_scroll : 0.0F;
    state.offset = std::clamp(std::isnan(state.offset) ? 0.0F : state.offset + by_hand, 0.0F, max);
    if (state.pause > 0.0F) {
        state.pause = std::max(state.pause - dt, 0.0F);
        if (state.pause > 0.0F) return by_hand == 0.0F ? static_cast<double>(state.pause) : 0.0;
        // The rest is over: the text starts moving, or jumps back to the top, in the next frame.
        if (state.at_end) reset(state);
        return 0.0;
    }
    state.offset += dt * auto_scroll_speed(frame.multiplier);
    if (state.offset >= max) {
        state.offset = max;
        state.pause = rest_seconds;
        state.at_end = true;
    }
    return 0.0;
}

double draw_scrolled_block(Painter& painter, const Rect& area, const TextBlock& block, AutoScrollState& state,
                           const ScrollFrame& frame) {
    const float visible = std::max(area.height(), 0.0F);
    // Whole points: every line of the text moves together, a point at a time (a line placed at a
    // fraction of a point lands on the pixel below it, so lines would move out of step), and the
    // area changes on screen only when the text has moved a whole point.
    const float offset = std::floor(shown_scroll_offset(state, block.size.y, visible));
    {
        const ScopedClip clip(painter, area);
        draw_text_block(painter, block, {area.min.x, area.min.y - offset});
    }
    return update_auto_scroll(state, block.size.y, visible, frame);
}

double auto_scroll_area(Painter& painter, const Rect& area, std::string_view text, const TextStyle& style,
                        HorizontalAlign align, ScrollingText& state, const ScrollFrame& frame,
                        ParagraphDirection direction) {
    const PanelText shown = trimmed_panel_text(text);
    if (shown.empty()) return std::numeric_limits<double>::infinity();

    const float width = std::max(area.width(), 0.0F);
    TextBlockCache& cache = state.layout;
    const std::uint64_t digest = shown_text_digest(shown);
    const std::int32_t width_key = tenths_key(width);
    const std::int32_t size_key = tenths_key(style.size);
    const std::uint64_t fonts = painter.font_generation();
    if (!cache.filled || cache.text_hash != digest || cache.width_key != width_key || cache.size_key != size_key ||
        cache.font_generation != fonts || cache.family != style.family || cache.colour != style.colour ||
        cache.align != align || cache.direction != direction) {
        cache.block =
            layout_text_block(painter, shown.cut ? shown_text(shown) : shown.head, style, width, align, direction);
        cache.filled = true;
        cache.text_hash = digest;
        cache.width_key = width_key;
        cache.size_key = size_key;
        cache.font_generation = fonts;
        cache.family = style.family;
        cache.colour = style.colour;
        cache.align = align;
        cache.direction = direction;
    }
    return draw_scrolled_block(painter, area, cache.block, state.scroll, frame);
}

}  // namespace merovan
