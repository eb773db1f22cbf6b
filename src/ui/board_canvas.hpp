#pragma once
// The board's canvas: a picture of the window that keeps its pixels from frame to frame. A frame
// paints only its damage into it (frame_damage.hpp): each damaged rectangle is cleared to the
// frame's clear colour and the frame's draw commands are run clipped to it; the rest of the canvas
// keeps the last frame's pixels, which are what the frame would paint there anyway. The window then
// shows the canvas, whole or only its damaged rectangles, and screenshots read it.
//
// The canvas is an off-screen framebuffer object (an RGBA texture) where the window swaps buffers,
// since a swap leaves the back buffer undefined; where the window never swaps between frames, the
// back buffer keeps its pixels and is the canvas itself, which saves a copy of every damaged pixel.
//
// UI thread only, with the board's GL context current, outside NewFrame/Render.

#include "render/colour.hpp"
#include "render/damage_region.hpp"

#include <cstdint>
#include <memory>
#include <vector>

struct ImDrawData;

namespace merovan {

/// Where the canvas keeps its pixels.
enum class CanvasStore { off_screen, back_buffer };

class BoardCanvas {
public:
    explicit BoardCanvas(CanvasStore store = CanvasStore::off_screen);
    ~BoardCanvas();
    BoardCanvas(const BoardCanvas&) = delete;
    BoardCanvas& operator=(const BoardCanvas&) = delete;

    /// Makes the canvas `width` x `height` pixels. True when it was made anew: its pixels are then
    /// undefined, and the next frame must paint all of it.
    bool resize(int width, int height);

    /// Paints `data` inside `damage` only (disjoint rectangles of the canvas), each rectangle first
    /// cleared to the opaque `clear`. The draw data's command lists are changed while it paints and
    /// given back as they were.
    void paint(ImDrawData& data, const std::vector<PixelRect>& damage, Colour clear);

    /// Copies `rects` of the canvas to the same places of the window's back buffer (the default
    /// framebuffer); nothing for a canvas that is the back buffer.
    void copy_to_window(const std::vector<PixelRect>& rects) const;

    CanvasStore store() const { return store_; }
    /// The framebuffer to read the canvas from (0: the window's back buffer).
    unsigned framebuffer() const { return framebuffer_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    void release();

    CanvasStore store_;
    unsigned framebuffer_ = 0;
    unsigned texture_ = 0;
    int width_ = 0;
    int height_ = 0;
    struct ClippedLists;
    std::unique_ptr<ClippedLists> clipped_;  // each list's commands clipped to the damage, kept for their memory
};

}  // namespace merovan
