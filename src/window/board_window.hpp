#pragma once
// The board's one native window: SDL2 with an OpenGL 3.3 core context and Dear ImGui on top.
//
// The board draws only when something visible changes (app/frame_schedule.hpp) and sleeps until
// then, waking early for input. Each frame is laid out whole by the toolkit, but only the pixels
// that differ from the last frame are painted into the window's picture, which keeps the rest, and
// only those are shown where the renderer is a software rasteriser (window_picture.hpp). What input
// the toolkit and the board get is in toolkit_input.hpp.
//
// `fullscreen` opens it on the whole desktop (SDL's desktop full screen), otherwise as a 1280 x 720
// window; `window_title` is its title and the application's name. On X11 the full-screen window is
// checked against its display: when no window manager made it cover the display, the board makes it
// a borderless window over the display itself and follows the display's size from then on. The
// video driver, the renderer and the GL version are logged at start. When no display is reachable
// SDL falls back to its off-screen driver by itself; the board refuses that unless SDL_VIDEODRIVER
// asked for it.

#include "app/frame_input.hpp"
#include "config/app_config.hpp"
#include "process/process_environment.hpp"
#include "render/colour.hpp"
#include "render/geometry.hpp"
#include "window/board_look.hpp"
#include "window/display_cover.hpp"
#include "window/toolkit_input.hpp"
#include "window/window_picture.hpp"

#include <chrono>
#include <expected>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct SDL_Window;

namespace merovan {

class BoardApp;

/// What the OpenGL context can do, read once when the window opens.
struct GpuLimits {
    int max_texture_size = 0;  // largest texture width or height in pixels; larger images must be scaled
};

/// Whether run_frame waits for the next frame to be due.
enum class FramePacing {
    scheduled,  // sleep until the frame is due or input arrives (the board)
    immediate,  // run the frame at once (tests that drive frames one after another)
};

/// The default theme's board colour, which fills the window until the board is drawn.
inline constexpr unsigned char default_board_fill[3] = {119, 113, 100};

class BoardWindow {
public:
    /// Opens the window and its GPU renderer, or gives SDL's or OpenGL's error text.
    static std::expected<std::unique_ptr<BoardWindow>, std::string> open(const AppConfig& config);
    ~BoardWindow();
    BoardWindow(const BoardWindow&) = delete;
    BoardWindow& operator=(const BoardWindow&) = delete;

    /// Waits for the next frame to be due (or for input), then runs one frame of `app`, paints what
    /// changed into the canvas and shows it. False once the window was asked to close (that frame
    /// is not drawn).
    bool run_frame(BoardApp& app);

    /// How run_frame paces frames (scheduled unless changed).
    void set_frame_pacing(FramePacing pacing) { pacing_ = pacing; }

    /// The canvas: the last frame's pixels (for tests and screenshots).
    const BoardCanvas& canvas() const { return picture_->canvas(); }
    /// How frames reach the screen.
    PresentMode present_mode() const { return picture_->present_mode(); }

    /// True while input events wait to reach the GUI toolkit in a later frame (toolkit_input.hpp):
    /// the next frame then comes at once.
    bool holding_input() const { return toolkit_input_.holding(); }

    const GpuLimits& gpu_limits() const { return limits_; }
    /// The board's fonts, style and pictures (made when the window opened).
    const BoardLook& look() const { return *look_; }
    SDL_Window* native_window() const { return window_; }

private:
    BoardWindow() = default;
    /// Waits for the frame to be due (or for input) and takes the window's events. False when the
    /// window was asked to close.
    bool take_events(FrameInput& input);
    /// The window's size in points.
    Vec2 window_points() const;
    /// Draws the frame's board and windows into the toolkit; the colour under them (the board's
    /// background, painted by the clear).
    Colour draw(BoardApp& app, const FrameInput& input, Vec2 size);
    /// Paints what changed into the picture and shows it; the screenshots asked for are read.
    void show(BoardApp& app, Colour clear);
    /// When the next frame is due.
    void schedule(const BoardApp& app, const FrameInput& input);

    SDL_Window* window_ = nullptr;
    void* gl_context_ = nullptr;  // SDL_GLContext
    bool imgui_sdl_ready_ = false;
    bool imgui_gl_ready_ = false;
    GpuLimits limits_;
    std::unique_ptr<BoardLook> look_;
    std::unique_ptr<WindowPicture> picture_;  // the window's pixels and how they reach the screen
    DisplayCover cover_;
    ToolkitInput toolkit_input_;             // input on its way into the GUI toolkit
    std::vector<ScreenshotEvent> captured_;  // frames captured at the board's request, for the next frame
    std::chrono::steady_clock::time_point next_frame_due_{};
    FramePacing pacing_ = FramePacing::scheduled;
};

std::expected<void, std::string> run_window(AppConfig config, std::filesystem::path config_path,
                                            ProcessEnvironment programs, std::optional<std::string> file_error);

}  // namespace merovan
