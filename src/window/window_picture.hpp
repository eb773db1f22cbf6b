#pragma once
// The window's picture: the canvas that keeps the last frame's pixels (ui/board_canvas.hpp), the
// damage check that says which of them a new frame changes (ui/frame_damage.hpp) and the presenter
// that shows them (window_presenter.hpp), kept in step by one owner.
//
//   event                                   canvas                 damage            screen
//   --------------------------------------  ---------------------  ----------------  -----------------
//   the screen lost its pixels (an          kept                   as found          the next frame
//   exposure, a change of size)                                                      shown whole
//   every pixel drawn anew (new fonts)      kept                   everything        as usual
//   the canvas made anew (a new size)       undefined              everything        shown whole
//   showing lost the canvas's pixels        undefined              everything        as usual
//
// UI thread only, with the window's GL context current, after the toolkit's Render.

#include "remote/screenshot_upload.hpp"
#include "render/colour.hpp"
#include "ui/board_canvas.hpp"
#include "ui/frame_damage.hpp"
#include "window/window_presenter.hpp"

#include <memory>
#include <optional>
#include <string_view>

struct ImDrawData;
struct SDL_Window;

namespace merovan {

class WindowPicture {
public:
    /// For `window`, whose GL context is current; the presenter's mode follows the video driver and
    /// the GL renderer.
    WindowPicture(SDL_Window* window, std::string_view video_driver, std::string_view gl_renderer);
    ~WindowPicture();
    WindowPicture(const WindowPicture&) = delete;
    WindowPicture& operator=(const WindowPicture&) = delete;

    /// The screen no longer holds the last frame: the next one is shown whole.
    void lose_pixels() { show_whole_ = true; }

    /// The next frame paints every pixel anew, not only what the damage check finds changed.
    void draw_all_again() { damage_.invalidate(); }

    /// Paints what `frame` changed into the canvas (made `width` x `height` pixels first), each
    /// changed rectangle first cleared to `clear`, and shows it. With `capture`, the canvas is read
    /// before it is shown and returned (a remote screenshot).
    std::optional<CapturedFrame> show(ImDrawData& frame, int width, int height, Colour clear, bool capture);

    /// The next frame should come at once: after a change of size it is shown whole too.
    bool wants_next_frame_now() const { return presenter_->wants_whole_frame(); }

    /// The last frame's pixels (for tests).
    const BoardCanvas& canvas() const { return *canvas_; }
    PresentMode present_mode() const { return presenter_->mode(); }

private:
    std::unique_ptr<WindowPresenter> presenter_;
    std::unique_ptr<BoardCanvas> canvas_;
    FrameDamage damage_;
    bool show_whole_ = true;  // the screen does not hold the last frame: show all of the next one
};

}  // namespace merovan
