#pragma once
// What a test that opens the board window (or starts the program with one) runs under.

namespace merovan::testing {

/// LeakSanitizer options that leave the system graphics libraries' own leaks out of the report;
/// a child process that opens the window needs them in LSAN_OPTIONS.
inline constexpr const char* gui_leak_options =
    "suppressions=" MEROVAN_LSAN_SUPPRESSIONS ":fast_unwind_on_malloc=0:print_suppressions=0";

}  // namespace merovan::testing
