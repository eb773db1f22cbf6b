// Set-up of every test program that opens the board window (linked whole into it).

#include "support/gui_test_environment.hpp"

#include <cstdlib>

// Read by LeakSanitizer when the program starts (LSAN_OPTIONS, when set, comes on top).
extern "C" __attribute__((used, visibility("default"))) const char* __lsan_default_options() {
    return merovan::testing::gui_leak_options;
}

namespace {

// Before main: the off-screen video driver and no sound, unless the caller chose drivers.
// Under AddressSanitizer also Mesa's softpipe renderer rather than llvmpipe: llvmpipe compiles its
// shaders with LLVM, which registers their unwind tables under libgcc's lock and allocates while
// holding it; the slow unwinding of the leak options (gui_leak_options) then waits on that same
// lock in malloc, and the first frame that draws anything hangs. (softpipe is about five times
// slower, so the other builds keep llvmpipe.)
const bool drivers_chosen = [] {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
#if defined(__SANITIZE_ADDRESS__)
    ::setenv("GALLIUM_DRIVER", "softpipe", 0);
#endif
    return true;
}();

}  // namespace
