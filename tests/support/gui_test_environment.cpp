// Set-up of every test program that opens the board window (linked whole into it).

#include "support/gui_test_environment.hpp"

#include <cstdlib>

// Read by LeakSanitizer when the program starts (LSAN_OPTIONS, when set, comes on top).
extern "C" __attribute__((used, visibility("default"))) const char* __lsan_default_options() {
    return merovan::testing::gui_leak_options;
}

namespace {

// Before main: the off-screen video driver and no sound, unless the caller chose drivers. Mesa draws
// with softpipe: llvmpipe's shader compiler deadlocks in the unwinder when LeakSanitizer unwinds
// slowly on every allocation (fast_unwind_on_malloc=0 above), and softpipe compiles no code.
const bool drivers_chosen = [] {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::setenv("GALLIUM_DRIVER", "softpipe", 0);
    return true;
}();

}  // namespace
