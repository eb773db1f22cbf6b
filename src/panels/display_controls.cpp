/*
 * Works out the look, position and action of the display controls, and paints their box, caption
 * and buttons. The layout depends on the looks: a button's label is measured to get its size, so
 * the same day offset and problem count must be used for layout and painting, or a label may not
 * fit its rectangle. Nothing is kept between calls; whether the controls are expanded comes from
 * the caller. The box has to be painted before the buttons, since its fill covers the area they
 * stand on.
 */
#include "panels/display_controls.hpp"

#include <algorithm>

namespace merovan {
namespace {

constexpr float window_inset = 12.0F;  // from the window's right and top edges
constexpr float box_margin = 4.0F;     // inside the box's stroke
constexpr float box_stroke = 1.0F;
constexpr float button_stroke = 1.0F;
constexpr float item_gap_x = 8.0F;  // the board style's item spacing
constexpr float item_gap_y = 5.0F;
constexpr Vec2 label_padding{4.0F, 1.0F};  // around a label inside its button

constexpr Colour button_grey = opaque(48, 48, 48);
constexpr Colour button_grey_stroke = opaque(105, 105, 105);
constexpr Colour white = opaque(255, 255, 255);

// Held buttons show their fill a quarter of the way to black.
Colour darker(Colour colour) {
    // The product is computed as an int, so 255 * 3 does not overflow the byte; the division then
    // rounds down. The resting grey 48 becomes 36. Alpha is left as it was.
    const auto shade = [](std::uint8_t c) { return static_cast<std::uint8_t>(c * 3 / 4); };
    return {shade(colour.r), shade(colour.g), shade(colour.b), colour.a};
}

// The minimum size holds until the label and its padding need more, separately for width and
// height. With a minimum width of 72, a label 60 wide needs 68 and stays at 72, while one 70 wide
// gives 78.
Vec2 button_size(const ButtonLook& look, const TextMeasurer& measurer) {
    const Vec2 text = measurer.measure_text(look.label, FontFamily::proportional, look.text_size);
    return {std::max(look.min_size.x, text.x + 2.0F * label_padding.x),
            std::max(look.min_size.y, text.y + 2.0F * label_padding.y)};
}

Rect rect_at(Vec2 top_left, Vec2 size) { return {top_left, top_left + size}; }

}  // namespace

DisplayControlsActions actions_for(std::optional<ControlButton> clicked) {
    DisplayControlsActions actions;
    // Without a click every flag keeps its default of false; with one, the switch raises exactly
    // one.
    if (!clicked) return actions;
    switch (*clicked) {
        case ControlButton::settings: actions.open_settings = true; break;
        case ControlButton::previous_day: actions.previous_day = true; break;
        case ControlButton::today_or_reset: actions.today_or_reset = true; break;
        case ControlButton::next_day: actions.next_day = true; break;
        case ControlButton::status: actions.open_status = true; break;
    }
    return actions;
}

ButtonLook menu_button_look() {
    return {"MENU", {72.0F, 36.0F},         opaque(238, 187, 78), opaque(0, 0, 0), opaque(24, 29, 30),
            14.0F,  "Open display controls"};
}

ButtonLook control_button_look(ControlButton button, std::int32_t day_offset, std::size_t problem_count) {
    switch (button) {
        case ControlButton::settings:
            return {"SETTINGS", {82.0F, 38.0F}, button_grey, button_grey_stroke, white, 14.0F, "Open configuration"};
        case ControlButton::previous_day:
            return {"< DAY", {54.0F, 38.0F}, button_grey, button_grey_stroke, white, 14.0F, "Test the previous day"};
        case ControlButton::today_or_reset:
            return {day_offset == 0 ? "TODAY" : "RESET",  {72.0F, 38.0F}, button_grey, button_grey_stroke, white, 14.0F,
                    "Return to the current date and time"};
        case ControlButton::next_day:
            return {"DAY >", {54.0F, 38.0F}, button_grey, button_grey_stroke, white, 14.0F, "Test the next day"};
        case ControlButton::status:
            // The toolkit's default stroke for a resting button is none.
            return {problem_count == 0 ? "STATUS" : "STATUS !",
                    {82.0F, 38.0F},
                    problem_count == 0 ? opaque(31, 105, 72) : opaque(150, 48, 42),
                    std::nullopt,
                    white,
                    14.0F,
                    "Open runtime diagnostics"};
    }
    // Reached only by a value outside the enumeration. There is no default case, so compilers can
    // warn when a new enumerator is not handled.
    return {};
}

ButtonLook collapse_button_look() {
    // The zero minimum leaves the size to the label and its padding alone.
    return {"Collapse", {0.0F, 0.0F}, opaque(60, 60, 60), std::nullopt, opaque(210, 210, 210), 12.0F, {}};
}

// Sizes are measured first and everything is placed relative to (0, 0), because the box hangs from
// the window's right edge and its left edge is known only once the content's width is. The
// rectangles are then shifted into the window.
DisplayControlsLayout layout_display_controls(Vec2 window_size, bool expanded, std::int32_t day_offset,
                                              std::size_t problem_count, const TextMeasurer& measurer) {
    DisplayControlsLayout layout;
    Vec2 content{};  // the content's size
    if (!expanded) {
        content = button_size(menu_button_look(), measurer);
    } else {
        std::array<Vec2, 5> sizes{};
        float row_width = 0.0F;
        float row_height = 0.0F;
        for (std::size_t i = 0; i < control_buttons.size(); ++i) {
            sizes[i] = button_size(control_button_look(control_buttons[i], day_offset, problem_count), measurer);
            // The gap goes before every button but the first, so five buttons have four gaps. At
            // their minimum widths the row is 82 + 54 + 72 + 54 + 82 + 32 = 376 wide.
            row_width += sizes[i].x + (i == 0 ? 0.0F : item_gap_x);
            row_height = std::max(row_height, sizes[i].y);
        }
        const Vec2 caption = measurer.measure_text(controls_caption, FontFamily::proportional, controls_caption_size);
        const Vec2 collapse = button_size(collapse_button_look(), measurer);
        const float second_height = std::max(caption.y, collapse.y);
        const float second_width = caption.x + item_gap_x + collapse.x;
        // The wider of the two lines sets the width, so a long caption cannot push the Collapse
        // button out of the box.
        content = {std::max(row_width, second_width), row_height + item_gap_y + second_height};

        // Placed relative to the box's top-left corner, moved into the window below.
        std::array<Rect, 5> buttons{};
        float x = 0.0F;
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            buttons[i] = rect_at({x, 0.0F}, sizes[i]);
            x += sizes[i].x + item_gap_x;
        }
        layout.buttons = buttons;
        const float second_top = row_height + item_gap_y;
        // The caption and the Collapse button are each centred in the height of the taller one: a
        // caption 14 high beside a button 17 high starts 1.5 lower.
        layout.caption = rect_at({0.0F, second_top + (second_height - caption.y) * 0.5F}, caption);
        layout.collapse = rect_at({caption.x + item_gap_x, second_top + (second_height - collapse.y) * 0.5F}, collapse);
    }
    const Vec2 box_size = content + Vec2{2.0F * box_margin, 2.0F * box_margin};
    // The top-right corner is fixed, so wider content grows to the left. In a window 1920 wide,
    // content 72 wide gives a box of 80 from 1828 to 1908.
    layout.box = rect_at({window_size.x - window_inset - box_size.x, window_inset}, box_size);

