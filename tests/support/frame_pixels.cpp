/*
 * Copies pixels out of the framebuffer bound for reading and turns the rows over, since OpenGL's
 * row 0 is the bottom one. The readers of whole pictures end in read_bound_pixels; the one that
 * takes a framebuffer binds it around that call and then puts the earlier binding back.
 */
#include "support/frame_pixels.hpp"

#include <SDL.h>
#define GL_GLEXT_PROTOTYPES 1  // OpenGL 3 calls straight from the system's GL library
#include <SDL_opengl.h>

#include <algorithm>

namespace merovan::testing {
namespace {

std::array<int, 2> drawable_size() {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(SDL_GL_GetCurrentWindow(), &width, &height);
    return {width, height};
}

}  // namespace

FramePixels read_bound_pixels(int width, int height, int channels) {
    FramePixels out{width, height, channels, {}};
    // An unusable size or channel count gives empty `bytes`, while the width, height and channels
    // asked for still stand in the result.
    if (width <= 0 || height <= 0 || (channels != 3 && channels != 4)) return out;
    const std::size_t row = static_cast<std::size_t>(width) * static_cast<std::size_t>(channels);
    std::vector<std::uint8_t> bottom_up(row * static_cast<std::size_t>(height));
    // With the default alignment of 4, an RGB row 5 pixels wide would take 16 bytes instead of 15,
    // and the rows would run past the packed buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, channels == 4 ? GL_RGBA : GL_RGB, GL_UNSIGNED_BYTE, bottom_up.data());
    out.bytes.resize(bottom_up.size());
    // For 3 rows, y = 0 copies OpenGL's row 2 and y = 2 copies its row 0.
    for (std::size_t y = 0; y < static_cast<std::size_t>(height); ++y)
        std::copy_n(bottom_up.begin() + static_cast<std::ptrdiff_t>(row * (static_cast<std::size_t>(height) - 1 - y)),
                    row, out.bytes.begin() + static_cast<std::ptrdiff_t>(row * y));
    return out;
}

FramePixels read_frame_pixels(unsigned framebuffer, int width, int height, int channels) {
    GLint previous = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    FramePixels out = read_bound_pixels(width, height, channels);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previous));
    return out;
}

FramePixels read_window_pixels(int channels) {
    const auto [width, height] = drawable_size();
    return read_bound_pixels(width, height, channels);
}

std::array<int, 3> window_pixel(int x, int y) {
    const int height = drawable_size()[1];
    std::array<std::uint8_t, 4> rgba{};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // In a window 760 pixels high, y = 0 reads OpenGL's row 759.
    glReadPixels(x, height - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return {rgba[0], rgba[1], rgba[2]};
}

}  // namespace merovan::testing
