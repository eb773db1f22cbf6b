// The board's picture slots in a real GL context (off-screen driver): a file named in several slots
// is decoded once and drawn by one texture per filtering, a configuration applied again with the
// same file keeps its textures, pictures of "data:" texts that fill the budget stay shown when the
// configuration is applied again, and the pictures' budget comes back when no slot shows them.
// With the places' bounds: a picture replaced while the budget is full shows the new one, a new
// window size decodes again only the pictures it changes, and loads nobody wants any more stop, so
// threads and open files stay flat however often a configuration with a silent address is applied.

#include "support/gl_test_window.hpp"
#include "support/log_capture.hpp"
#include "support/silent_server.hpp"
#include "support/temp_dir.hpp"
#include "support/test_pictures.hpp"
#include "ui/board_textures.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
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

// The payment slots' loads as the board starts them (their pictures come from the donations
// library), one source each, for the slots' places; an empty source leaves its slot empty.
void load_payments(BoardTextures& textures, const std::array<std::string, 5>& sources, int max_texture_size,
                   const TextureSlots& slots = every_texture_slot) {
    std::array<std::optional<PictureLoad>, 5> loads;
    for (std::size_t i = 0; i < loads.size(); ++i) {
        const auto slot = static_cast<TextureSlot>(static_cast<std::size_t>(TextureSlot::payment_zelle) + i);
        if (sources[i].empty() || !slots[static_cast<std::size_t>(slot)]) continue;
        ImageRequest request;
        request.slot = std::string(texture_slot_name(slot));
        request.source = sources[i];
        request.max_texture_size = max_texture_size;
        request.pictures = textures.pictures();
        request.place = textures.place(slot);
        loads[i].emplace(start_image_load(std::move(request)));
    }
    textures.load_payment_images(std::move(loads), slots);
}

int shown_count(const BoardTextures& textures) {
    int count = 0;
    for (std::size_t i = 0; i < texture_slot_count; ++i)
        count += textures.texture(static_cast<TextureSlot>(i)).has_value() ? 1 : 0;
    return count;
}

// Waits (at most 20 s of real time) until `holds` is true.
bool eventually(const std::function<bool()>& holds) {
    for (int i = 0; i < 2000 && !holds(); ++i) std::this_thread::sleep_for(10ms);
    return holds();
}

int open_files() {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        (void)entry;
        ++count;
    }
    return count;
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

TEST(BoardTextures, a_picture_replaced_while_the_budget_is_full_shows_the_new_one) {
    testing::GlTestWindow& window = testing::GlTestWindow::shared();
    ASSERT_TRUE(window.ready()) << window.error();
    testing::TempDir dir;
    const auto config_path = dir.write("config.toml", "");
    // Seven places of at most 64 x 64 pixels: a budget of seven such pictures.
    BoardTextures textures;
    textures.update_bounds({{64, 64}, {64, 64}, {64, 64}});
    dir.write("old.png", testing::png_picture(64, 64));
    dir.write("logo.png", testing::png_picture(64, 63));
    dir.write("new.png", testing::png_picture(64, 64));  // another file: another picture
    std::array<std::string, 5> payments;
    std::int64_t held = 64 * 64 + 64 * 63;
    for (std::size_t i = 0; i < payments.size(); ++i) {
        const int height = 62 - static_cast<int>(i);
        payments[i] = dir.write("qr-" + std::to_string(i) + ".png", testing::png_picture(64, height)).string();
        held += 64 * height;
    }
    AppConfig config;
    config.branding.background_image = "old.png";
    config.branding.logo_image = "logo.png";
    const auto load = [&] {
        textures.load_all_images(config, config_path, window.max_texture_size());
        load_payments(textures, payments, window.max_texture_size());
        return settle(textures);
    };
    ASSERT_TRUE(load());
    ASSERT_EQ(shown_count(textures), 7);
    ASSERT_EQ(textures.pictures()->pixels_in_use(), held);
    ASSERT_LT(7 * 64 * 64 - held, 64 * 64) << "no room for another background beside the old one";
    const auto old_background = textures.texture(TextureSlot::background);

    // The owner picks another background: the old one does not count against it.
    LogCapture log;
    config.branding.background_image = "new.png";
    ASSERT_TRUE(load());
    EXPECT_EQ(shown_count(textures), 7) << "a place went blank";
    const auto background = textures.texture(TextureSlot::background);
    ASSERT_TRUE(background.has_value());
    EXPECT_NE(background->id, old_background->id);
    EXPECT_TRUE(log.events("merovan::app").empty());
    EXPECT_EQ(textures.pictures()->pixels_in_use(), held);
}

