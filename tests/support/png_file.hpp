#pragma once
// Pictures the tests leave for a person to look at, written as PNG files.

#include <cstdint>
#include <filesystem>
#include <span>

namespace merovan::testing {

/// Writes `pixels` (`width` x `height`, `channels` bytes a pixel: 3 RGB or 4 RGBA, rows packed, top
/// row first) as a PNG file at `path`, creating its folder. False when the pixels are too few for
/// the size or the file could not be written.
bool write_png(const std::filesystem::path& path, int width, int height, int channels,
               std::span<const std::uint8_t> pixels);

}  // namespace merovan::testing
