// Opens the real board window (under SDL_VIDEODRIVER=offscreen in the test environment), runs
// frames and reads the drawn pixels back.

#include "window/board_window.hpp"

#include "app/board_app.hpp"
#include "images/base64.hpp"
#include "render/theme_palette.hpp"
#include "support/fake_remote_service.hpp"
#include "support/frame_pixels.hpp"
#include "support/png_file.hpp"
#include "support/test_output_dir.hpp"
#include "support/test_pictures.hpp"
#include "ui/board_textures.hpp"
#include "window/frame_capture.hpp"

#include <SDL.h>
#include <SDL_opengl.h>
#include <gtest/gtest.h>
#include <imgui.h>
#include <stb_image.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <tuple>

namespace merovan {
namespace {

TEST(BoardWindow, frames_draw_the_board_over_the_whole_window) {
    AppConfig config;
    config.window_title = "Board Under Test";
    config.fullscreen = false;
    config.sample_mode = true;
    config.onboarding_completed = true;  // no guided setup over the board's fill
    auto window = BoardWindow::open(config);
    ASSERT_TRUE(window.has_value()) << window.error();
    (*window)->set_frame_pacing(FramePacing::immediate);
    BoardApp app(config, "missing.toml", std::chrono::steady_clock::now());
    for (int i = 0; i < 3; ++i) ASSERT_TRUE((*window)->run_frame(app));

    EXPECT_STREQ(SDL_GetWindowTitle((*window)->native_window()), "Board Under Test");
    EXPECT_EQ(SDL_GetWindowFlags((*window)->native_window()) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize((*window)->native_window(), &width, &height);
    EXPECT_EQ(width, 1280);
    EXPECT_EQ(height, 720);
    // The board's 4-point margin in the corners, and the empty lower half of the Jewish History card's
    // body (the Zmanim panel in the middle highlights a row that moves with the time of day).
    const ThemePalette heritage = theme_palette(ThemePreset::heritage);
    for (const auto& [x, y, colour] :
         {std::tuple{0, 0, heritage.board_fill}, std::tuple{width - 1, height - 1, heritage.board_fill},
          std::tuple{width / 8, height * 11 / 20, heritage.card_fill}}) {
        SCOPED_TRACE(x);
        const auto rgba = testing::window_pixel(x, height - 1 - y);  // (x, y) from the bottom left
        EXPECT_EQ(rgba[0], colour.r);
        EXPECT_EQ(rgba[1], colour.g);
        EXPECT_EQ(rgba[2], colour.b);
    }
    EXPECT_GE((*window)->gpu_limits().max_texture_size, 1024);
    // The frames ran the board's update: the sample content is there.
    EXPECT_TRUE(app.content().data().has_value());
}

TEST(BoardWindow, the_board_gets_its_fonts_style_and_pictures_before_its_frames) {
    const std::string png = testing::png_picture(2, 3);
    ASSERT_TRUE(decode_base64(testing::base64(png)).has_value());
    AppConfig config;
    config.fullscreen = false;
    config.sample_mode = true;
    config.ui.theme = ThemePreset::paper_light;
    config.branding.background_image = "data:image/png;base64," + testing::base64(png);
    auto window = BoardWindow::open(config);
    ASSERT_TRUE(window.has_value()) << window.error();
    (*window)->set_frame_pacing(FramePacing::immediate);
    BoardApp app(config, "missing.toml", std::chrono::steady_clock::now());
    // The picture is decoded on a worker; a few frames later it is a texture.
    ASSERT_TRUE((*window)->run_frame(app));
    for (int i = 0; i < 200 && (*window)->look().textures().loading(); ++i) ASSERT_TRUE((*window)->run_frame(app));
    const auto background = (*window)->look().textures().texture(TextureSlot::background);
    ASSERT_TRUE(background.has_value());
    EXPECT_EQ(background->width, 2);
    EXPECT_EQ(background->height, 3);
    EXPECT_FALSE((*window)->look().textures().texture(TextureSlot::logo).has_value());

    const FontAtlasStats& fonts = (*window)->look().fonts().stats();
    EXPECT_GT(fonts.width, 0);
    EXPECT_FLOAT_EQ(fonts.scale, 1.0F);  // 1280 x 720
    EXPECT_FALSE((*window)->look().style().dark_mode);
    const ImVec4 fill = ImGui::GetStyle().Colors[ImGuiCol_WindowBg];
    EXPECT_FLOAT_EQ(fill.x * 255.0F, 231.0F);  // paper_light's board fill
    EXPECT_FLOAT_EQ(ImGui::GetStyle().ItemSpacing.y, 5.0F);

    // A new configuration is installed before the next frame.
    AppConfig dark = config;
    dark.ui.theme = ThemePreset::classic_dark;
    dark.branding.background_image.reset();
    app.apply_config(dark);
    ASSERT_TRUE((*window)->run_frame(app));
    EXPECT_TRUE((*window)->look().style().dark_mode);
    EXPECT_FALSE((*window)->look().textures().texture(TextureSlot::background).has_value());
}

TEST(BoardWindow, fullscreen_opens_on_the_whole_desktop) {
    AppConfig config;
    config.fullscreen = true;
    auto window = BoardWindow::open(config);
    ASSERT_TRUE(window.has_value()) << window.error();
    (*window)->set_frame_pacing(FramePacing::immediate);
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
    (*window)->set_frame_pacing(FramePacing::immediate);
    BoardApp app(config, "missing.toml", std::chrono::steady_clock::now());
    ASSERT_TRUE((*window)->run_frame(app));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    EXPECT_FALSE((*window)->run_frame(app));
}

// OpenGL reads rows from the bottom up; a captured frame is top row first.
TEST(BoardWindow, a_captured_back_buffer_is_the_frame_top_row_first) {
    AppConfig config;
    config.fullscreen = false;
    auto window = BoardWindow::open(config);
    ASSERT_TRUE(window.has_value()) << window.error();
    (*window)->set_frame_pacing(FramePacing::immediate);
    BoardApp app(config, "missing.toml", std::chrono::steady_clock::now());
    ASSERT_TRUE((*window)->run_frame(app));  // the drawing state of a board frame, then a picture of our own
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.0F, 0.0F, 1.0F, 1.0F);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 720 - 10, 20, 10);  // the top left corner, in OpenGL's bottom-up rows
    glClearColor(1.0F, 0.0F, 0.0F, 1.0F);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);

