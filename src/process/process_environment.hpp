#pragma once
// Where the board looks for the outside programs it starts (the file dialog, ffmpeg, yt-dlp, the
// outside players, the browser). Start-up reads it once from the program's own environment and
// hands it to whatever starts programs; tests hand their own, pointing at stub programs.

#include <optional>
#include <string>

namespace merovan {

struct ProcessEnvironment {
    /// A PATH value (folders joined by ":"; an empty entry is the current folder); none when the
    /// program's PATH was not set.
    std::optional<std::string> search_path;

    bool operator==(const ProcessEnvironment&) const = default;
};

}  // namespace merovan
