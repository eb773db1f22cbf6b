/*
 * Decides from the captured variables but writes to the live process environment, so `env` does
 * not show the new value afterwards.
 */
#include "main/renderer_threads.hpp"

#include <cstdlib>

namespace merovan {

std::optional<std::string> software_renderer_threads_to_set(const StartEnvironment& env) {
    // A variable set to an empty value counts as set.
    if (env.variables.contains(software_renderer_threads_variable)) return std::nullopt;
    return std::string(software_renderer_threads);
}

void set_software_renderer_threads(const StartEnvironment& env) {
    if (const auto value = software_renderer_threads_to_set(env))
        ::setenv(std::string(software_renderer_threads_variable).c_str(), value->c_str(), 0);
}

}  // namespace merovan
