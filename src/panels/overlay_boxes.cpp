/*
 * Sizes and paints the two boxes laid over the board: the countdown at the top centre and the test
 * badge in the top-left corner. For each, the text is measured, a layout function that needs no
 * painter turns the sizes into a box and text positions, and the result is painted. Each box is
 * therefore as large as its text requires.
 */
#include "panels/overlay_boxes.hpp"

#include <algorithm>

namespace merovan {
namespace {

constexpr float countdown_top = 18.0F;
constexpr Insets countdown_margin{14.0F, 14.0F, 10.0F, 10.0F};
constexpr float countdown_text_size = 28.0F;
constexpr Colour countdown_fill = unmultiplied(180, 0, 0, 210);
constexpr Colour white = opaque(255, 255, 255);
constexpr float countdown_stroke = 2.0F;
constexpr float countdown_radius = 10.0F;

constexpr Vec2 badge_corner{10.0F, 10.0F};
constexpr Insets badge_margin{10.0F, 10.0F, 6.0F, 6.0F};
constexpr float badge_text_size = 16.0F;
constexpr float badge_hint_size = 12.0F;
constexpr float badge_line_gap = 5.0F;  // the board style's vertical item spacing
constexpr float badge_fill_factor = 0.85F;
constexpr float badge_stroke = 1.0F;

}  // namespace

// The box is centred on the window and grows equally to both sides as the text widens, while its
// top stays 18 below the window's top edge.
CountdownBoxLayout layout_countdown_box(const Rect& window, Vec2 text_size) {
    const Vec2 size{text_size.x + countdown_margin.left + countdown_margin.right,
                    text_size.y + countdown_margin.top + countdown_margin.bottom};
    const Vec2 min{window.centre().x - size.x * 0.5F, window.min.y + countdown_top};
    return {{min, min + size}, min + Vec2{countdown_margin.left, countdown_margin.top}};
}

void draw_countdown_box(Painter& painter, const Rect& window, std::string_view shaped_text) {
    // Measures the shaped text, the same string that is painted below, so the box fits what
    // appears on screen.
    const Vec2 text_size = painter.measure_text(shaped_text, FontFamily::proportional, countdown_text_size);
    const CountdownBoxLayout layout = layout_countdown_box(window, text_size);
    painter.fill_rect(layout.box, countdown_fill, countdown_radius);
    painter.stroke_rect(layout.box, white, countdown_stroke, countdown_radius);
    painter.text(layout.text_at, shaped_text, {FontFamily::proportional, countdown_text_size, white});
}

TestBadgeLayout layout_test_badge(const Rect& window, Vec2 text_size, Vec2 hint_size) {
    // The wider line sets the width, and the heights add up with the gap. Lines of 120 x 20 and
    // 150 x 14 give content of 150 x 39.
    const Vec2 content{std::max(text_size.x, hint_size.x), text_size.y + badge_line_gap + hint_size.y};
    const Vec2 size{content.x + badge_margin.left + badge_margin.right,
                    content.y + badge_margin.top + badge_margin.bottom};
    // Counted from the window's own corner, so a window rectangle that does not start at (0, 0)
    // works too.
    const Vec2 corner = window.min + badge_corner;
    const Vec2 text_at = corner + Vec2{badge_margin.left, badge_margin.top};
    // The hint shares the text's left edge and starts below it: under a text 20 high it stands 25
    // lower.
    return {{corner, corner + size}, text_at, text_at + Vec2{0.0F, text_size.y + badge_line_gap}};
}

void draw_test_badge_box(Painter& painter, const Rect& window, const ThemePalette& palette, std::string_view text) {
    const TestBadgeLayout layout =
        layout_test_badge(window, painter.measure_text(text, FontFamily::proportional, badge_text_size),
                          painter.measure_text(test_badge_hint, FontFamily::proportional, badge_hint_size));
    // The fill comes first, since it would otherwise cover the stroke and both lines.
    painter.fill_rect(layout.box, scaled(palette.card_fill, badge_fill_factor));
    painter.stroke_rect(layout.box, palette.frame_stroke, badge_stroke);
    painter.text(layout.text_at, text, {FontFamily::proportional, badge_text_size, palette.accent_color});
    painter.text(layout.hint_at, test_badge_hint, {FontFamily::proportional, badge_hint_size, palette.muted_text});
}

}  // namespace merovan
