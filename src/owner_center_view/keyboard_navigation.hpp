#pragma once
// The Owner Center, the guided setup and System Status by keyboard alone, on Dear ImGui 1.86's own
// keyboard navigation (arrows move the focus, Space activates, Escape cancels) with what 1.86
// leaves out for an owner who has only a keyboard:
//
//   key               1.86 alone                                  with enable_keyboard_navigation
//   ---------------   -----------------------------------------   -------------------------------------
//   Return            starts a text or number entry only           also activates the focused control
//   Tab, Shift+Tab    text fields only; with none being edited,    every control inside TabStops, in the
//                     starts again at the first one                order drawn, on from the focused one
//   Tab               leaves the focus mark hidden                 shows it, as the arrows do
//   Space, Return     do nothing while the mark is hidden (after   show it and act on the focused control
//                     the pointer was used, or before any key)     (a window's first control at its opening)
//
// The focus mark is the toolkit's navigation highlight, in the colour of ImGuiCol_NavHighlight.

namespace merovan {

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

}  // namespace merovan
