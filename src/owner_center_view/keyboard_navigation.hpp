#pragma once
// The Owner Center, the guided setup and System Status by keyboard alone, on Dear ImGui 1.86's own
// keyboard navigation (arrows move the focus, Space activates, Escape cancels) with what 1.86
// leaves out for an owner who has only a keyboard:
//
//   key               1.86 alone                                  with enable_keyboard_navigation
//   ---------------   -----------------------------------------   -------------------------------------
//   Return            starts a text or number entry only           also activates the focused control,
//                                                                  once however long it is held
//   Tab, Shift+Tab    text fields only; with none being edited,    every control inside TabStops, in the
//                     starts again at the first one                order drawn, on from the focused one
//   Tab               leaves the focus mark hidden                 shows it, as the arrows do
//   Space, Return     do nothing while the mark is hidden (after   show it and act on the focused control
//                     the pointer was used, or before any key)     (a window's first control at its opening)
//   Escape            closes a drop-down, ends a field's entry     the same; else puts a tooltip away; else
//                                                                  is left to the board to close a window
//   Page Up,          move the focus a page on; out of a page      scroll the area the focus is in (the
//   Page Down         area onto its window's last control (the     page area from the window's own
//                     Owner Center's SAVE & APPLY), page unmoved   buttons) by its height; focus stays
//   (a focused        the focus is on nothing: no mark, and Tab    while the mark shows, the focus goes to
//   control goes)     starts again at the first control            the nearest control above its place
//                                                                  (else below, else the window's first)
//
// The focus mark is the toolkit's navigation highlight, in the colour of ImGuiCol_NavHighlight.

namespace merovan {

/// What the Escape pressed for this frame is for, topmost first.
enum class EscapeUse : unsigned char {
    none,     // no Escape went down for this frame
    toolkit,  // an open drop-down or pop-up closes, or the field being edited lets go (the toolkit's own)
    tooltip,  // the tooltip shown goes until the pointer moves or another control is hovered or focused
    windows,  // nothing of the toolkit's: the board closes its topmost window
};

/// Turns the toolkit's keyboard navigation on for the current GUI context, with the additions
/// above for every later frame of that context.
void enable_keyboard_navigation();

/// Every control drawn while it lives is a Tab stop (1.86 makes only text and number fields
/// ones). A control reached by Tab is focused; a text or number field also starts its entry.
class TabStops {
public:
    TabStops();
    ~TabStops();
    TabStops(const TabStops&) = delete;
    TabStops& operator=(const TabStops&) = delete;
};

/// True while the keyboard is in use: the focus mark shows (the pointer hides it again).
bool keyboard_in_use();

/// Shows the focus mark on the focused control (a window opened by a key).
void show_focus_mark();

/// Called first inside a window or child being drawn: the focus moves to its first control from
/// the next frame on (a page opened by keyboard starts there).
void focus_first_control();

/// The Escape of this frame, as the toolkit was handed it (one press a frame at most).
EscapeUse escape_this_frame();

/// True when the keyboard's focus is inside the window called `name` (or one of its children).
bool window_has_focus(const char* name);

}  // namespace merovan
