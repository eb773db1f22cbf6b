#pragma once
// How many threads Mesa's software rasteriser (llvmpipe, the OpenGL of a PC without a fast GPU)
// draws with. Left alone it starts one per core and wakes them all for every frame; the board at
// rest repaints only what changed (a ticker strip, a scrolling text), so most of that work is the
// threads waiting for each other. Measured on Xvfb with the ticker moving at 60 frames a second
// (scripts/measure-idle): 1920x1080 0.40 of a core with 8 threads, 0.25 with 2, 0.20 with 1;
// 3840x2160 0.36, 0.21 and 0.18. Two threads keep a whole repaint (a resize, a new theme) fast.
// A value the owner set is kept; other drivers do not read the variable.

#include "main/start_environment.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace merovan {

inline constexpr std::string_view software_renderer_threads_variable = "LP_NUM_THREADS";
inline constexpr std::string_view software_renderer_threads = "2";

/// The value to give LP_NUM_THREADS before the window opens: two threads when the variable is not
/// set; nothing when it is.
std::optional<std::string> software_renderer_threads_to_set(const StartEnvironment& env);

/// Sets LP_NUM_THREADS in this process as software_renderer_threads_to_set says.
void set_software_renderer_threads(const StartEnvironment& env);

}  // namespace merovan
