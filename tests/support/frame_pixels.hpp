#pragma once
// Reading back what OpenGL drew, for drawing tests: OpenGL reads rows from the bottom up; these
// give them top row first, as a picture and the board's own coordinates have them. Call with the
// window's OpenGL context current, after the frame was drawn and before it was shown.

#include <array>
#include <cstdint>
#include <vector>

namespace merovan::testing {

/// Pixels read back from OpenGL, rows packed, top row first.
struct FramePixels {
    int width = 0;
    int height = 0;
    int channels = 4;  // 4: RGBA, 3: RGB
    std::vector<std::uint8_t> bytes;
};

/// `width` x `height` pixels from the lower left corner of the framebuffer bound for reading (the
/// window's back buffer unless the test bound another), with `channels` 3 (RGB) or 4 (RGBA).
FramePixels read_bound_pixels(int width, int height, int channels = 4);

/// `width` x `height` pixels from the lower left corner of framebuffer `framebuffer` (0: the
/// window's back buffer) of the current context, with `channels` 3 (RGB) or 4 (RGBA).
FramePixels read_frame_pixels(unsigned framebuffer, int width, int height, int channels = 4);

/// The same for the whole window of the current context (its drawable size in pixels).
FramePixels read_window_pixels(int channels = 4);

/// The RGB colour at (x, y) of the framebuffer bound for reading, in pixels from the top left
/// corner of the current context's window.
std::array<int, 3> window_pixel(int x, int y);

/// The same at a point in window points (the toolkit's ImVec2 or the board's Vec2), cut to whole
/// pixels.
template <class Point>
std::array<int, 3> window_pixel(Point point) {
    return window_pixel(static_cast<int>(point.x), static_cast<int>(point.y));
}

}  // namespace merovan::testing
