#pragma once
// What the live-stream code needs from outside the board, in one record that every worker copies:
// where the StreamVu viewer service is, where outside programs are looked for, and the time limits.
// The board uses the defaults; tests point them at a loopback server and at stub programs.

#include "stream_presets/stream_presets.hpp"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace merovan {

struct StreamServices {
    std::string streamvu_base = std::string(product::streamvu_viewer_base);  // lookups under it
    std::optional<std::filesystem::path> ca_file;  // trusted roots for the lookups; none: the system's
    std::optional<std::string> search_path;  // where ffmpeg, yt-dlp, mpv, vlc, xdg-open are looked for; none: PATH
    std::chrono::milliseconds lookup_timeout{15'000};   // each StreamVu lookup, whole exchange
    std::chrono::milliseconds yt_dlp_deadline{60'000};  // yt-dlp is killed after it
    std::chrono::milliseconds probe_deadline{10'000};   // "ffmpeg -version", "yt-dlp --version"
};

}  // namespace merovan
