#pragma once
// Small shell scripts standing in for outside programs (ffmpeg, yt-dlp, mpv, ...), put in a folder
// that a test hands to the code under test as its program search path.

#include <filesystem>
#include <string_view>

namespace merovan::testing {

/// Writes `folder`/`name` as an executable "#!/bin/sh" script with `body` after the first line.
std::filesystem::path write_stub_program(const std::filesystem::path& folder, std::string_view name,
                                         std::string_view body);

}  // namespace merovan::testing
