/*
 * Takes a frame from draw data to screen in a fixed order: size the canvas, find the damage, paint
 * it, read it back if asked, present it.
 */
#include "window/window_picture.hpp"

#include "window/frame_capture.hpp"

namespace merovan {

// presenter_ is declared before canvas_, so it is already built when its canvas_store() is asked
// here.
WindowPicture::WindowPicture(SDL_Window* window, std::string_view video_driver, std::string_view gl_renderer)
    : presenter_(std::make_unique<WindowPresenter>(window, video_driver, gl_renderer)),
      canvas_(std::make_unique<BoardCanvas>(presenter_->canvas_store())) {}

WindowPicture::~WindowPicture() = default;

std::optional<CapturedFrame> WindowPicture::show(ImDrawData& frame, int width, int height, Colour clear, bool capture) {
    if (canvas_->resize(width, height)) {
        damage_.invalidate();
        show_whole_ = true;
    }
    const std::vector<PixelRect>& damage = damage_.update(frame, FrameBasis{width, height, clear});
    canvas_->paint(frame, damage, clear);
    std::optional<CapturedFrame> captured;
    if (capture) captured = capture_framebuffer(canvas_->framebuffer(), width, height);
    // Comes after this frame's update, so the invalidation applies to the next one.
    if (presenter_->present(*canvas_, damage, show_whole_)) damage_.invalidate();
    show_whole_ = false;
    return captured;
}

}  // namespace merovan
