// The board's picture slots in a real GL context (off-screen driver): a file named in several slots
// is decoded once and drawn by one texture per filtering, a configuration applied again with the
// same file keeps its textures, and the pictures' budget comes back when no slot shows them.

#include "support/gl_test_window.hpp"
#include "support/temp_dir.hpp"
#include "support/test_pictures.hpp"
#include "ui/board_textures.hpp"

#include <gtest/gtest.h>

#include <thread>

namespace merovan {
namespace {

using namespace std::chrono_literals;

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

}  // namespace
}  // namespace merovan
