#pragma once
// Reading back the frame the board has just drawn, for a remote screenshot: the board's canvas (an
// OpenGL framebuffer object) after the frame's drawing, turned top row first (OpenGL reads from the
// bottom row up). The pixels are RGBA as the framebuffer holds them; the window is opaque,
// so alpha is 255 and premultiplied and straight colours are the same bytes.

#include "remote/screenshot_upload.hpp"

#include <cstdint>
#include <vector>

namespace merovan {

/// Reverses the order of the rows of an RGBA image `width` pixels wide, in place.
void flip_rows(std::vector<std::uint8_t>& rgba, int width, int height);

/// The colour of framebuffer object `framebuffer` (0: the window's back buffer) of the current
/// OpenGL context, `width` x `height` pixels from its lower left corner, top row first. Call on the
/// UI thread with the context current.
CapturedFrame capture_framebuffer(unsigned framebuffer, int width, int height);

}  // namespace merovan
