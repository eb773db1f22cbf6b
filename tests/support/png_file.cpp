/*
 * Checks the size against the pixel data, makes the folder and lets stb write the PNG.
 */
#include "support/png_file.hpp"

#include <stb_image_write.h>

#include <system_error>

namespace merovan::testing {

bool write_png(const std::filesystem::path& path, int width, int height, int channels,
               std::span<const std::uint8_t> pixels) {
    if (width <= 0 || height <= 0 || channels < 1 || channels > 4) return false;
    const std::size_t row = static_cast<std::size_t>(width) * static_cast<std::size_t>(channels);
    // A 4 x 2 RGB picture has rows of 12 bytes and needs 24; a longer span is accepted and its
    // surplus left unused.
    if (pixels.size() < row * static_cast<std::size_t>(height)) return false;
    std::error_code ignored;  // a folder that cannot be made fails the write below
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ignored);
    return stbi_write_png(path.c_str(), width, height, channels, pixels.data(), width * channels) != 0;
}

}  // namespace merovan::testing