    const Vec2 origin = layout.box.min + Vec2{box_margin, box_margin};
    // Moves both corners by the same amount, which keeps the size.
    const auto place = [&](Rect& r) { r = {r.min + origin, r.max + origin}; };
    if (!expanded) {
        layout.menu = rect_at(origin, content);
    } else {
        // The three optionals were filled in the expanded branch above, so they can be
        // dereferenced here.
        for (Rect& r : *layout.buttons) place(r);
        place(*layout.caption);
        place(*layout.collapse);
    }
    return layout;
}

void draw_control_button(Painter& painter, const Rect& rect, const ButtonLook& look, ButtonState state) {
    painter.fill_rect(rect, state.held ? darker(look.fill) : look.fill);
    if (look.stroke) painter.stroke_rect(rect, *look.stroke, button_stroke);
    // Measured with the font and size it is painted with; otherwise half of this size would not
    // centre the label.
    const Vec2 text = painter.measure_text(look.label, FontFamily::proportional, look.text_size);
    painter.text(rect.centre() - text * 0.5F, look.label, {FontFamily::proportional, look.text_size, look.text});
}

void draw_display_controls_box(Painter& painter, const DisplayControlsLayout& layout) {
    painter.fill_rect(layout.box, controls_box_fill);
    painter.stroke_rect(layout.box, controls_box_stroke, box_stroke);
    // Absent while collapsed, when the box holds only the MENU button.
    if (layout.caption)
        painter.text(layout.caption->min, controls_caption,
                     {FontFamily::proportional, controls_caption_size, controls_caption_colour});
}

}  // namespace merovan