    const CapturedFrame frame = capture_framebuffer(0, 1280, 720);
    ASSERT_EQ(frame.width, 1280u);
    ASSERT_EQ(frame.height, 720u);
    const auto at = [&](std::size_t x, std::size_t y) {
        const std::uint8_t* p = frame.rgba->data() + (y * frame.width + x) * 4;
        return std::vector<int>{p[0], p[1], p[2], p[3]};
    };
    EXPECT_EQ(at(0, 0), (std::vector<int>{255, 0, 0, 255}));
    EXPECT_EQ(at(19, 9), (std::vector<int>{255, 0, 0, 255}));
    EXPECT_EQ(at(20, 0), (std::vector<int>{0, 0, 255, 255}));
    EXPECT_EQ(at(0, 719), (std::vector<int>{0, 0, 255, 255}));
}

// A capture_screenshot command from the service, end to end: the frame after the command is read
// back, uploaded as PNG and reported.
TEST(BoardWindow, a_remote_screenshot_uploads_the_drawn_frame) {
    testing::FakeRemoteService service;
    service.script("/api/v2/device/sync", {{200, R"({"commands": [{"id": "s-1", "command": "capture_screenshot"}]})"}});
    service.reply_with("/api/v2/device/sync", [](const httplib::Request&) {
        return testing::ScriptedReply{200, "{}"};
    });
    service.script("/api/v2/device/screenshots", {{200, R"({"id": "picture-1"})"}});
    service.start();
    AppConfig config;
    config.fullscreen = false;
    config.sample_mode = true;
    config.onboarding_completed = true;  // no guided setup (the Owner Center) over the board
    config.remote_management.enabled = true;
    config.remote_management.service_url = service.base_url();
    config.remote_management.board_id = "b";
    config.remote_management.board_token = "t";
    config.remote_management.protocol_version = 2;
    auto window = BoardWindow::open(config);
    ASSERT_TRUE(window.has_value()) << window.error();
    (*window)->set_frame_pacing(FramePacing::immediate);
    BoardApp app(config, "missing.toml", std::chrono::steady_clock::now());

    // Frames run until a sync has carried the upload's result back to the service.
    const auto reported = [&] {
        for (const auto& sync : service.requests("/api/v2/device/sync"))
            if (sync.body.find("Screenshot uploaded: picture-1") != std::string::npos) return true;
        return false;
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!reported()) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline);
        ASSERT_TRUE((*window)->run_frame(app));
    }
    const std::string png = service.requests("/api/v2/device/screenshots").at(0).body;
    int width = 0;
    int height = 0;
    int channels = 0;
    unsigned char* pixels = stbi_load_from_memory(reinterpret_cast<const unsigned char*>(png.data()),
                                                  static_cast<int>(png.size()), &width, &height, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(width, 1280);
    EXPECT_EQ(height, 720);
    // The board as drawn: its background around the cards, the Jewish History card's dark body.
    const auto at = [&](int x, int y) {
        const unsigned char* p = pixels + (static_cast<std::size_t>(y) * 1280 + static_cast<std::size_t>(x)) * 4;
        return std::vector<int>{p[0], p[1], p[2], p[3]};
    };
    EXPECT_EQ(at(0, 0), (std::vector<int>{119, 113, 100, 255}));
    EXPECT_EQ(at(640, 180), (std::vector<int>{119, 113, 100, 255}));
    EXPECT_EQ(at(160, 396), (std::vector<int>{35, 25, 17, 255}));
    testing::write_png(testing::test_output_dir() / "remote-screenshot.png", width, height, 4,
                       {pixels, static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4});
    stbi_image_free(pixels);
}

}  // namespace
}  // namespace merovan
