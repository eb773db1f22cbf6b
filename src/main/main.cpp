// merovan: the display board. Reads no command-line arguments; see README for the configuration search.

#include "common/log.hpp"
#include "main/start_up.hpp"

#include <cstdio>

int main() {
    merovan::log::install_from_environment();
    const auto started = merovan::run_board(merovan::StartEnvironment::from_process());
    if (!started) {
        std::fputs(merovan::format_start_error(started.error()).c_str(), stderr);
        return 1;
    }
    return 0;
}