TEST(BoardTextures, a_new_window_size_decodes_again_only_the_pictures_it_changes) {
    testing::GlTestWindow& window = testing::GlTestWindow::shared();
    ASSERT_TRUE(window.ready()) << window.error();
    testing::TempDir dir;
    const auto config_path = dir.write("config.toml", "");
    dir.write("photo.png", testing::png_picture(400, 300));
    dir.write("logo.png", testing::png_picture(20, 10));
    AppConfig config;
    config.branding.background_image = "photo.png";
    config.branding.logo_image = "logo.png";
    const std::array<std::string, 5> payments{dir.write("qr.png", testing::png_picture(90, 90)).string()};
    BoardTextures textures;
    const PictureBounds small{{200, 200}, {1000, 30}, {100, 100}};
    EXPECT_EQ(textures.update_bounds(small), TextureSlots{}) << "nothing shown yet";
    EXPECT_EQ(textures.pictures()->pixels_in_use(), 0);
    textures.load_all_images(config, config_path, window.max_texture_size());
    load_payments(textures, payments, window.max_texture_size());
    ASSERT_TRUE(settle(textures));
    const auto background = textures.texture(TextureSlot::background);
    const auto logo = textures.texture(TextureSlot::logo);
    const auto qr = textures.texture(TextureSlot::payment_zelle);
    ASSERT_TRUE(background && logo && qr);
    EXPECT_EQ(background->width, 200);  // stretched over its place: the place's size on each side
    EXPECT_EQ(background->height, 200);
    EXPECT_EQ(logo->width, 20);
    EXPECT_EQ(qr->width, 90);

    // A larger window: the shrunk photo is decoded again larger; the logo and the QR picture, shown
    // whole and still within their places, stay as they are.
    const PictureBounds large{{300, 300}, {1500, 45}, {150, 150}};
    const TextureSlots again = textures.update_bounds(large);
    EXPECT_EQ(again, (TextureSlots{true, false, false, false, false, false, false}));
    textures.load_all_images(config, config_path, window.max_texture_size(), again);
    load_payments(textures, payments, window.max_texture_size(), again);
    ASSERT_TRUE(settle(textures));
    ASSERT_TRUE(textures.texture(TextureSlot::background).has_value());
    EXPECT_EQ(textures.texture(TextureSlot::background)->width, 300);
    EXPECT_EQ(textures.texture(TextureSlot::background)->height, 300);
    EXPECT_EQ(textures.texture(TextureSlot::logo), logo);
    EXPECT_EQ(textures.texture(TextureSlot::payment_zelle), qr);
    EXPECT_EQ(textures.pictures()->pixels_in_use(), 300 * 300 + 20 * 10 + 90 * 90);

    // A window so small that the logo no longer fits either.
    const TextureSlots both = textures.update_bounds({{100, 100}, {1000, 5}, {150, 150}});
    EXPECT_EQ(both, (TextureSlots{true, true, false, false, false, false, false}));
}

