#include "app/board_window.hpp"

#include "app/board_app.hpp"
#include "app/frame_capture.hpp"
#include "app/sdl_input.hpp"
#include "common/log.hpp"
#include "owner_center_view/keyboard_navigation.hpp"
#include "owner_center_view/owner_style.hpp"
#include "ui/imgui_painter.hpp"

#include <SDL.h>
#include <SDL_opengl.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include <cfloat>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>

namespace merovan {
namespace {

constexpr std::string_view target = "merovan::app";
// Label of the board's rendering device in the log, so that a board's log says which GPU drew it.
constexpr std::string_view device_label = "merovan-board";
constexpr int windowed_width = 1280;  // the board's design size
constexpr int windowed_height = 720;
// How long a running window manager may take to carry out the full-screen request.
constexpr auto window_manager_grace = std::chrono::seconds(2);
// How often a window the board placed itself is checked against the size of its display.
constexpr auto cover_check_interval = std::chrono::seconds(1);
// How often fonts and pictures on their way from their workers are looked for while the board rests.
constexpr auto loading_poll_interval = std::chrono::milliseconds(100);

// Window events after which the screen no longer holds the board's last frame (or holds it at
// another size): the next frame is shown whole.
bool loses_pixels(Uint8 window_event) {
    switch (window_event) {
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED: return true;
        default: return false;
    }
}

std::string sdl_error(std::string_view what) { return std::string(what) + ": " + SDL_GetError(); }

std::string gl_text(GLenum name) {
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text == nullptr ? std::string("unknown") : std::string(text);
}

// True when SDL_VIDEODRIVER (a comma-separated list) names the off-screen driver, in any letter
// case, as SDL itself reads it.
bool offscreen_requested() {
    const char* requested = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (requested == nullptr) return false;
    std::string_view list(requested);
    while (!list.empty()) {
        const auto comma = list.find(',');
        const std::string_view name = list.substr(0, comma);
        if (name.size() == 9 && SDL_strncasecmp(name.data(), "offscreen", 9) == 0) return true;
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return false;
}

// Hands one event to the toolkit's SDL back end. A key event's modifiers are taken from the event
// itself: the back end reads SDL's modifier state of the moment, which by then may be that of a
// later event (Shift already released after a quick Shift+Tab, or a paced event frames later).
void hand_to_toolkit(const SDL_Event& event) {
    ImGui_ImplSDL2_ProcessEvent(&event);
    if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) return;
    ImGuiIO& io = ImGui::GetIO();
    const Uint16 modifiers = event.key.keysym.mod;
    io.KeyShift = (modifiers & KMOD_SHIFT) != 0;
    io.KeyCtrl = (modifiers & KMOD_CTRL) != 0;
    io.KeyAlt = (modifiers & KMOD_ALT) != 0;
    io.KeySuper = (modifiers & KMOD_GUI) != 0;
}

// Gives the toolkit the pointer of the events handed to it (frame_events.hpp), in place of what its
// SDL back end read from SDL of the moment: the back end reads the pointer only while SDL thinks
// the window is focused or hovered, and its buttons may be ahead of events still held back.
void hand_pointer_to_toolkit(const PointerState& pointer) {
    ImGuiIO& io = ImGui::GetIO();
    io.MousePos = pointer.known ? ImVec2(pointer.x, pointer.y) : ImVec2(-FLT_MAX, -FLT_MAX);
    io.MouseDown[0] = pointer.down(SDL_BUTTON_LEFT);
    io.MouseDown[1] = pointer.down(SDL_BUTTON_RIGHT);
    io.MouseDown[2] = pointer.down(SDL_BUTTON_MIDDLE);
}

}  // namespace

std::expected<std::unique_ptr<BoardWindow>, std::string> BoardWindow::open(const AppConfig& config) {
    // The application's name (also the X11 window class) must be set before SDL starts.
    SDL_SetHint(SDL_HINT_APP_NAME, config.window_title.c_str());
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0)
        return std::unexpected(sdl_error("failed to start SDL video"));
    std::unique_ptr<BoardWindow> window(new BoardWindow());  // from here on the destructor tidies up

    const std::string_view driver = SDL_GetCurrentVideoDriver() == nullptr ? "" : SDL_GetCurrentVideoDriver();
    log::info(target, "video driver: " + std::string(driver));
    if (driver == "offscreen" && !offscreen_requested())
        return std::unexpected(
            std::string("no display is available (SDL fell back to its offscreen video driver); "
                        "set SDL_VIDEODRIVER=offscreen to run without a display"));

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window->window_ = SDL_CreateWindow(config.window_title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       windowed_width, windowed_height, flags);
    if (window->window_ == nullptr) return std::unexpected(sdl_error("failed to create the board window"));
    window->gl_context_ = SDL_GL_CreateContext(window->window_);
    if (window->gl_context_ == nullptr) return std::unexpected(sdl_error("failed to create the OpenGL 3.3 context"));
    SDL_GL_MakeCurrent(window->window_, window->gl_context_);
    SDL_GL_SetSwapInterval(1);  // wait for the display's refresh where it can; failure only costs tearing

