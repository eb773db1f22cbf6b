// The full-screen board on an X display with no window manager, as a signage PC starts it: an Xvfb
// server of the test's own with the board as its only client. What the screen shows is read back
// from the X server (the root window), not from the board's own OpenGL buffer, and written as PNG
// files under the build folder.

#include "app/board_app.hpp"
#include "render/theme_palette.hpp"
#include "support/log_capture.hpp"
#include "support/png_file.hpp"
#include "support/test_output_dir.hpp"
#include "support/xvfb_server.hpp"
#include "tiny_window_manager.hpp"
#include "window/board_window.hpp"

// clang-format off
#include <gtest/gtest.h>  // before Xlib (also through SDL_syswm.h), whose macros None and Bool break it
#include <SDL.h>
#include <SDL_opengl.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xrandr.h>
// clang-format on
#include <poll.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace merovan {
namespace {

using namespace std::chrono_literals;

// What the X server shows on its screen.
struct ScreenImage {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;  // rows from the top

    std::array<unsigned char, 3> at(int x, int y) const {
        const auto* p =
            &rgb[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3];
        return {p[0], p[1], p[2]};
    }
};

// One colour channel of an X pixel value under its mask, as 0..255.
unsigned char channel(unsigned long pixel, unsigned long mask) {
    if (mask == 0) return 0;
    int shift = 0;
    while (((mask >> shift) & 1UL) == 0) ++shift;
    const unsigned long top = mask >> shift;
    return static_cast<unsigned char>(((pixel & mask) >> shift) * 255UL / top);
}

class KioskDisplay : public ::testing::Test {
protected:
    static constexpr int screen_width = 1920;
    static constexpr int screen_height = 1080;

    void SetUp() override {
        try {
            server_.emplace(screen_width, screen_height);
        } catch (const std::exception& error) {
            FAIL() << error.what();
        }
        environment_.emplace(*server_);
        x_ = XOpenDisplay(server_->display().c_str());
        ASSERT_NE(x_, nullptr);
        config_.window_title = "Kiosk Board";
        config_.sample_mode = true;
        config_.fullscreen = true;
        config_.onboarding_completed = true;  // no guided setup over the board's fill
    }

    void TearDown() override {
        if (x_ != nullptr) XCloseDisplay(x_);
        environment_.reset();
        server_.reset();
    }

    // The board window's X11 id.
    static Window x_window_of(const BoardWindow& window) {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        EXPECT_EQ(SDL_GetWindowWMInfo(window.native_window(), &info), SDL_TRUE);
        EXPECT_EQ(info.subsystem, SDL_SYSWM_X11);
        return info.info.x11.window;
    }

    // Where the X server has the window, asked over the test's own connection.
    ScreenRect geometry_of(Window window) const {
        XWindowAttributes attributes{};
        XGetWindowAttributes(x_, window, &attributes);
        int x = 0;
        int y = 0;
        Window child = 0;
        XTranslateCoordinates(x_, window, attributes.root, 0, 0, &x, &y, &child);
        return {x, y, attributes.width, attributes.height};
    }

    ScreenImage grab_screen() const {
        const Window root = DefaultRootWindow(x_);
        XWindowAttributes attributes{};
        XGetWindowAttributes(x_, root, &attributes);
        XImage* image = XGetImage(x_, root, 0, 0, static_cast<unsigned>(attributes.width),
                                  static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
        ScreenImage out;
        if (image == nullptr) return out;
        out.width = attributes.width;
        out.height = attributes.height;
        out.rgb.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 3);
        std::size_t i = 0;
        for (int y = 0; y < out.height; ++y) {
            for (int x = 0; x < out.width; ++x) {
                const unsigned long pixel = XGetPixel(image, x, y);
                out.rgb[i++] = channel(pixel, image->red_mask);
                out.rgb[i++] = channel(pixel, image->green_mask);
                out.rgb[i++] = channel(pixel, image->blue_mask);
            }
        }
        XDestroyImage(image);
        return out;
    }

    // Writes what the screen shows under the build folder, for a person to look at.
    static void save(const ScreenImage& image, const std::string& name) {
        const auto path = testing::test_output_dir() / name;
        EXPECT_TRUE(testing::write_png(path, image.width, image.height, 3, image.rgb)) << path;
    }

