#include "window/board_window.hpp"

#include "app/board_app.hpp"
#include "common/log.hpp"
#include "owner_center_view/keyboard_navigation.hpp"
#include "owner_center_view/owner_style.hpp"
#include "ui/imgui_painter.hpp"
#include "window/sdl_input.hpp"

#include <SDL.h>
#include <SDL_opengl.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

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
    if (config.fullscreen) window->cover_.cover(window->window_, driver);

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
    window->picture_ = std::make_unique<WindowPicture>(window->window_, driver, gl_text(GL_RENDERER));
    log::info(target, "frames are shown by " + std::string(present_mode_name(window->picture_->present_mode())));
    return window;
}

BoardWindow::~BoardWindow() {
    look_.reset();  // its textures and atlas go while the GL context and ImGui still exist
    picture_.reset();
    if (imgui_gl_ready_) ImGui_ImplOpenGL3_Shutdown();
    if (imgui_sdl_ready_) ImGui_ImplSDL2_Shutdown();
    if (ImGui::GetCurrentContext() != nullptr) ImGui::DestroyContext();
    if (gl_context_ != nullptr) SDL_GL_DeleteContext(gl_context_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_Quit();
}

// One frame, in this order (a later step sees what an earlier one did):
//   1. events     sleep until the frame is due or input comes, then take the window's events: the
//                 board's keys counted now, the toolkit's share queued (toolkit_input.hpp); a close
//                 ends the loop before anything is drawn
//   2. display    a window the board placed over its display follows the display's size
//   3. look       fonts, style and pictures change only between frames (new fonts: every pixel
//                 drawn anew)
//   4. toolkit    the GUI frame starts with this frame's input; the keys it left to the board join
//                 the frame's input, with the clocks
//   5. update     BoardApp::update
//   6. draw       the board under every window, the display controls, then System Status and the
//                 Owner Center
//   7. show       what changed painted into the window's picture and shown; screenshots read it
//   8. schedule   when the next frame is due
bool BoardWindow::run_frame(BoardApp& app) {
    FrameInput input;
    if (!take_events(input)) return false;
    cover_.keep_covered(window_, std::chrono::steady_clock::now());
    const Vec2 size = window_points();
    int drawable_width = 0;
    int drawable_height = 0;
    SDL_GL_GetDrawableSize(window_, &drawable_width, &drawable_height);
    const Vec2 pixels{static_cast<float>(drawable_width), static_cast<float>(drawable_height)};
    if (look_->prepare_frame(app.config(), app.config_path(), app.config_generation(), size, pixels))
        picture_->draw_all_again();

    ImGui_ImplOpenGL3_NewFrame();
    toolkit_input_.new_frame();
    ImGui::NewFrame();
    ToolkitInput::keys_left_to_board(input);
    input.frame_seconds = static_cast<double>(ImGui::GetIO().DeltaTime);
    input.running_seconds = ImGui::GetTime();
    input.now = std::chrono::time_point_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now());
    input.monotonic = std::chrono::steady_clock::now();
    input.screenshots = std::exchange(captured_, {});

    app.update(input);
    const Colour clear = draw(app, input, size);
    show(app, clear);
    schedule(app, input);
    return true;
}

bool BoardWindow::take_events(FrameInput& input) {
    bool close = false;
    const auto take = [&](const SDL_Event& event) {
        toolkit_input_.add(event);
        add_sdl_event(event, input);
        if (event.type == SDL_QUIT) close = true;
        if (event.type == SDL_WINDOWEVENT && event.window.windowID == SDL_GetWindowID(window_)) {
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) close = true;
            if (loses_pixels(event.window.event)) picture_->lose_pixels();
        }
    };
    SDL_Event event;
    const auto wait =
        pacing_ == FramePacing::immediate
            ? std::chrono::milliseconds(0)
            : std::chrono::ceil<std::chrono::milliseconds>(next_frame_due_ - std::chrono::steady_clock::now());
    if (wait.count() > 0 &&
        SDL_WaitEventTimeout(&event, static_cast<int>(std::min<std::int64_t>(wait.count(), 1000))) != 0)
        take(event);
    while (SDL_PollEvent(&event) != 0) take(event);
    // A click on a window of the toolkit (the Owner Center over the board) is not the board's.
    if (ImGui::GetIO().WantCaptureMouse) input.click.reset();
    return !close;
}

Vec2 BoardWindow::window_points() const {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    return Vec2{static_cast<float>(width), static_cast<float>(height)};
}

Colour BoardWindow::draw(BoardApp& app, const FrameInput& input, Vec2 size) {
    std::optional<Colour> board_fill;  // the board's background, painted by the clear
    {
        // The board lies under every window of the toolkit (the Owner Center and the status window).
        ImGuiPainter painter(*ImGui::GetBackgroundDrawList(), look_->fonts(), board_fill);
        app.draw(painter, size, input, look_->textures().texture(TextureSlot::background),
                 look_->textures().texture(TextureSlot::logo), look_->textures().payment_textures());
    }
    const FontAtlas& fonts = look_->fonts();
    const OwnerUi owner_ui{OwnerFonts{[&fonts](float points, bool bold) {
                               return fonts.font(bold ? FontFamily::bold : FontFamily::proportional, points);
                           }},
                           limits_.max_texture_size};
    app.show_display_controls(fonts, input);
    app.draw_windows(owner_ui, input);
    ImGui::Render();
    return board_fill.value_or(opaque(default_board_fill[0], default_board_fill[1], default_board_fill[2]));
}

void BoardWindow::show(BoardApp& app, Colour clear) {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    const std::vector<std::string> tags = app.take_screenshot_requests();
    const std::optional<CapturedFrame> frame =
        picture_->show(*ImGui::GetDrawData(), width, height, clear, !tags.empty());
    // One read of the frame serves every request made for it; the next frame hands it over.
    if (frame)
        for (const auto& tag : tags) captured_.push_back({tag, *frame});
}

void BoardWindow::schedule(const BoardApp& app, const FrameInput& input) {
    SteadyTime due = app.next_frame(input).due;
    // After a change of size the next frame is shown whole too, at once; input held back for the
    // toolkit (a press and its release in one frame) reaches it in the frames that follow at once.
    if (picture_->wants_next_frame_now() || toolkit_input_.holding()) due = input.monotonic;
    // Fonts and pictures on their way from their workers are taken between frames.
    if (look_->waiting_for_workers()) due = std::min(due, input.monotonic + loading_poll_interval);
    next_frame_due_ = due;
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
