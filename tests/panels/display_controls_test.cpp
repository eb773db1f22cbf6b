/*
 * Checks the display controls from value to pixel order: how each button looks for a day offset
 * and a problem count, which flag a click raises, where the box and its buttons land, and what
 * gets painted. Looks, actions and layouts are compared as plain values. Painting goes to a
 * RecordingPainter, whose recorded operations are then read back in order, and the same type
 * serves as the text measurer for the layouts. Expected sizes and colours are written out as
 * literals, so a deliberate change to the panel has to be repeated here.
 */
#include "panels/display_controls.hpp"

#include "render/recording_painter.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace merovan {
namespace {

// The expected right edge of 1268 in the expanded layouts is this width less the 12-point distance
// from the window's edge.
constexpr Vec2 window{1280.0F, 720.0F};
constexpr Colour grey = opaque(48, 48, 48);
constexpr Colour grey_stroke = opaque(105, 105, 105);
constexpr Colour white = opaque(255, 255, 255);

// Walks control_buttons in its own order, so comparing the result with five texts also pins the
// number and order of the buttons.
std::vector<std::string> labels(std::int32_t day_offset, std::size_t problems) {
    std::vector<std::string> out;
    for (const ControlButton button : control_buttons)
        out.emplace_back(control_button_look(button, day_offset, problems).label);
    return out;
}

TEST(DisplayControls, button_labels_follow_the_day_offset_and_the_problem_count) {
    struct Case {
        std::int32_t offset;
        std::size_t problems;
        std::vector<std::string> labels;
    };
    // Only offset 0 reads TODAY; either sign gives RESET, and the problem count touches STATUS
    // alone. The smallest 32-bit value is a case because it has no positive counterpart: negating
    // it or taking its absolute value would overflow.
    const Case cases[] = {
        {0, 0, {"SETTINGS", "< DAY", "TODAY", "DAY >", "STATUS"}},
        {1, 0, {"SETTINGS", "< DAY", "RESET", "DAY >", "STATUS"}},
        {-1, 0, {"SETTINGS", "< DAY", "RESET", "DAY >", "STATUS"}},
        {std::numeric_limits<std::int32_t>::min(), 0, {"SETTINGS", "< DAY", "RESET", "DAY >", "STATUS"}},
        {0, 1, {"SETTINGS", "< DAY", "TODAY", "DAY >", "STATUS !"}},
        {12, 7, {"SETTINGS", "< DAY", "RESET", "DAY >", "STATUS !"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.offset) + " days, " + std::to_string(c.problems) + " problems");
        EXPECT_EQ(labels(c.offset, c.problems), c.labels);
    }
}

TEST(DisplayControls, button_looks) {
    struct Case {
        ButtonLook look;
        ButtonLook expected;
    };
    // Each expected look lists label, minimum size, fill, optional stroke, text colour, font size
    // and a description. STATUS has std::nullopt for its stroke, and a single problem is enough to
    // change both its label and its fill.
    const Case cases[] = {
        {menu_button_look(),
         {"MENU", {72, 36}, opaque(238, 187, 78), opaque(0, 0, 0), opaque(24, 29, 30), 14, "Open display controls"}},
        {control_button_look(ControlButton::settings, 0, 0),
         {"SETTINGS", {82, 38}, grey, grey_stroke, white, 14, "Open configuration"}},
        {control_button_look(ControlButton::previous_day, 0, 0),
         {"< DAY", {54, 38}, grey, grey_stroke, white, 14, "Test the previous day"}},
        {control_button_look(ControlButton::today_or_reset, 3, 0),
         {"RESET", {72, 38}, grey, grey_stroke, white, 14, "Return to the current date and time"}},
        {control_button_look(ControlButton::next_day, 0, 0),
         {"DAY >", {54, 38}, grey, grey_stroke, white, 14, "Test the next day"}},
        {control_button_look(ControlButton::status, 0, 0),
         {"STATUS", {82, 38}, opaque(31, 105, 72), std::nullopt, white, 14, "Open runtime diagnostics"}},
        {control_button_look(ControlButton::status, 0, 1),
         {"STATUS !", {82, 38}, opaque(150, 48, 42), std::nullopt, white, 14, "Open runtime diagnostics"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.label);
        EXPECT_EQ(c.look, c.expected);
    }
}

TEST(DisplayControls, a_click_raises_only_its_own_flag) {
    EXPECT_EQ(actions_for(std::nullopt), DisplayControlsActions{});
    // Joins the names of all raised flags, so an extra flag fails the comparison just as a missing
    // one does: settings and status together would give "open_settings open_status ". The trailing
    // space is part of the expected strings.
    const auto raised = [](const DisplayControlsActions& a) {
        std::string names;
        if (a.open_settings) names += "open_settings ";
        if (a.previous_day) names += "previous_day ";
        if (a.today_or_reset) names += "today_or_reset ";
        if (a.next_day) names += "next_day ";
        if (a.open_status) names += "open_status ";
        return names;
    };
    const std::pair<ControlButton, const char*> cases[] = {
        {ControlButton::settings, "open_settings "},
        {ControlButton::previous_day, "previous_day "},
        {ControlButton::today_or_reset, "today_or_reset "},
        {ControlButton::next_day, "next_day "},
        {ControlButton::status, "open_status "},
    };
    for (const auto& [button, flag] : cases) {
        SCOPED_TRACE(flag);
        EXPECT_EQ(raised(actions_for(button)), flag);
    }
}

TEST(DisplayControls, collapsed_the_menu_button_stands_12_points_from_the_top_right_corner) {
    const RecordingPainter measurer;
    // The same point sizes are expected in all three windows: the box follows the right edge and
    // does not scale with the window.
    for (const Vec2 size : {window, Vec2{1920.0F, 1080.0F}, Vec2{640.0F, 360.0F}}) {
        SCOPED_TRACE(size.x);
        const auto layout = layout_display_controls(size, false, 0, 0, measurer);
        ASSERT_TRUE(layout.menu.has_value());
        EXPECT_FALSE(layout.buttons.has_value());
        // The box is the 72 x 36 button plus 4 on each side, so 80 x 44. At 1280 wide it runs from
        // 1188 to 1268 and the button from 1192 to 1264.
        EXPECT_EQ(layout.box, (Rect{{size.x - 12 - 80, 12}, {size.x - 12, 12 + 44}}));
        EXPECT_EQ(*layout.menu, (Rect{{size.x - 12 - 76, 16}, {size.x - 16, 52}}));  // 72 x 36 inside a margin of 4
    }
}

TEST(DisplayControls, expanded_five_buttons_in_a_row_over_the_caption_and_collapse) {
    const RecordingPainter measurer;  // 7 points per character at 14 points: every label fits its minimum
    const auto layout = layout_display_controls(window, true, 0, 0, measurer);
    ASSERT_TRUE(layout.buttons.has_value());
    EXPECT_FALSE(layout.menu.has_value());
    const auto& b = *layout.buttons;
    const float widths[] = {82, 54, 72, 54, 82};
    // Starts from the box's own left edge, which the width check below fixes at 1268 - 384 = 884.
    // The first button is then 888 to 970 and the second 978 to 1032.
    float x = layout.box.min.x + 4;
    for (std::size_t i = 0; i < b.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(b[i], (Rect{{x, 16}, {x + widths[i], 16 + 38}}));
        x += widths[i] + 8;
    }
    // 344 points of buttons and 4 gaps of 8, inside a margin of 4, right edge 12 from the window's.
    EXPECT_EQ(layout.box.max.x, 1268);
    EXPECT_EQ(layout.box.width(), 344 + 32 + 8);
    ASSERT_TRUE(layout.caption && layout.collapse);
    EXPECT_EQ(layout.caption->min.x, layout.box.min.x + 4);
    // A lower bound, because caption and collapse button share a centre line: the shorter one is
    // pushed down, and the taller one sets the bottom of the box.
    EXPECT_GE(layout.caption->min.y, b[0].max.y + 5);
    EXPECT_EQ(layout.collapse->min.x, layout.caption->max.x + 8);
    EXPECT_LT(layout.collapse->max.x, b[4].max.x);
    EXPECT_EQ(layout.box.max.y, std::max(layout.caption->max.y, layout.collapse->max.y) + 4);
    EXPECT_EQ(layout.caption->centre().y, layout.collapse->centre().y);
}

TEST(DisplayControls, buttons_grow_for_labels_wider_than_their_minimum) {
    // With the default measurer "SETTINGS" needs 8 * 7 + 8 = 64 points and keeps its minimum of
    // 82; here it needs 120 and must grow.
    const RecordingPainter wide({{0, 0}, window}, 1.0F);  // 14 points per character
    // Two problems make the last label "STATUS !", 8 characters instead of 6, so its width also
    // shows that the layout measures the current label.
    const auto layout = layout_display_controls(window, true, 5, 2, wide);
    ASSERT_TRUE(layout.buttons.has_value());
    // "SETTINGS": 8 characters of 14 points and 4 points each side; "< DAY": 5 of them.
    EXPECT_EQ((*layout.buttons)[0].width(), 8 * 14 + 8);
    EXPECT_EQ((*layout.buttons)[1].width(), 5 * 14 + 8);
    EXPECT_EQ((*layout.buttons)[4].width(), 8 * 14 + 8);  // "STATUS !"
    EXPECT_EQ((*layout.buttons)[0].height(), 38);
    // Wider buttons extend the box to the left; its right edge stays put.
    EXPECT_EQ(layout.box.max.x, 1268);
}

TEST(DisplayControls, a_button_paints_its_fill_stroke_and_centred_label) {
    RecordingPainter painter;
    const Rect rect{{100, 10}, {182, 48}};
    draw_control_button(painter, rect, control_button_look(ControlButton::settings, 0, 0), {});
    // Stops the test before the indexing below. std::get throws if an operation is of another
    // kind, so the order is checked too: fill, then stroke, then text on top.
    ASSERT_EQ(painter.ops().size(), 3u);
    EXPECT_EQ(std::get<FillRectOp>(painter.ops()[0]).colour, grey);
    const auto& stroke = std::get<StrokeRectOp>(painter.ops()[1]);
    EXPECT_EQ(stroke.rect, rect);
    EXPECT_EQ(stroke.colour, grey_stroke);
    EXPECT_EQ(stroke.width, 1.0F);
    const auto& label = std::get<TextOp>(painter.ops()[2]);
    EXPECT_EQ(label.text, "SETTINGS");
    EXPECT_EQ(label.style, (TextStyle{FontFamily::proportional, 14, white}));
    EXPECT_EQ(label.bounds.centre(), rect.centre());

    // STATUS has no stroke; a held button shows a darker fill.
    painter.clear();
    draw_control_button(painter, rect, control_button_look(ControlButton::status, 0, 0), {true, true});
    ASSERT_EQ(painter.ops().size(), 2u);
    const Colour held = std::get<FillRectOp>(painter.ops()[0]).colour;
    // 105 is the green channel of the idle STATUS fill. Only the direction is checked, so the held
    // shade may change, but it must stay opaque.
    EXPECT_LT(held.g, 105);
    EXPECT_EQ(held.a, 255);
}

TEST(DisplayControls, the_box_is_black_at_alpha_225_in_a_gold_stroke_with_the_caption_when_expanded) {
    const RecordingPainter measurer;
    RecordingPainter painter;
    draw_display_controls_box(painter, layout_display_controls(window, false, 0, 0, measurer));
    // Exactly two operations: the collapsed layout has no caption, and the menu button is not
    // painted by this call.
    ASSERT_EQ(painter.ops().size(), 2u);
    EXPECT_EQ(std::get<FillRectOp>(painter.ops()[0]).colour, unmultiplied(0, 0, 0, 225));
    EXPECT_EQ(std::get<StrokeRectOp>(painter.ops()[1]).colour, opaque(235, 190, 62));
    EXPECT_EQ(std::get<StrokeRectOp>(painter.ops()[1]).width, 1.0F);
    EXPECT_EQ(std::get<StrokeRectOp>(painter.ops()[1]).radius, 0.0F);

    painter.clear();
    const auto expanded = layout_display_controls(window, true, 0, 0, measurer);
    draw_display_controls_box(painter, expanded);
    ASSERT_EQ(painter.texts().size(), 1u);
    EXPECT_EQ(painter.texts()[0].text, "Display controls");
    EXPECT_EQ(painter.texts()[0].style, (TextStyle{FontFamily::proportional, 11, opaque(180, 180, 180)}));
    // The text must be painted in the very rectangle the layout reserved for it.
    EXPECT_EQ(painter.texts()[0].bounds, *expanded.caption);
}

}  // namespace
}  // namespace merovan
