#pragma once
// Whose keys Page Up, Page Down and Home are. They move the board's day (test mode) only while
// none of the board's windows has the keyboard; while one has it they are that window's own keys
// (they scroll its page or move the caret in its field) and the board's day stays.
//
//   Owner Center or guided setup   System Status                        the day keys belong to
//   ----------------------------   ----------------------------------   ------------------------
//   shown                          any                                  the Owner Center
//   not shown                      shown, with the keyboard's focus     System Status
//   not shown                      shown, the focus elsewhere           the board
//   not shown                      not shown                            the board
//
// The Owner Center has the keyboard for as long as it is shown, whether or not a field is being
// typed in and also after a click beside it: an owner working in it never moves the board's day by
// a key (its Testing controls do that on purpose). System Status is a small window beside the
// board's display controls, so it has the keyboard only while it has the focus.

namespace merovan {

/// The board's windows in a frame, as the keys see them.
struct BoardWindowsShown {
    bool owner_center = false;    // the Owner Center or the guided setup is shown
    bool status = false;          // System Status is shown
    bool status_focused = false;  // the keyboard's focus is inside System Status
};

/// True when Page Up, Page Down and Home move the board's day (the table above).
bool day_keys_reach_board(const BoardWindowsShown& windows);

}  // namespace merovan