    // Shrinks the X screen (Xvfb cannot grow beyond the size it started with) as a monitor change does.
    void change_screen_size(int width, int height) {
        const Window root = DefaultRootWindow(x_);
        XRRScreenResources* resources = XRRGetScreenResourcesCurrent(x_, root);
        ASSERT_NE(resources, nullptr);
        ASSERT_GE(resources->noutput, 1);
        ASSERT_GE(resources->ncrtc, 1);
        std::string name = std::to_string(width) + "x" + std::to_string(height);
        XRRModeInfo mode{};
        mode.width = static_cast<unsigned>(width);
        mode.height = static_cast<unsigned>(height);
        mode.hTotal = mode.width;
        mode.vTotal = mode.height;
        mode.dotClock = 60UL * mode.hTotal * mode.vTotal;
        mode.name = name.data();
        mode.nameLength = static_cast<unsigned>(name.size());
        const RRMode id = XRRCreateMode(x_, root, &mode);
        XRRAddOutputMode(x_, resources->outputs[0], id);
        XRRCrtcInfo* crtc = XRRGetCrtcInfo(x_, resources, resources->crtcs[0]);
        ASSERT_NE(crtc, nullptr);
        // The output first takes the smaller mode, then the screen shrinks to it.
        EXPECT_EQ(XRRSetCrtcConfig(x_, resources, resources->crtcs[0], CurrentTime, 0, 0, id, crtc->rotation,
                                   resources->outputs, 1),
                  0);
        XRRSetScreenSize(x_, root, width, height, DisplayWidthMM(x_, 0), DisplayHeightMM(x_, 0));
        XSync(x_, False);
        XRRFreeCrtcInfo(crtc);
        XRRFreeScreenResources(resources);
        XWindowAttributes attributes{};
        XGetWindowAttributes(x_, root, &attributes);
        ASSERT_EQ(attributes.width, width);
        ASSERT_EQ(attributes.height, height);
    }

    // Runs board frames until `done` holds or 20 s have passed (a loaded CI machine is slow); true when it held.
    static bool run_frames_until(BoardWindow& window, BoardApp& app, const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (std::chrono::steady_clock::now() < deadline) {
            if (!window.run_frame(app)) return false;
            if (done()) return true;
        }
        return false;
    }

    // The window's drawable and every corner of the screen are the board's, edge to edge: its
    // 4-point margin in the corners and the empty lower half of the Jewish History card's body (the
    // Zmanim panel in the middle highlights a row that moves with the time of day).
    void expect_board_edge_to_edge(const BoardWindow& window, const ScreenImage& screen, int width, int height) {
        int drawable_width = 0;
        int drawable_height = 0;
        SDL_GL_GetDrawableSize(window.native_window(), &drawable_width, &drawable_height);
        EXPECT_EQ(drawable_width, width);
        EXPECT_EQ(drawable_height, height);
        ASSERT_EQ(screen.width, width);
        ASSERT_EQ(screen.height, height);
        for (const auto& [x, y] :
             {std::pair{0, 0}, std::pair{width - 1, 0}, std::pair{0, height - 1}, std::pair{width - 1, height - 1}}) {
            SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
            EXPECT_EQ(screen.at(x, y), (std::array<unsigned char, 3>{default_board_fill[0], default_board_fill[1],
                                                                     default_board_fill[2]}));
        }
        const Colour panel = theme_palette(ThemePreset::heritage).card_fill;
        EXPECT_EQ(screen.at(width / 8, height * 11 / 20), (std::array<unsigned char, 3>{panel.r, panel.g, panel.b}));
    }

    static bool logged(const testing::LogCapture& log, std::string_view text) {
        for (const auto& event : log.events("merovan::app"))
            if (event.level == log::Level::info && event.message.find(text) != std::string::npos) return true;
        return false;
    }

