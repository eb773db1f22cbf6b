// Opens the real board window (under SDL_VIDEODRIVER=offscreen in the test environment), runs
// frames and reads the drawn pixels back.

#include "app/board_app.hpp"
#include "app/board_window.hpp"

#include <SDL.h>
#include <SDL_opengl.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>

namespace merovan {
namespace {

std::array<unsigned char, 4> pixel_at(int x, int y) {
    std::array<unsigned char, 4> rgba{};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
}

TEST(BoardWindow, frames_fill_the_window_with_the_board_colour) {
    AppConfig config;
    config.window_title = "Board Under Test";
    config.fullscreen = false;
    config.sample_mode = true;
    auto window = BoardWindow::open(config);
    ASSERT_TRUE(window.has_value()) << window.error();
    BoardApp app(config, "missing.toml", std::chrono::steady_clock::now());
    for (int i = 0; i < 3; ++i) ASSERT_TRUE((*window)->run_frame(app));

    EXPECT_STREQ(SDL_GetWindowTitle((*window)->native_window()), "Board Under Test");
    EXPECT_EQ(SDL_GetWindowFlags((*window)->native_window()) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize((*window)->native_window(), &width, &height);
    EXPECT_EQ(width, 1280);
    EXPECT_EQ(height, 720);
    for (const auto& [x, y] : {std::pair{width / 2, height / 2}, std::pair{0, 0}, std::pair{width - 1, height - 1}}) {
        SCOPED_TRACE(x);
        const auto rgba = pixel_at(x, y);
        EXPECT_EQ(rgba[0], 119);
        EXPECT_EQ(rgba[1], 113);
        EXPECT_EQ(rgba[2], 100);
    }
    EXPECT_GE((*window)->gpu_limits().max_texture_size, 1024);
    // The frames ran the board's update: the sample content is there.
    EXPECT_TRUE(app.content().data().has_value());
}

TEST(BoardWindow, fullscreen_opens_on_the_whole_desktop) {
    AppConfig config;
    config.fullscreen = true;
    auto window = BoardWindow::open(config);
    ASSERT_TRUE(window.has_value()) << window.error();
    EXPECT_NE(SDL_GetWindowFlags((*window)->native_window()) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
    EXPECT_STREQ(SDL_GetWindowTitle((*window)->native_window()), "Merovan");
}

// SDL matches driver names in any letter case; so does the board's check that the off-screen
// driver was asked for.
TEST(BoardWindow, the_offscreen_driver_asked_for_in_any_letter_case_is_accepted) {
    const char* before = std::getenv("SDL_VIDEODRIVER");
    const std::string kept = before == nullptr ? std::string() : std::string(before);
    for (const char* asked : {"OffScreen", "OFFSCREEN"}) {
        SCOPED_TRACE(asked);
        ::setenv("SDL_VIDEODRIVER", asked, 1);
        auto window = BoardWindow::open(AppConfig{});
        EXPECT_TRUE(window.has_value()) << window.error();
    }
    if (before == nullptr)
        ::unsetenv("SDL_VIDEODRIVER");
    else
        ::setenv("SDL_VIDEODRIVER", kept.c_str(), 1);
}

TEST(BoardWindow, a_quit_request_ends_the_frames) {
    AppConfig config;
    auto window = BoardWindow::open(config);
    ASSERT_TRUE(window.has_value()) << window.error();
    BoardApp app(config, "missing.toml", std::chrono::steady_clock::now());
    ASSERT_TRUE((*window)->run_frame(app));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    EXPECT_FALSE((*window)->run_frame(app));
}

}  // namespace
}  // namespace merovan
