/*
 * Decides who gets the day keys, ignoring status_focused while status is false.
 */
#include "app/board_keys.hpp"

namespace merovan {

bool day_keys_reach_board(const BoardWindowsShown& windows) {
    if (windows.owner_center) return false;
    return !(windows.status && windows.status_focused);
}

}  // namespace merovan