// Seven different pictures filling a large window's places, then a much smaller window: each
// place takes its smaller picture while the others still hold their large ones (the budget keeps
// what the large window asked), and a reload for the new size that fails leaves its place showing
// what it had. A configuration's load that fails empties its place, as before.
TEST(BoardTextures, a_smaller_window_blanks_no_place) {
    testing::GlTestWindow& window = testing::GlTestWindow::shared();
    ASSERT_TRUE(window.ready()) << window.error();
    testing::TempDir dir;
    const auto config_path = dir.write("config.toml", "");
    AppConfig config;
    config.branding.background_image = dir.write("background.png", testing::png_picture(600, 400)).string();
    config.branding.logo_image = dir.write("logo.png", testing::png_picture(600, 100)).string();
    std::array<std::string, 5> payments;
    for (std::size_t i = 0; i < payments.size(); ++i)
        payments[i] = dir.write("qr" + std::to_string(i) + ".png", testing::png_picture(300 + static_cast<int>(i), 300))
                          .string();
    BoardTextures textures;
    textures.update_bounds({{600, 400}, {600, 100}, {300, 300}});
    textures.load_all_images(config, config_path, window.max_texture_size());
    load_payments(textures, payments, window.max_texture_size());
    ASSERT_TRUE(settle(textures));
    ASSERT_EQ(shown_count(textures), 7);

    // The logo's file goes; then the window shrinks to a tenth.
    const auto logo_before = textures.texture(TextureSlot::logo);
    std::filesystem::remove(dir / "logo.png");
    const TextureSlots again = textures.update_bounds({{60, 40}, {60, 10}, {30, 30}});
    ASSERT_EQ(again, every_texture_slot);
    textures.keep_shown_on_failure(again);
    textures.load_all_images(config, config_path, window.max_texture_size(), again);
    load_payments(textures, payments, window.max_texture_size(), again);
    ASSERT_TRUE(settle(textures));
    EXPECT_EQ(shown_count(textures), 7) << "a place went blank";
    EXPECT_EQ(textures.texture(TextureSlot::background)->width, 60);
    EXPECT_EQ(textures.texture(TextureSlot::payment_zelle)->width, 30);
    EXPECT_EQ(textures.texture(TextureSlot::logo), logo_before) << "the logo keeps the picture it had";

    // A configuration applied now: the logo's load fails and empties its place.
    textures.load_all_images(config, config_path, window.max_texture_size());
    ASSERT_TRUE(settle(textures));
    EXPECT_FALSE(textures.texture(TextureSlot::logo).has_value());
    EXPECT_EQ(textures.texture(TextureSlot::background)->width, 60);
}

TEST(BoardTextures, threads_and_open_files_stay_flat_when_a_silent_address_is_applied_again_and_again) {
    testing::GlTestWindow& window = testing::GlTestWindow::shared();
    ASSERT_TRUE(window.ready()) << window.error();
    testing::TempDir dir;
    const auto config_path = dir.write("config.toml", "");
    testing::SilentServer silent;
    AppConfig config;
    config.branding.background_image = silent.url("/background.png");
    config.branding.logo_image = silent.url("/logo.png");
    std::array<std::string, 5> payments;
    for (std::size_t i = 0; i < payments.size(); ++i) payments[i] = silent.url("/qr-" + std::to_string(i) + ".png");
    BoardTextures textures;
    const auto apply = [&] {
        textures.load_all_images(config, config_path, window.max_texture_size());
        load_payments(textures, payments, window.max_texture_size());
    };
    const int threads_before = testing::thread_count();
    apply();
    // Seven downloads wait for a reply that never comes, each on its worker with its connection.
    ASSERT_TRUE(eventually([&] { return silent.connections() == 7; })) << silent.connections() << " connections";
    EXPECT_EQ(testing::thread_count(), threads_before + 7);
    const int files_one_apply = open_files();
    // Each apply starts seven downloads that would run on until their minute is up; those of the
    // apply before are no longer wanted and stop within about a second. The waits are liveness
    // bounds only: without the stop, the threads and files of every apply would stay for the minute.
    for (int again = 1; again <= 4; ++again) {
        SCOPED_TRACE(again);
        apply();
        ASSERT_TRUE(eventually([&] { return silent.connections() == 7 * (again + 1); }));
        EXPECT_TRUE(eventually([&] { return testing::thread_count() <= threads_before + 7; }))
            << testing::thread_count() << " threads, " << threads_before << " before";
        EXPECT_TRUE(eventually([&] { return open_files() <= files_one_apply; }))
            << open_files() << " open files, " << files_one_apply << " after one apply";
        EXPECT_TRUE(textures.loading());
    }
    // A configuration without the address: nothing is left running.
    config.branding = BrandingConfig{};
    textures.load_all_images(config, config_path, window.max_texture_size());
    textures.load_payment_images({});
    EXPECT_FALSE(textures.loading());
    EXPECT_TRUE(eventually([&] { return testing::thread_count() <= threads_before; }));
}

}  // namespace
}  // namespace merovan
