#pragma once
// How a frame painted into the board's canvas (ui/board_canvas.hpp) reaches the screen.
//
//   mode              used when                         canvas         a frame with damage
//   swap              any GPU                           off screen     the whole canvas to the back
//                                                                      buffer, then a buffer swap
//   copy_rectangles   a software rasteriser on X11      the back       only the damaged rectangles
//                     with GLX's GLX_MESA_copy_sub_     buffer         to the window; a whole frame
//                     buffer                                           (the first, after an exposure
//                                                                      or a change of size) by a swap
//
// A software rasteriser pays for every pixel it copies to the X server, and a swap copies the
// whole window; copying the damaged rectangles costs only what changed (the seconds of the clock,
// the ticker's strip). A GPU swaps for almost nothing and keeps the display's refresh, so it
// swaps. A frame without damage shows nothing new either way: there is nothing to present.

#include "render/damage_region.hpp"
#include "ui/board_canvas.hpp"

#include <string>
#include <string_view>
#include <vector>

struct SDL_Window;

namespace merovan {

class BoardCanvas;

enum class PresentMode { swap, copy_rectangles };

/// Whether an OpenGL renderer name is one of Mesa's software rasterisers.
bool is_software_renderer(std::string_view gl_renderer);

/// The mode for a video driver, GL renderer and whether GLX copies part of the back buffer.
PresentMode choose_present_mode(std::string_view video_driver, std::string_view gl_renderer,
                                bool copy_sub_buffer_available);

/// "swap" or "copy_rectangles".
std::string_view present_mode_name(PresentMode mode);

class WindowPresenter {
public:
    /// Looks at `window`'s GL context (current) and display and settles the mode.
    WindowPresenter(SDL_Window* window, std::string_view video_driver, std::string_view gl_renderer);

    PresentMode mode() const { return mode_; }

    /// Where the canvas keeps its pixels in this mode.
    CanvasStore canvas_store() const {
        return mode_ == PresentMode::copy_rectangles ? CanvasStore::back_buffer : CanvasStore::off_screen;
    }

    /// Shows the frame: `damage` (disjoint rectangles of the canvas) when the screen holds the frame
    /// before it, else (`whole`) all of the canvas. Nothing happens without damage unless `whole`.
    /// True when showing it lost the canvas's pixels (the next frame must paint all of them).
    bool present(const BoardCanvas& canvas, const std::vector<PixelRect>& damage, bool whole);

    /// The next frame must be shown whole too, as soon as may be (after a change of size).
    bool wants_whole_frame() const { return whole_again_; }

private:
    SDL_Window* window_;
    PresentMode mode_ = PresentMode::swap;
    void* display_ = nullptr;          // the X11 Display, for copy_rectangles
    unsigned long drawable_ = 0;       // the X11 window GLX draws into
    void* copy_sub_buffer_ = nullptr;  // glXCopySubBufferMESA
    std::vector<PixelRect> whole_;     // one rectangle: all of the canvas
    int shown_width_ = 0;              // the canvas size last shown whole
    int shown_height_ = 0;
    bool whole_again_ = false;  // the next frame is shown whole as well
};

}  // namespace merovan
