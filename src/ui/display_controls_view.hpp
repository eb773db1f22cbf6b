#pragma once
// The display controls in the GUI toolkit: a borderless toolkit window over the box that
// panels/display_controls.hpp lays out, kept in front of every other window, with an invisible
// button over each button's rectangle for the pointer (click, hover, tooltip) and the keyboard
// (Tab or an arrow, while no other window has the keyboard's focus, focuses MENU; Return or Space
// activates; the focus mark shows around the focused button). Everything else is painted through
// the Painter, from the layout of this frame, so the controls stand in place from their first frame.

#include "panels/display_controls.hpp"

#include <cstddef>
#include <cstdint>

namespace merovan {

class FontAtlas;

/// Shows the display controls in this frame (between NewFrame and Render). `menu_open` is the
/// expanded flag: MENU sets it, Collapse clears it (the change shows from the next frame). Returns
/// the flag of the button clicked in this frame, if any.
DisplayControlsActions display_controls_overlay(bool& menu_open, std::int32_t day_offset, std::size_t problem_count,
                                                const FontAtlas& fonts);

}  // namespace merovan
