// The board's picture slots in a real GL context (off-screen driver): a file named in several slots
// is decoded once and drawn by one texture per filtering, a configuration applied again with the
// same file keeps its textures, pictures of "data:" texts that fill the budget stay shown when the
// configuration is applied again, and the pictures' budget comes back when no slot shows them.

#include "support/gl_test_window.hpp"
#include "support/log_capture.hpp"
#include "support/temp_dir.hpp"
#include "support/test_pictures.hpp"
#include "ui/board_textures.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <thread>

namespace merovan {
namespace {

using namespace std::chrono_literals;
using testing::LogCapture;

// Polls until no picture is on its way (at most 20 s of real time).
bool settle(BoardTextures& textures) {
    for (int i = 0; i < 2000 && textures.loading(); ++i) {
        textures.poll();
        std::this_thread::sleep_for(10ms);
    }
    return !textures.loading();
}

TEST(BoardTextures, a_file_in_several_slots_is_decoded_once_and_held_while_a_slot_shows_it) {
    testing::GlTestWindow& window = testing::GlTestWindow::shared();
    ASSERT_TRUE(window.ready()) << window.error();
    testing::TempDir dir;
    const auto config_path = dir.write("config.toml", "");
    const auto picture = dir.write("shared.png", testing::png_picture(8, 6));

    AppConfig config;
    config.branding.background_image = "shared.png";
    config.branding.logo_image = picture.string();
    BoardTextures textures;
    const auto load = [&] {
        textures.load_all_images(config, config_path, window.max_texture_size());
        // The payment slots' loads come from the donations library; one that names the same file.
        ImageRequest zelle;
        zelle.slot = "payment_zelle";
        zelle.source = picture.string();
        zelle.pictures = textures.pictures();
        std::array<std::optional<PictureLoad>, 5> payments;
        payments[0].emplace(start_image_load(std::move(zelle)));
        textures.load_payment_images(std::move(payments));
        return settle(textures);
    };
    ASSERT_TRUE(load());
    const auto background = textures.texture(TextureSlot::background);
    const auto logo = textures.texture(TextureSlot::logo);
    const auto zelle = textures.texture(TextureSlot::payment_zelle);
    ASSERT_TRUE(background && logo && zelle);
    EXPECT_EQ(*background, *logo) << "one texture for two slots with the same filtering";
    EXPECT_NE(zelle->id, background->id) << "a QR slot draws with nearest filtering: its own texture";
    EXPECT_EQ(zelle->width, 8);
    EXPECT_EQ(textures.pictures()->pixels_in_use(), 8 * 6) << "one decode";

    // The same configuration applied again: nothing decoded or uploaded anew.
    ASSERT_TRUE(load());
    EXPECT_EQ(textures.texture(TextureSlot::background), background);
    EXPECT_EQ(textures.texture(TextureSlot::payment_zelle), zelle);
    EXPECT_EQ(textures.pictures()->pixels_in_use(), 8 * 6);

    // The logo alone keeps the picture; with no slot showing it, its pixels are back.
    config.branding.background_image.reset();
    textures.load_all_images(config, config_path, window.max_texture_size());
    textures.load_payment_images({});
    ASSERT_TRUE(settle(textures));
    EXPECT_FALSE(textures.texture(TextureSlot::background).has_value());
    EXPECT_EQ(textures.texture(TextureSlot::logo), logo);
    EXPECT_EQ(textures.pictures()->pixels_in_use(), 8 * 6);
    config.branding.logo_image.reset();
    textures.load_all_images(config, config_path, window.max_texture_size());
    EXPECT_FALSE(textures.texture(TextureSlot::logo).has_value());
    EXPECT_EQ(textures.pictures()->pixels_in_use(), 0);
}

TEST(BoardTextures, a_configuration_applied_again_keeps_pictures_that_fill_the_budget) {
    testing::GlTestWindow& window = testing::GlTestWindow::shared();
    ASSERT_TRUE(window.ready()) << window.error();
    ASSERT_GE(window.max_texture_size(), 4096);
    testing::TempDir dir;
    const auto config_path = dir.write("config.toml", "");
    // Four pictures of nearly the largest size, given as "data:" texts (as a QR import stores
    // them): together all but 6 x 4096 pixels of the budget of all pictures.
    std::array<std::string, 4> pictures;
    std::int64_t pixels = 0;
    for (std::uint32_t i = 0; i < pictures.size(); ++i) {
        pictures[i] = "data:image/png;base64," + testing::base64(testing::black_png(4096, 4096 - i));
        pixels += std::int64_t{4096} * (4096 - i);
    }

    AppConfig config;
    config.branding.background_image = pictures[0];
    config.branding.logo_image = pictures[1];
    BoardTextures textures;
    const auto load = [&] {
        textures.load_all_images(config, config_path, window.max_texture_size());
        std::array<std::optional<PictureLoad>, 5> payments;
        for (std::size_t i = 0; i < 2; ++i) {
            ImageRequest request;
            request.slot = i == 0 ? "payment_zelle" : "payment_cash_app";
            request.source = pictures[2 + i];
            request.max_texture_size = window.max_texture_size();
            request.pictures = textures.pictures();
            payments[i].emplace(start_image_load(std::move(request)));
        }
        textures.load_payment_images(std::move(payments));
        return settle(textures);
    };
    const auto shown = [&] {
        int count = 0;
        for (const TextureSlot slot :
             {TextureSlot::background, TextureSlot::logo, TextureSlot::payment_zelle, TextureSlot::payment_cash_app})
            count += textures.texture(slot).has_value() ? 1 : 0;
        return count;
    };
    ASSERT_TRUE(load());
    ASSERT_EQ(shown(), 4);
    EXPECT_EQ(textures.pictures()->pixels_in_use(), pixels);
    const auto background = textures.texture(TextureSlot::background);

    // The same configuration applied again (a setting elsewhere changed) loads every picture again
    // while the places still show theirs: each is the picture a place holds, so every place still
    // shows it, on the texture it had.
    LogCapture log;
    ASSERT_TRUE(load());
    EXPECT_EQ(shown(), 4) << "a place went blank although its picture fits the budget";
    EXPECT_EQ(textures.texture(TextureSlot::background), background);
    EXPECT_EQ(textures.pictures()->pixels_in_use(), pixels);
    EXPECT_TRUE(log.events("merovan::app").empty());
}

}  // namespace
}  // namespace merovan
