// Opens the real board window (under SDL_VIDEODRIVER=offscreen in the test environment), runs
// frames and reads the drawn pixels back.

#include "app/board_app.hpp"
#include "app/board_window.hpp"

#include "images/base64.hpp"
#include "render/theme_palette.hpp"
#include "ui/board_textures.hpp"

#include <SDL.h>
#include <imgui.h>
#include <stb_image_write.h>
#include <SDL_opengl.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>
#include <tuple>

namespace merovan {
namespace {

// Reads from the GL context that is current, so a window must be open and its frame drawn first.
// GL counts y upwards from the bottom row, not down from the top.
std::array<unsigned char, 4> pixel_at(int x, int y) {
    std::array<unsigned char, 4> rgba{};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
}

TEST(BoardWindow, frames_draw_the_board_over_the_whole_window) {
    AppConfig config;
    config.window_title = "Board Under Test";
    config.fullscreen = false;
    config.sample_mode = true;
    auto window = BoardWindow::open(config);
    ASSERT_TRUE(window.has_value()) << window.error();
    BoardApp app(config, "missing.toml", std::chrono::steady_clock::now());
    for (int i = 0; i < 3; ++i) ASSERT_TRUE((*window)->run_frame(app));

    EXPECT_STREQ(SDL_GetWindowTitle((*window)->native_window()), "Board Under Test");
    // The desktop flag includes the bit of plain SDL_WINDOW_FULLSCREEN, so a zero result rules out
    // both kinds of fullscreen.
    EXPECT_EQ(SDL_GetWindowFlags((*window)->native_window()) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
    int width = 0;
    int height = 0;
    // The drawable size is in pixels, the unit glReadPixels works in; on a scaled display it can
    // differ from the window size.
    SDL_GL_GetDrawableSize((*window)->native_window(), &width, &height);
    EXPECT_EQ(width, 1280);
    EXPECT_EQ(height, 720);
    // The board's 4-point margin in the corners, and in the middle the body of the Zmanim panel.
    const ThemePalette heritage = theme_palette(ThemePreset::heritage);
    // With y counted from the bottom, the first point is the lower left corner and the second the
    // upper right; the last valid pixel is one less than the size on each axis.
    for (const auto& [x, y, colour] : {std::tuple{0, 0, heritage.board_fill},
                                       std::tuple{width - 1, height - 1, heritage.board_fill},
                                       std::tuple{width / 2, height / 2, heritage.card_fill}}) {
        SCOPED_TRACE(x);
        const auto rgba = pixel_at(x, y);
        EXPECT_EQ(rgba[0], colour.r);
        EXPECT_EQ(rgba[1], colour.g);
        EXPECT_EQ(rgba[2], colour.b);
    }
    EXPECT_GE((*window)->gpu_limits().max_texture_size, 1024);
    // The frames ran the board's update: the sample content is there.
    EXPECT_TRUE(app.content().data().has_value());
}

// The standard Base64 form of bytes, for an embedded picture.
std::string base64(const std::string& bytes) {
    // Each group of three bytes becomes 24 bits, cut into four 6-bit indexes into this table. The
    // two bytes "Ma" give 0x4D6100, so the indexes 19, 22 and 4, and the text "TWE=".
    static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // The cast to an unsigned byte comes first because char may be signed: the 0x89 that
        // starts every PNG would otherwise spread its sign over the upper bits of the group.
        std::uint32_t group = static_cast<std::uint8_t>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) group |= static_cast<std::uint8_t>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) group |= static_cast<std::uint8_t>(bytes[i + 2]);
        out += alphabet[(group >> 18) & 63];
        out += alphabet[(group >> 12) & 63];
        // A group short of bytes is padded: one byte left over ends in "==", two in a single "=".
        // Empty input never enters the loop and gives an empty string.
        out += i + 1 < bytes.size() ? alphabet[(group >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? alphabet[group & 63] : '=';
    }
    return out;
}

TEST(BoardWindow, the_board_gets_its_fonts_style_and_pictures_before_its_frames) {
    std::string png;
    const unsigned char pixels[2 * 3 * 4] = {};
    // Captures nothing, so that it converts to the plain function pointer stb expects; the string
    // arrives through the context pointer instead. Appending keeps the result right however many
    // pieces the writer hands over.
    const auto append = [](void* out, void* data, int size) {
        static_cast<std::string*>(out)->append(static_cast<char*>(data), static_cast<std::size_t>(size));
    };
    // The final 8 is the length of a row in bytes: 2 pixels of 4 channels.
    stbi_write_png_to_func(append, &png, 2, 3, 4, pixels, 8);
    // Tries the helper's text on the decoder alone first, so a bad encoding is told apart from a
    // failure to load the texture.
    ASSERT_TRUE(decode_base64(base64(png)).has_value());
    AppConfig config;
    config.fullscreen = false;
    config.sample_mode = true;
    config.ui.theme = ThemePreset::paper_light;
    config.branding.background_image = "data:image/png;base64," + base64(png);
    auto window = BoardWindow::open(config);
    ASSERT_TRUE(window.has_value()) << window.error();
    BoardApp app(config, "missing.toml", std::chrono::steady_clock::now());
    // The picture is decoded on a worker; a few frames later it is a texture.
    ASSERT_TRUE((*window)->run_frame(app));
    // The limit of 200 frames keeps a load that never finishes from hanging the test; the check
    // for a texture below then fails instead.
    for (int i = 0; i < 200 && (*window)->look().textures().loading(); ++i) ASSERT_TRUE((*window)->run_frame(app));
    const auto background = (*window)->look().textures().texture(TextureSlot::background);
    ASSERT_TRUE(background.has_value());
    // Width and height differ in the picture, so swapping them would show here.
    EXPECT_EQ(background->width, 2);
    EXPECT_EQ(background->height, 3);
    // No logo was configured, so its slot must stay empty although the background's is filled.
    EXPECT_FALSE((*window)->look().textures().texture(TextureSlot::logo).has_value());

    const FontAtlasStats& fonts = (*window)->look().fonts().stats();
    EXPECT_GT(fonts.width, 0);
    EXPECT_FLOAT_EQ(fonts.scale, 1.0F);  // 1280 x 720
    EXPECT_FALSE((*window)->look().style().dark_mode);
    // ImGui keeps colour channels as floats from 0 to 1, hence the factor of 255 before comparing
    // with a byte value.
    const ImVec4 fill = ImGui::GetStyle().Colors[ImGuiCol_WindowBg];
    EXPECT_FLOAT_EQ(fill.x * 255.0F, 231.0F);  // paper_light's board fill
    EXPECT_FLOAT_EQ(ImGui::GetStyle().ItemSpacing.y, 5.0F);

    // A new configuration is installed before the next frame.
    AppConfig dark = config;
    // Theme and picture change together, and a single frame must be enough both to switch the
    // style and to drop the old background texture.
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
    EXPECT_NE(SDL_GetWindowFlags((*window)->native_window()) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
    EXPECT_STREQ(SDL_GetWindowTitle((*window)->native_window()), "Merovan");
}

// SDL matches driver names in any letter case; so does the board's check that the off-screen
// driver was asked for.
TEST(BoardWindow, the_offscreen_driver_asked_for_in_any_letter_case_is_accepted) {
    const char* before = std::getenv("SDL_VIDEODRIVER");
    // Copied before the first setenv, which may invalidate the memory getenv pointed to.
    // Afterwards the old pointer is only compared with null, never read.
    const std::string kept = before == nullptr ? std::string() : std::string(before);
    for (const char* asked : {"OffScreen", "OFFSCREEN"}) {
        SCOPED_TRACE(asked);
        ::setenv("SDL_VIDEODRIVER", asked, 1);
        auto window = BoardWindow::open(AppConfig{});
        EXPECT_TRUE(window.has_value()) << window.error();
    }
    // The environment belongs to the whole process, so it is put back for the tests that follow. A
    // variable that was not set is removed, since an empty value is not the same as none.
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
    // A frame before the quit event shows that the window does keep running, so the false below
    // comes from the event.
    ASSERT_TRUE((*window)->run_frame(app));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // SDL returns 1 only when the event was queued, not when it was filtered out or failed, so the
    // next frame is sure to find it.
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    EXPECT_FALSE((*window)->run_frame(app));
}

}  // namespace
}  // namespace merovan
