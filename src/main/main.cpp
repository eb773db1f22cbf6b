// merovan: the display board. Reads no command-line arguments; see README for the configuration search.

#include "common/log.hpp"
#include "main/renderer_threads.hpp"
#include "main/start_up.hpp"
#include "process/child_process.hpp"

int main() {
    merovan::log::install_from_environment();
    const merovan::StartEnvironment environment = merovan::StartEnvironment::from_process();
    merovan::set_software_renderer_threads(environment);  // before the window loads the GL driver
    const auto started = merovan::run_board(environment);
    // The window has closed (also on SIGTERM, which SDL turns into a request to close it): ffmpeg,
    // yt-dlp and the file dialog go with the board, silent ones too, and none is left unreaped.
    merovan::end_child_processes();
    if (!started) {
        merovan::report_start_error(started.error());
        return 1;
    }
    return 0;
}
