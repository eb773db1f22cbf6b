/*
 * Copies a framebuffer's pixels into memory, reverses their row order and hands them over behind a
 * shared pointer to constant data.
 */
#include "window/frame_capture.hpp"

// OpenGL 3 calls straight from the system's GL library (Linux exports every core entry point).
#define GL_GLEXT_PROTOTYPES 1
#include <SDL_opengl.h>

#include <algorithm>
#include <memory>
#include <utility>

namespace merovan {

// Swaps rows from both ends towards the middle; with height 3, rows 0 and 2 change places and row
// 1 stays. The buffer must hold at least width * height * 4 bytes.
void flip_rows(std::vector<std::uint8_t>& rgba, int width, int height) {
    const auto stride = static_cast<std::ptrdiff_t>(width) * 4;
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(rgba.begin() + top * stride, rgba.begin() + (top + 1) * stride,
                         rgba.begin() + bottom * stride);
    }
}

CapturedFrame capture_framebuffer(unsigned framebuffer, int width, int height) {
    // Must precede the allocation, where a negative size cast to size_t would become huge.
    if (width <= 0 || height <= 0) return CapturedFrame{};
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    // The caller's read binding is saved here and put back after the read.
    GLint previous = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    if (framebuffer == 0) glReadBuffer(GL_BACK);  // an object reads its colour attachment by default
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previous));
    flip_rows(rgba, width, height);
    return CapturedFrame{static_cast<std::size_t>(width), static_cast<std::size_t>(height),
                         std::make_shared<const std::vector<std::uint8_t>>(std::move(rgba))};
}

}  // namespace merovan
