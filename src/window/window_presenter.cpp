#include "window/window_presenter.hpp"

#include "ui/board_canvas.hpp"

#include <SDL.h>
#include <SDL_opengl.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <cstring>

namespace merovan {
namespace {

using QueryExtensionsString = const char* (*)(Display*, int);
using CopySubBuffer = void (*)(Display*, unsigned long, int, int, int, int);

// True when GLX on the window's display offers GLX_MESA_copy_sub_buffer.
bool has_copy_sub_buffer(Display* display) {
    auto query = reinterpret_cast<QueryExtensionsString>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
    if (query == nullptr || display == nullptr) return false;
    const char* extensions = query(display, DefaultScreen(display));
    if (extensions == nullptr) return false;
    const std::string_view list(extensions);
    constexpr std::string_view wanted = "GLX_MESA_copy_sub_buffer";
    for (std::size_t at = list.find(wanted); at != std::string_view::npos; at = list.find(wanted, at + 1)) {
        const std::size_t end = at + wanted.size();
        if ((at == 0 || list[at - 1] == ' ') && (end == list.size() || list[end] == ' ')) return true;
    }
    return false;
}

}  // namespace

bool is_software_renderer(std::string_view gl_renderer) {
    for (std::string_view name : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
        if (gl_renderer.find(name) != std::string_view::npos) return true;
    return false;
}

PresentMode choose_present_mode(std::string_view video_driver, std::string_view gl_renderer,
                                bool copy_sub_buffer_available) {
    if (video_driver == "x11" && is_software_renderer(gl_renderer) && copy_sub_buffer_available)
        return PresentMode::copy_rectangles;
    return PresentMode::swap;
}

std::string_view present_mode_name(PresentMode mode) {
    return mode == PresentMode::copy_rectangles ? "copy_rectangles" : "swap";
}

WindowPresenter::WindowPresenter(SDL_Window* window, std::string_view video_driver, std::string_view gl_renderer)
    : window_(window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    bool available = false;
    if (video_driver == "x11" && SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
        display_ = info.info.x11.display;
        drawable_ = info.info.x11.window;
        copy_sub_buffer_ = SDL_GL_GetProcAddress("glXCopySubBufferMESA");
        available = copy_sub_buffer_ != nullptr && has_copy_sub_buffer(static_cast<Display*>(display_));
    }
    mode_ = choose_present_mode(video_driver, gl_renderer, available);
}

bool WindowPresenter::present(const BoardCanvas& canvas, const std::vector<PixelRect>& damage, bool whole) {
    whole_.assign(1, PixelRect{0, 0, canvas.width(), canvas.height()});
    if (mode_ == PresentMode::swap) {
        if (!whole && damage.empty()) return false;
        // After a swap the back buffer's pixels are undefined: it always gets the whole canvas.
        canvas.copy_to_window(whole_);
        SDL_GL_SwapWindow(window_);
        return false;
    }
    // The canvas is the back buffer, never swapped between frames, so it keeps its pixels.
    const bool resized = canvas.width() != shown_width_ || canvas.height() != shown_height_;
    if (whole || resized || whole_again_) {
        // A whole frame goes by a swap, which leaves the back buffer undefined. Mesa's software
        // rasteriser takes the window's size again only at a swap, so after a change of size the
        // back buffer reaches the new size with it, and the frame after is shown whole once more.
        SDL_GL_SwapWindow(window_);
        whole_again_ = resized;
        shown_width_ = canvas.width();
        shown_height_ = canvas.height();
        return true;
    }
    if (damage.empty()) return false;
    glFlush();
    auto copy = reinterpret_cast<CopySubBuffer>(copy_sub_buffer_);
    for (const PixelRect& r : damage)  // GL rows count from the bottom
        copy(static_cast<Display*>(display_), drawable_, r.x0, canvas.height() - r.y1, r.width(), r.height());
    return false;
}

}  // namespace merovan