    GLint max_texture_size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_texture_size);
    window->limits_.max_texture_size = max_texture_size;
    log::info(target, "renderer " + std::string(device_label) + ": " + gl_text(GL_RENDERER) + ", OpenGL " +
                          gl_text(GL_VERSION) + ", max texture size " + std::to_string(max_texture_size));
    if (config.fullscreen) window->cover_display(driver);

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // the board keeps no window layout between runs
    io.LogFilename = nullptr;
    enable_keyboard_navigation();  // the Owner Center and System Status work by keyboard alone
    window->imgui_sdl_ready_ = ImGui_ImplSDL2_InitForOpenGL(window->window_, window->gl_context_);
    if (!window->imgui_sdl_ready_) return std::unexpected(std::string("failed to start the GUI toolkit's SDL input"));
    window->imgui_gl_ready_ = ImGui_ImplOpenGL3_Init("#version 330 core");
    if (!window->imgui_gl_ready_)
        return std::unexpected(std::string("failed to start the GUI toolkit's OpenGL renderer"));
    window->look_ = std::make_unique<BoardLook>(max_texture_size);
    window->presenter_ = std::make_unique<WindowPresenter>(window->window_, driver, gl_text(GL_RENDERER));
    window->canvas_ = std::make_unique<BoardCanvas>(window->presenter_->canvas_store());
    log::info(target, "frames are shown by " + std::string(present_mode_name(window->presenter_->mode())));
    return window;
}

void BoardWindow::cover_display(std::string_view driver) {
    std::optional<X11Placement> placement = query_x11_placement(window_);
    if (!placement) {
        log::info(target, "full screen: by the " + std::string(driver) + " video driver");
        return;
    }
    if (placement->window_manager) {
        // The window manager carries the request out in its own time.
        const auto deadline = std::chrono::steady_clock::now() + window_manager_grace;
        while (placement && placement->window != placement->display && std::chrono::steady_clock::now() < deadline) {
            SDL_PumpEvents();  // answers the window manager's pings
            SDL_Delay(10);
            placement = query_x11_placement(window_);
        }
        if (!placement) return;
        if (placement->window == placement->display) {
            log::info(target, "full screen: the window manager made the window cover the display " +
                                  describe(placement->display));
            return;
        }
    }
    place_over_display(window_, placement->display);
    placed_over_ = placement->display;
    next_cover_check_ = std::chrono::steady_clock::now() + cover_check_interval;
    const std::string why = placement->window_manager
                                ? "the window manager left the window at " + describe(placement->window)
                                : std::string("no window manager runs");
    log::info(target, "full screen: " + why + "; the board placed a borderless window over the display " +
                          describe(placement->display));
}

void BoardWindow::keep_display_covered(std::chrono::steady_clock::time_point now) {
    if (!placed_over_ || now < next_cover_check_) return;
    next_cover_check_ = now + cover_check_interval;
    const std::optional<X11Placement> placement = query_x11_placement(window_);
    if (!placement || placement->display == *placed_over_) return;
    place_over_display(window_, placement->display);
    placed_over_ = placement->display;
    log::info(target,
              "full screen: the display is now " + describe(placement->display) + "; the board window follows it");
}