    std::optional<testing::XvfbServer> server_;
    std::optional<testing::XvfbEnvironment> environment_;
    Display* x_ = nullptr;
    AppConfig config_;
};

TEST_F(KioskDisplay, without_a_window_manager_the_fullscreen_board_covers_the_whole_screen) {
    testing::LogCapture log;
    auto window = BoardWindow::open(config_);
    ASSERT_TRUE(window.has_value()) << window.error();
    BoardApp app(config_, "missing.toml", std::chrono::steady_clock::now());
    const Window own = x_window_of(**window);
    const ScreenRect screen{0, 0, screen_width, screen_height};

    const bool covered = run_frames_until(**window, app, [&] { return geometry_of(own) == screen; });
    for (int i = 0; i < 3; ++i) ASSERT_TRUE((*window)->run_frame(app));  // frames drawn at the new size

    const ScreenImage shown = grab_screen();
    save(shown, "kiosk_fullscreen_1920x1080.png");
    ASSERT_TRUE(covered) << describe(geometry_of(own));
    expect_board_edge_to_edge(**window, shown, screen_width, screen_height);
    EXPECT_TRUE(
        logged(log, "no window manager runs; the board placed a borderless window over the display 1920x1080+0+0"));
    EXPECT_EQ(SDL_GetWindowFlags((*window)->native_window()) & SDL_WINDOW_BORDERLESS, SDL_WINDOW_BORDERLESS);
    EXPECT_STREQ(SDL_GetWindowTitle((*window)->native_window()), "Kiosk Board");
}

TEST_F(KioskDisplay, the_board_follows_a_change_of_the_screen_size) {
    testing::LogCapture log;
    auto window = BoardWindow::open(config_);
    ASSERT_TRUE(window.has_value()) << window.error();
    BoardApp app(config_, "missing.toml", std::chrono::steady_clock::now());
    const Window own = x_window_of(**window);
    ASSERT_TRUE(run_frames_until(**window, app, [&] { return geometry_of(own) == ScreenRect{0, 0, 1920, 1080}; }));

    change_screen_size(1600, 900);
    const ScreenRect smaller{0, 0, 1600, 900};
    ASSERT_TRUE(run_frames_until(**window, app, [&] { return geometry_of(own) == smaller; }))
        << describe(geometry_of(own));
    for (int i = 0; i < 3; ++i) ASSERT_TRUE((*window)->run_frame(app));

    const ScreenImage shown = grab_screen();
    save(shown, "kiosk_fullscreen_1600x900.png");
    expect_board_edge_to_edge(**window, shown, 1600, 900);
    EXPECT_TRUE(logged(log, "the display is now 1600x900+0+0"));
}

TEST_F(KioskDisplay, a_window_manager_that_makes_the_window_full_screen_is_left_to_do_it) {
    TinyWindowManager manager(server_->display(), /*honours_fullscreen=*/true);
    testing::LogCapture log;
    auto window = BoardWindow::open(config_);
    ASSERT_TRUE(window.has_value()) << window.error();
    BoardApp app(config_, "missing.toml", std::chrono::steady_clock::now());
    for (int i = 0; i < 3; ++i) ASSERT_TRUE((*window)->run_frame(app));

    EXPECT_EQ(geometry_of(x_window_of(**window)), (ScreenRect{0, 0, screen_width, screen_height}));
    EXPECT_TRUE(logged(log, "the window manager made the window cover the display 1920x1080+0+0"));
    // Still SDL's full-screen window, not one the board placed.
    const Uint32 flags = SDL_GetWindowFlags((*window)->native_window());
    EXPECT_EQ(flags & SDL_WINDOW_FULLSCREEN_DESKTOP, SDL_WINDOW_FULLSCREEN_DESKTOP);
    EXPECT_EQ(flags & SDL_WINDOW_BORDERLESS, 0u);
    expect_board_edge_to_edge(**window, grab_screen(), screen_width, screen_height);
}

// A window manager that ignores the request (some minimal ones do) is given a moment, then the
// board places the window itself through ordinary configure requests.
TEST_F(KioskDisplay, a_window_manager_that_ignores_full_screen_gets_a_placed_window) {
    TinyWindowManager manager(server_->display(), /*honours_fullscreen=*/false);
    testing::LogCapture log;
    auto window = BoardWindow::open(config_);
    ASSERT_TRUE(window.has_value()) << window.error();
    BoardApp app(config_, "missing.toml", std::chrono::steady_clock::now());
    const Window own = x_window_of(**window);
    ASSERT_TRUE(run_frames_until(**window, app, [&] {
        return geometry_of(own) == ScreenRect{0, 0, 1920, 1080};
    })) << describe(geometry_of(own));
    EXPECT_TRUE(logged(log,
                       "the window manager left the window at 1280x720+320+180; the board placed a borderless "
                       "window over the display 1920x1080+0+0"));
}

TEST_F(KioskDisplay, a_windowed_board_keeps_its_window_size_in_the_middle_of_the_screen) {
    config_.fullscreen = false;
    testing::LogCapture log;
    auto window = BoardWindow::open(config_);
    ASSERT_TRUE(window.has_value()) << window.error();
    BoardApp app(config_, "missing.toml", std::chrono::steady_clock::now());
    for (int i = 0; i < 3; ++i) ASSERT_TRUE((*window)->run_frame(app));

    EXPECT_EQ(geometry_of(x_window_of(**window)), (ScreenRect{320, 180, 1280, 720}));
    EXPECT_EQ(SDL_GetWindowFlags((*window)->native_window()) & SDL_WINDOW_BORDERLESS, 0u);
    EXPECT_FALSE(logged(log, "full screen"));
    // Outside the window the screen is the X server's own black.
    const ScreenImage shown = grab_screen();
    EXPECT_EQ(shown.at(0, 0), (std::array<unsigned char, 3>{0, 0, 0}));
    EXPECT_EQ(shown.at(322, 182),
              (std::array<unsigned char, 3>{default_board_fill[0], default_board_fill[1], default_board_fill[2]}));
    const Colour panel = theme_palette(ThemePreset::heritage).card_fill;
    // The Jewish History card's body, 1280 / 8 and 720 x 11 / 20 into the window.
    EXPECT_EQ(shown.at(320 + 160, 180 + 396), (std::array<unsigned char, 3>{panel.r, panel.g, panel.b}));
}

}  // namespace
}  // namespace merovan
