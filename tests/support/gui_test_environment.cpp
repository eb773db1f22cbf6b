// Set-up of every test program that opens the board window (linked whole into it).

#include "support/gui_test_environment.hpp"

#include <cstdlib>

// Read by LeakSanitizer when the program starts (LSAN_OPTIONS, when set, comes on top).
extern "C" __attribute__((used, visibility("default"))) const char* __lsan_default_options() {
    return merovan::testing::gui_leak_options;
}

namespace {

// Before main: the off-screen video driver and no sound, unless the caller chose drivers.
const bool drivers_chosen = [] {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}();

}  // namespace
