// The board's pictures in its real window (off-screen driver): phone photos in every picture place
// are all shown, each decoded at the size its place shows it, and a larger window decodes them again
// larger. The last frame is left as <build>/screenshots/board_phone_photos.png to look at.

#include "app/board_app.hpp"
#include "support/frame_pixels.hpp"
#include "support/png_file.hpp"
#include "support/temp_dir.hpp"
#include "support/test_output_dir.hpp"
#include "support/test_pictures.hpp"
#include "ui/board_canvas.hpp"
#include "ui/board_textures.hpp"
#include "window/board_window.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace merovan {
namespace {

using namespace std::chrono_literals;

// Runs frames until no picture is on its way (at most about 60 s of real time).
bool settle(BoardWindow& window, BoardApp& app) {
    for (int i = 0; i < 3000; ++i) {
        if (!window.run_frame(app)) return false;
        if (!window.look().textures().loading()) return true;
        std::this_thread::sleep_for(20ms);
    }
    return false;
}

TEST(BoardPictures, phone_photos_in_every_place_are_all_shown_at_the_size_the_window_shows_them) {
    testing::TempDir dir;
    AppConfig config;
    config.fullscreen = false;
    config.sample_mode = true;
    config.onboarding_completed = true;  // no guided setup over the board
    config.branding.background_image = dir.write("background.jpg", testing::photo_jpeg(4032, 3024, 0)).string();
    config.branding.background_opacity = 1.0F;
    config.payments.enabled = true;
    // Five QR pictures imported from a phone's photos, as the Donations page stores them.
    for (int i = 0; i < 5; ++i) {
        PaymentAccountConfig& account = i == 0   ? config.payments.zelle
                                        : i == 1 ? config.payments.cash_app
                                        : i == 2 ? config.payments.venmo
                                        : i == 3 ? config.payments.paypal
                                                 : config.payments.custom;
        account.enabled = true;
        account.qr_image_data = "data:image/jpeg;base64," + testing::base64(testing::photo_jpeg(4032, 3024, i + 1));
    }
    auto window = BoardWindow::open(config);
    ASSERT_TRUE(window.has_value()) << window.error();
    (*window)->set_frame_pacing(FramePacing::immediate);
    BoardApp app(config, dir.path() / "config.toml", std::chrono::steady_clock::now());
    const BoardTextures& textures = (*window)->look().textures();

    const auto check = [&](Vec2 points) {
        ASSERT_TRUE(settle(**window, app));
        const PictureBounds bounds = window_picture_bounds(points, points);
        const auto background = textures.texture(TextureSlot::background);
        ASSERT_TRUE(background.has_value()) << "the background is not shown";
        // Stretched over the board area whatever its shape: made at the area's size, a pixel for a pixel.
        EXPECT_EQ((PictureSize{background->width, background->height}),
                  stretch_picture_size({4032, 3024}, bounds.background));
        for (std::size_t i = 0; i < 5; ++i) {
            SCOPED_TRACE(i);
            const auto qr = textures.payment_textures()[i];
            ASSERT_TRUE(qr.has_value()) << "a payment picture is not shown";
            EXPECT_EQ((PictureSize{qr->width, qr->height}), fit_picture_size({4032, 3024}, bounds.payment));
        }
        // Six pictures at the places' sizes, within the budget of seven at the largest.
        EXPECT_LE(textures.pictures()->pixels_in_use(), picture_budget_for(bounds));
    };
    check({1280, 720});
    const auto small_background = textures.texture(TextureSlot::background);
    ASSERT_TRUE(small_background.has_value());
    EXPECT_EQ(small_background->height, 712);

    SDL_SetWindowSize((*window)->native_window(), 1920, 1080);
    ASSERT_TRUE((*window)->run_frame(app));
    check({1920, 1080});
    EXPECT_EQ(textures.texture(TextureSlot::background)->height, 1072) << "decoded again for the larger window";

    ASSERT_TRUE((*window)->run_frame(app));
    const testing::FramePixels frame = testing::read_frame_pixels((*window)->canvas().framebuffer(), 1920, 1080, 3);
    EXPECT_TRUE(testing::write_png(testing::test_output_dir() / "board_phone_photos.png", frame.width, frame.height, 3,
                                   frame.bytes));
}

}  // namespace
}  // namespace merovan
