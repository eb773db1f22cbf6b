#pragma once
// The display controls: a MENU button in the window's top-right corner that opens into a row of
// five buttons for the owner at the board (by touch or mouse). This header holds everything about
// them that needs no GUI toolkit: what each button says and looks like, which flag it raises, and
// where everything stands. The ImGui side (ui/display_controls_view.hpp) only hit-tests and paints.
//
//   button      label                                   fill             flag
//   SETTINGS    "SETTINGS"                              (48, 48, 48)     open_settings
//   < DAY       "< DAY"                                 (48, 48, 48)     previous_day
//   TODAY       "TODAY", "RESET" while the day          (48, 48, 48)     today_or_reset
//               offset is not 0 (a time override alone
//               still reads "TODAY")
//   DAY >       "DAY >"                                 (48, 48, 48)     next_day
//   STATUS      "STATUS", "STATUS !" when the live      (31, 105, 72),   open_status
//               configuration has problems              (150, 48, 42)
//
// The flags live for one frame: the clicked button's flag is true in the frame of the click, and
// every other flag is false.
//
// Geometry (points, fixed whatever the window's size):
//   box        framed area: its top-right corner 12 left of the window's right edge and 12 below
//              its top; stroke 1.0 (235, 190, 62), fill black at alpha 225, inner margin 4
//   collapsed  the MENU button alone, at least 72 x 36
//   expanded   the five buttons in a row, 8 apart, at least 82/54/72/54/82 x 38; 5 below them the
//              caption "Display controls" (11 points) and, 8 to its right, the small "Collapse"
//   buttons    at least their minimum size, wider when the label and 4 points each side need it;
//              the label centred

#include "render/colour.hpp"
#include "render/geometry.hpp"
#include "render/painter.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace merovan {

/// What the display controls ask of the board in one frame; all false unless a button was clicked.
struct DisplayControlsActions {
    bool open_settings = false;   // SETTINGS: open or close the Owner Center
    bool previous_day = false;    // < DAY: test day offset - 1
    bool today_or_reset = false;  // TODAY / RESET: offset 0, no time override
    bool next_day = false;        // DAY >: test day offset + 1
    bool open_status = false;     // STATUS: show the System Status window

    bool operator==(const DisplayControlsActions&) const = default;
};

/// The five buttons of the expanded controls, left to right.
enum class ControlButton : std::uint8_t { settings, previous_day, today_or_reset, next_day, status };
inline constexpr std::array<ControlButton, 5> control_buttons{ControlButton::settings, ControlButton::previous_day,
                                                              ControlButton::today_or_reset, ControlButton::next_day,
                                                              ControlButton::status};

/// The actions of a frame in which `clicked` was clicked (none: no button).
DisplayControlsActions actions_for(std::optional<ControlButton> clicked);

/// How a button looks.
struct ButtonLook {
    std::string_view label;
    Vec2 min_size;
    Colour fill;
    std::optional<Colour> stroke;  // 1 point wide; none: no stroke
    Colour text;
    float text_size = 14.0F;
    std::string_view tooltip;  // empty: none

    bool operator==(const ButtonLook&) const = default;
};

/// The collapsed controls' MENU button.
ButtonLook menu_button_look();
/// One of the five buttons, for the test day offset and the number of configuration problems.
ButtonLook control_button_look(ControlButton button, std::int32_t day_offset, std::size_t problem_count);
/// The small "Collapse" button under the expanded row.
ButtonLook collapse_button_look();

/// The framed area's look.
inline constexpr Colour controls_box_fill = unmultiplied(0, 0, 0, 225);
inline constexpr Colour controls_box_stroke = opaque(235, 190, 62);
/// The caption beside the Collapse button.
inline constexpr std::string_view controls_caption = "Display controls";
inline constexpr Colour controls_caption_colour = opaque(180, 180, 180);
inline constexpr float controls_caption_size = 11.0F;

/// Where the controls stand in a window.
struct DisplayControlsLayout {
    Rect box;                                    // the framed area
    std::optional<Rect> menu;                    // collapsed: the MENU button
    std::optional<std::array<Rect, 5>> buttons;  // expanded: the five buttons, left to right
    std::optional<Rect> caption;                 // expanded: the caption's line
    std::optional<Rect> collapse;                // expanded: the Collapse button

    bool operator==(const DisplayControlsLayout&) const = default;
};

/// The controls' rectangles in a window of `window_size` points, collapsed or expanded, with the
/// labels of this day offset and problem count measured by `measurer`.
DisplayControlsLayout layout_display_controls(Vec2 window_size, bool expanded, std::int32_t day_offset,
                                              std::size_t problem_count, const TextMeasurer& measurer);

/// What the pointer does to a button in this frame.
struct ButtonState {
    bool hovered = false;
    bool held = false;  // pressed and not yet released: the button shows darker
};

/// Paints a button: its fill, its stroke, and its label centred.
void draw_control_button(Painter& painter, const Rect& rect, const ButtonLook& look, ButtonState state);

/// Paints the box and the caption of the controls; the buttons are painted one by one on top.
void draw_display_controls_box(Painter& painter, const DisplayControlsLayout& layout);

}  // namespace merovan