BoardWindow::~BoardWindow() {
    look_.reset();  // its textures and atlas go while the GL context and ImGui still exist
    canvas_.reset();
    if (imgui_gl_ready_) ImGui_ImplOpenGL3_Shutdown();
    if (imgui_sdl_ready_) ImGui_ImplSDL2_Shutdown();
    if (ImGui::GetCurrentContext() != nullptr) ImGui::DestroyContext();
    if (gl_context_ != nullptr) SDL_GL_DeleteContext(gl_context_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_Quit();
}

bool BoardWindow::run_frame(BoardApp& app) {
    FrameInput input;
    bool close = false;
    const auto take = [&](const SDL_Event& event) {
        toolkit_events_.add(event);  // the board counts its keys now; the toolkit is paced (frame_events.hpp)
        add_sdl_event(event, input);
        if (event.type == SDL_QUIT) close = true;
        if (event.type == SDL_WINDOWEVENT && event.window.windowID == SDL_GetWindowID(window_)) {
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) close = true;
            if (loses_pixels(event.window.event)) show_whole_ = true;
        }
    };

    // Sleep until the frame is due, waking early for input.
    SDL_Event event;
    const auto wait = pacing_ == FramePacing::immediate
                          ? std::chrono::milliseconds(0)
                          : std::chrono::ceil<std::chrono::milliseconds>(next_frame_due_ - std::chrono::steady_clock::now());
    if (wait.count() > 0 && SDL_WaitEventTimeout(&event, static_cast<int>(std::min<std::int64_t>(wait.count(), 1000))) != 0)
        take(event);
    while (SDL_PollEvent(&event) != 0) take(event);
    if (close) return false;
    for (const SDL_Event& paced : toolkit_events_.for_this_frame()) hand_to_toolkit(paced);
    // A click on a window of the toolkit (the Owner Center over the board) is not the board's.
    if (ImGui::GetIO().WantCaptureMouse) input.click.reset();
    keep_display_covered(std::chrono::steady_clock::now());

    // Fonts, style and pictures change only between frames.
    int window_width = 0;
    int window_height = 0;
    SDL_GetWindowSize(window_, &window_width, &window_height);
    // New fonts move every text of the board: the whole frame is painted again, not only what the
    // damage check finds changed.
    if (look_->prepare_frame(app.config(), app.config_path(), app.config_generation(),
                             Vec2{static_cast<float>(window_width), static_cast<float>(window_height)}))
        damage_.invalidate();

    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    hand_pointer_to_toolkit(toolkit_events_.pointer());
    ImGui::NewFrame();
    // An Escape closes what lies on top: the toolkit's own (a drop-down, a field, a tooltip) has
    // just taken it, or the board gets it for its windows.
    if (escape_this_frame() == EscapeUse::windows) input.key_presses.push_back(KeyPress{BoardKey::escape});
    input.frame_seconds = static_cast<double>(ImGui::GetIO().DeltaTime);
    input.running_seconds = ImGui::GetTime();
    input.now = std::chrono::time_point_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now());
    input.monotonic = std::chrono::steady_clock::now();
    input.screenshots = std::exchange(captured_, {});

    app.update(input);
    std::optional<Colour> board_fill;  // the board's background, painted by the clear
    {
        // The board lies under every window of the toolkit (the Owner Center and the status window).
        ImGuiPainter painter(*ImGui::GetBackgroundDrawList(), look_->fonts(), board_fill);
        app.draw(painter, Vec2{static_cast<float>(window_width), static_cast<float>(window_height)}, input,
                 look_->textures().texture(TextureSlot::background), look_->textures().texture(TextureSlot::logo),
                 look_->textures().payment_textures());
    }
    const FontAtlas& fonts = look_->fonts();
    const OwnerUi owner_ui{OwnerFonts{[&fonts](float points, bool bold) {
                               return fonts.font(bold ? FontFamily::bold : FontFamily::proportional, points);
                           }},
                           limits_.max_texture_size};
    app.show_display_controls(fonts, input);
    app.draw_windows(owner_ui, input);
    ImGui::Render();

    // Only what changed since the last frame is painted into the canvas, and only that is shown.
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    if (canvas_->resize(width, height)) {
        damage_.invalidate();
        show_whole_ = true;
    }
    ImDrawData& draw_data = *ImGui::GetDrawData();
    const Colour clear = board_fill.value_or(opaque(default_board_fill[0], default_board_fill[1], default_board_fill[2]));
    const std::vector<PixelRect>& damage = damage_.update(draw_data, FrameBasis{width, height, clear});
    canvas_->paint(draw_data, damage, clear);
    if (const std::vector<std::string> tags = app.take_screenshot_requests(); !tags.empty()) {
        // One read of the frame serves every request made for it; the next frame hands it over.
        const CapturedFrame frame = capture_framebuffer(canvas_->framebuffer(), width, height);
        for (const auto& tag : tags) captured_.push_back({tag, frame});
    }
    if (presenter_->present(*canvas_, damage, show_whole_)) damage_.invalidate();
    show_whole_ = false;

    SteadyTime due = app.next_frame(input).due;
    // After a change of size the next frame is shown whole too, at once; input held back for the
    // toolkit (a press and its release in one frame) reaches it in the frames that follow at once.
    if (presenter_->wants_whole_frame() || toolkit_events_.holding()) due = input.monotonic;
    // Fonts and pictures on their way from their workers are taken between frames.
    if (look_->waiting_for_workers()) due = std::min(due, input.monotonic + loading_poll_interval);
    next_frame_due_ = due;
    return true;
}

std::expected<void, std::string> run_window(AppConfig config, std::filesystem::path config_path,
                                            ProcessEnvironment programs, std::optional<std::string> file_error) {
    auto window = BoardWindow::open(config);
    if (!window) return std::unexpected(std::move(window.error()));
    BoardAppServices services;
    services.programs = std::move(programs);
    BoardApp app(std::move(config), std::move(config_path), std::chrono::steady_clock::now(),
                 make_display_data_provider, std::move(services));
    if (file_error) app.note_start_error(std::move(*file_error));
    while ((*window)->run_frame(app)) {
    }
    return {};
}

}  // namespace merovan
