// Decoded pictures shared between places and the budget all of them keep together: one decode for
// a file named in several places, a new decode when the file changes, one decode for the same
// bytes of a "data:" text or a download and never one for two different pictures of one digest, a
// smaller place's picture shrunk from a larger one held, a picture past the budget refused with a
// WARN line, a replacement that the picture it replaces does not count against, and the pixels
// given back when the last holder drops its picture.

#include "images/picture_cache.hpp"

#include "images/image_source.hpp"
#include "support/log_capture.hpp"
#include "support/loopback_server.hpp"
#include "support/temp_dir.hpp"
#include "support/test_pictures.hpp"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <future>
#include <latch>
#include <thread>

namespace merovan {
namespace {

using testing::LogCapture;

class PictureCacheTest : public ::testing::Test {
protected:
    ImageRequest request(std::string slot, std::string source) const {
        ImageRequest r;
        r.slot = std::move(slot);
        r.source = std::move(source);
        r.folders.config_dir = dir / "config";
        r.pictures = pictures;
        return r;
    }

    testing::TempDir dir;
    std::shared_ptr<PictureCache> pictures = std::make_shared<PictureCache>();
};

TEST_F(PictureCacheTest, a_file_named_in_two_places_is_decoded_once) {
    dir.write("config/shared.png", testing::png_picture(5, 4));
    // The background names it relative to the configuration, the logo by another spelling of its path.
    auto background = start_image_load(request("background", "shared.png"));
    auto logo = start_image_load(request("logo", (dir / "config/../config/./shared.png").string()));
    auto first = background.receive_blocking();
    auto second = logo.receive_blocking();
    ASSERT_TRUE(first.message && *first.message);
    ASSERT_TRUE(second.message && *second.message);
    EXPECT_EQ(**first.message, **second.message) << "two decodes of one file";
    EXPECT_EQ((**first.message)->width, 5);
    EXPECT_EQ(pictures->pixels_in_use(), 5 * 4);

    // Named again while a place holds it: the same picture again.
    const auto again = load_image(request("payment_zelle", "shared.png"));
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(*again, **first.message);
    EXPECT_EQ(pictures->pixels_in_use(), 5 * 4);

    // Changed on disk: a new modification time is a new picture.
    const auto path = dir.write("config/shared.png", testing::png_picture(6, 6));
    std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) + std::chrono::seconds{2});
    const auto changed = load_image(request("logo", "shared.png"));
    ASSERT_TRUE(changed.has_value());
    EXPECT_NE(*changed, *again);
    EXPECT_EQ((*changed)->width, 6);
    EXPECT_EQ(pictures->pixels_in_use(), 5 * 4 + 6 * 6);
}

TEST_F(PictureCacheTest, a_worker_that_wants_a_file_another_is_loading_takes_its_picture) {
    const auto path = dir.write("config/shared.png", testing::png_picture(3, 3));
    const auto key = picture_file_key(path);
    ASSERT_TRUE(key.has_value());
    std::atomic<int> reads = 0;
    std::latch loading(1);
    std::latch release(1);
    const auto read = [&]() -> std::expected<std::string, std::string> {
        ++reads;
        loading.count_down();
        release.wait();
        return testing::png_picture(3, 3);
    };
    std::expected<SharedPicture, PictureFailure> first = std::unexpected(PictureFailure{});
    std::thread loader([&] { first = pictures->share_file(*key, PictureWant{}, read); });
    loading.wait();  // the first worker is inside its load
    std::expected<SharedPicture, PictureFailure> second = std::unexpected(PictureFailure{});
    std::thread waiter([&] { second = pictures->share_file(*key, PictureWant{}, read); });
    release.count_down();
    loader.join();
    waiter.join();
    EXPECT_EQ(reads, 1);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(*first, *second);
}

TEST_F(PictureCacheTest, past_the_budget_a_picture_is_refused_and_a_dropped_picture_gives_its_pixels_back) {
    pictures = std::make_shared<PictureCache>(3 * 64 * 64);
    for (const char* name : {"a.png", "b.png", "c.png", "d.png"})
        dir.write(std::string("config/") + name, testing::png_picture(64, 64));
    auto a = load_image(request("background", "a.png"));
    auto b = load_image(request("logo", "b.png"));
    auto c = load_image(request("payment_zelle", "c.png"));
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(pictures->pixels_in_use(), 3 * 64 * 64);

    const std::string refused =
        "image of 64 x 64 pixels exceeds the budget of 12288 pixels for all pictures: 0 pixels are left";
    {
        LogCapture log;
        EXPECT_FALSE(load_image(request("payment_venmo", "d.png")).has_value());
        // Every picture counts, not only files.
        EXPECT_FALSE(load_image(request("payment_paypal",
                                        "data:image/png;base64," + testing::base64(testing::png_picture(64, 64))))
                         .has_value());
        const auto events = log.events("merovan::app");
        ASSERT_EQ(events.size(), 2U);
        EXPECT_EQ(events[0].level, log::Level::warn);
        EXPECT_EQ(events[0].message, "failed decoding image payment_venmo: " + refused);
        EXPECT_EQ(events[1].message, "failed decoding image payment_paypal: " + refused);
    }
    EXPECT_EQ(pictures->pixels_in_use(), 3 * 64 * 64);  // a refused picture holds nothing

    b.reset();  // the logo's slot shows another picture
    EXPECT_EQ(pictures->pixels_in_use(), 2 * 64 * 64);
    auto d = load_image(request("payment_venmo", "d.png"));
    EXPECT_TRUE(d.has_value());
    a.reset();
    c.reset();
    d.reset();
    EXPECT_EQ(pictures->pixels_in_use(), 0);
}

TEST_F(PictureCacheTest, the_same_bytes_loaded_again_are_shared_and_cost_no_more_of_the_budget) {
    testing::LoopbackServer server;
    const std::string downloaded = testing::png_picture(32, 32);
    server.routes().Get("/qr.png", [downloaded](const httplib::Request&, httplib::Response& res) {
        res.set_content(downloaded, "image/png");
    });
    server.start();
    const std::string embedded = "data:image/png;base64," + testing::base64(testing::png_picture(64, 64));
    // Room for exactly the two pictures: a configuration applied again loads both while the places
    // still hold them, and must find them within the budget.
    pictures = std::make_shared<PictureCache>(64 * 64 + 32 * 32);

    LogCapture log;
    auto background = load_image(request("background", embedded));
    auto zelle = load_image(request("payment_zelle", server.url("/qr.png")));
    ASSERT_TRUE(background && zelle);
    EXPECT_EQ(pictures->pixels_in_use(), 64 * 64 + 32 * 32);

    // Applied again, and named in one more place: the same pictures, nothing more of the budget.
    auto background_again = load_image(request("background", embedded));
    auto logo = load_image(request("logo", " " + embedded + " "));
    auto zelle_again = load_image(request("payment_zelle", server.url("/qr.png")));
    ASSERT_TRUE(background_again && logo && zelle_again);
    EXPECT_EQ(*background_again, *background);
    EXPECT_EQ(*logo, *background);
    EXPECT_EQ(*zelle_again, *zelle);
    EXPECT_EQ(pictures->pixels_in_use(), 64 * 64 + 32 * 32);
    EXPECT_TRUE(log.events("merovan::app").empty());

    // Other bytes are another picture, refused while the budget is full.
    EXPECT_FALSE(load_image(request("logo", "data:image/png;base64," + testing::base64(testing::png_picture(2, 2))))
                     .has_value());
    ASSERT_EQ(log.events("merovan::app").size(), 1U);

    // Once no place holds it, its pixels are back and the same bytes are decoded anew.
    background.reset();
    background_again.reset();
    logo.reset();
    EXPECT_EQ(pictures->pixels_in_use(), 32 * 32);
    const auto decoded_anew = load_image(request("background", embedded));
    ASSERT_TRUE(decoded_anew.has_value());
    EXPECT_EQ((*decoded_anew)->width, 64);
    EXPECT_EQ(pictures->pixels_in_use(), 64 * 64 + 32 * 32);
}

TEST_F(PictureCacheTest, six_phone_photos_all_fit_at_the_sizes_their_places_show_them) {
    // A 1920 x 1080 board: the background at most 1912 x 1072, a QR picture at most 455 x 300, and
    // the budget of seven pictures at the largest of them. Six photos of 12.2 million pixels each
    // (73 million together) are held at what the places show.
    pictures = std::make_shared<PictureCache>(7 * 1912 * 1072);
    std::vector<OneShotReceiver<std::optional<SharedPicture>>> loads;
    for (int i = 0; i < 6; ++i) {
        const std::string name = "photo-" + std::to_string(i) + ".jpg";
        dir.write("config/" + name, testing::photo_jpeg(4032, 3024, i));
        ImageRequest r = request(i == 0 ? "background" : "payment_" + std::to_string(i), name);
        r.place.bound = i == 0 ? PictureSize{1912, 1072} : PictureSize{455, 300};
        loads.push_back(start_image_load(std::move(r)));
    }
    LogCapture log;
    std::vector<SharedPicture> shown;
    for (auto& load : loads) {
        auto reply = load.receive_blocking();
        ASSERT_TRUE(reply.message && *reply.message) << "a photo was not shown";
        shown.push_back(**reply.message);
    }
    EXPECT_TRUE(log.events("merovan::app").empty());
    EXPECT_EQ(shown[0]->width, 1429);
    EXPECT_EQ(shown[0]->height, 1072);
    for (std::size_t i = 1; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i]->width, 400);
        EXPECT_EQ(shown[i]->height, 300);
        EXPECT_NE(shown[i]->rgba, shown[1 + i % 5]->rgba) << "six photos, six pictures";
    }
    EXPECT_EQ(pictures->pixels_in_use(), 1429 * 1072 + 5 * 400 * 300);
}

TEST_F(PictureCacheTest, a_replacement_with_the_budget_nearly_full_shows_the_new_picture) {
    pictures = std::make_shared<PictureCache>(3 * 64 * 64 + 100);
    for (const char* name : {"a.png", "b.png", "c.png", "d.png", "e.png"})
        dir.write(std::string("config/") + name, testing::png_picture(64, 64));
    auto a = load_image(request("background", "a.png"));
    auto b = load_image(request("logo", "b.png"));
    auto c = load_image(request("payment_zelle", "c.png"));
    ASSERT_TRUE(a && b && c);
    ASSERT_EQ(pictures->pixels_in_use(), 3 * 64 * 64);  // 100 pixels left

    // The logo's place shows b and asks for d: b does not count against it.
    LogCapture log;
    ImageRequest replacing_b = request("logo", "d.png");
    replacing_b.place.replaces = *b;
    auto d = load_image(replacing_b);
    ASSERT_TRUE(d.has_value()) << "the place went blank";
    EXPECT_NE(*d, *b);
    EXPECT_TRUE(log.events("merovan::app").empty());
    EXPECT_EQ(pictures->pixels_in_use(), 3 * 64 * 64) << "b is left out while d is on its way";
    b.reset();  // the place shows d now
    EXPECT_EQ(pictures->pixels_in_use(), 3 * 64 * 64);

    // A replacement dropped before it was shown: the picture it was to replace counts again.
    ImageRequest replacing_c = request("payment_zelle", "e.png");
    replacing_c.place.replaces = *c;
    auto e = load_image(replacing_c);
    ASSERT_TRUE(e.has_value());
    e.reset();
    EXPECT_EQ(pictures->pixels_in_use(), 3 * 64 * 64);
    EXPECT_FALSE(load_image(request("payment_venmo", "e.png")).has_value()) << "c counts again";

    // A picture another place shows too stays in the budget: it is not going away.
    auto a_again = load_image(request("payment_cash_app", "a.png"));
    ASSERT_TRUE(a_again && *a_again == *a);
    ImageRequest replacing_a = request("background", "e.png");
    replacing_a.place.replaces = *a;
    EXPECT_FALSE(load_image(replacing_a).has_value());
}

TEST_F(PictureCacheTest, two_different_pictures_with_one_digest_are_each_shown_as_itself) {
    // Every digest collides; two 4 x 4 BMPs of the same length differ in their pixels only.
    pictures = std::make_shared<PictureCache>(picture_budget_pixels, [](std::string_view) { return std::uint64_t{7}; });
    const auto bmp = [](char value) {
        return testing::bmp_file({.width = 4, .height = 4, .bits = 24, .pixels = std::string(4 * 4 * 3, value)});
    };
    const std::string dark = bmp('\x10');
    const std::string light = bmp('\xE0');
    ASSERT_EQ(dark.size(), light.size());
    testing::LoopbackServer server;
    server.routes().Get("/light.bmp", [light](const httplib::Request&, httplib::Response& res) {
        res.set_content(light, "image/bmp");
    });
    server.start();

    const auto background = load_image(request("background", "data:image/bmp;base64," + testing::base64(dark)));
    const auto logo = load_image(request("logo", server.url("/light.bmp")));
    const auto zelle = load_image(request("payment_zelle", "data:image/bmp;base64," + testing::base64(light)));
    ASSERT_TRUE(background && logo && zelle);
    EXPECT_EQ(**background, *decode_color_image(dark, 4096));
    EXPECT_EQ(**logo, *decode_color_image(light, 4096));
    EXPECT_NE(*logo, *background);
    EXPECT_EQ(*zelle, *logo) << "the same bytes are still one picture";
    EXPECT_EQ(pictures->pixels_in_use(), 2 * 4 * 4);
}

TEST_F(PictureCacheTest, a_smaller_place_takes_a_shrunk_copy_of_a_picture_held_without_reading_it_again) {
    const auto path = dir.write("config/shared.png", testing::png_picture(64, 32));
    const auto key = picture_file_key(path);
    ASSERT_TRUE(key.has_value());
    int reads = 0;
    const auto read = [&]() -> std::expected<std::string, std::string> {
        ++reads;
        return testing::png_picture(64, 32);
    };
    PictureWant background;
    background.bound = {200, 100};
    const auto whole = pictures->share_file(*key, background, read);
    ASSERT_TRUE(whole.has_value());
    EXPECT_EQ((*whole)->width, 64);

    PictureWant logo;
    logo.bound = {1000, 8};
    const auto small = pictures->share_file(*key, logo, read);
    ASSERT_TRUE(small.has_value());
    EXPECT_EQ((*small)->width, 16);
    EXPECT_EQ((*small)->height, 8);
    // A third place whose bound the whole picture fits takes the whole picture.
    PictureWant zelle;
    zelle.bound = {64, 64};
    const auto same = pictures->share_file(*key, zelle, read);
    ASSERT_TRUE(same.has_value());
    EXPECT_EQ(*same, *whole);
    // The small one again, as the next configuration apply asks for it.
    EXPECT_EQ(*pictures->share_file(*key, logo, read), *small);
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(pictures->pixels_in_use(), 64 * 32 + 16 * 8);
}

TEST_F(PictureCacheTest, one_picture_in_places_of_three_sizes_is_decoded_once_whichever_place_asks_first) {
    const auto path = dir.write("config/shared.png", testing::png_picture(400, 400));
    const auto key = picture_file_key(path);
    ASSERT_TRUE(key.has_value());
    const PictureSize largest{300, 200};
    const std::array<PictureSize, 3> bounds{largest, PictureSize{300, 20}, PictureSize{100, 80}};
    // Started together, in every order: the three places' loads race for the one file.
    for (const std::array<std::size_t, 3> order :
         {std::array<std::size_t, 3>{0, 1, 2}, {1, 2, 0}, {2, 1, 0}, {1, 0, 2}}) {
        pictures = std::make_shared<PictureCache>();
        std::atomic<int> reads = 0;
        const auto read = [&]() -> std::expected<std::string, std::string> {
            ++reads;
            return testing::png_picture(400, 400);
        };
        std::latch start(3);
        std::array<std::future<std::expected<SharedPicture, PictureFailure>>, 3> loads;
        for (const std::size_t place : order)
            loads[place] = std::async(std::launch::async, [&, place] {
                PictureWant want;
                want.bound = bounds[place];
                want.shared_bound = largest;
                start.arrive_and_wait();
                return pictures->share_file(*key, want, read);
            });
        std::array<SharedPicture, 3> shown;
        for (std::size_t place = 0; place < 3; ++place) {
            auto picture = loads[place].get();
            ASSERT_TRUE(picture.has_value()) << picture.error().message;
            shown[place] = *picture;
        }
        EXPECT_EQ(reads, 1) << "one read and one decode";
        EXPECT_EQ((PictureSize{shown[0]->width, shown[0]->height}), (PictureSize{200, 200}));
        EXPECT_EQ((PictureSize{shown[1]->width, shown[1]->height}), (PictureSize{20, 20}));
        EXPECT_EQ((PictureSize{shown[2]->width, shown[2]->height}), (PictureSize{80, 80}));
        EXPECT_EQ(pictures->pixels_in_use(), 200 * 200 + 20 * 20 + 80 * 80);
    }
}

TEST_F(PictureCacheTest, a_load_nobody_wants_any_more_stops_waiting_for_another_workers_load) {
    const auto path = dir.write("config/shared.png", testing::png_picture(3, 3));
    const auto key = picture_file_key(path);
    ASSERT_TRUE(key.has_value());
    std::latch loading(1);
    std::latch release(1);
    const auto slow_read = [&]() -> std::expected<std::string, std::string> {
        loading.count_down();
        release.wait();
        return testing::png_picture(3, 3);
    };
    auto first = std::async(std::launch::async, [&] { return pictures->share_file(*key, PictureWant{}, slow_read); });
    loading.wait();
    std::stop_source wanted;
    PictureWant want;
    want.stop = wanted.get_token();
    auto second = std::async(std::launch::async, [&] {
        return pictures->share_file(*key, want, [] { return std::expected<std::string, std::string>("unread"); });
    });
    wanted.request_stop();
    const auto stopped = second.get();  // while the first worker still reads
    ASSERT_FALSE(stopped.has_value());
    EXPECT_EQ(stopped.error().kind, PictureFailure::Kind::stopped);
    release.count_down();
    EXPECT_TRUE(first.get().has_value());
}

TEST(PictureBudget, four_of_the_largest_pictures_and_a_refusal_names_the_budget) {
    EXPECT_EQ(picture_budget_pixels, std::int64_t{4} * 4096 * 4096);
    PictureCache pictures(picture_pixel_limit);
    auto largest = pictures.decode(testing::black_png(4096, 4096), PictureLimits{});
    ASSERT_TRUE(largest.has_value()) << largest.error();
    EXPECT_EQ(pictures.decode(testing::png_picture(1, 1), PictureLimits{}).error(),
              "image of 1 x 1 pixels exceeds the budget of 16777216 pixels (1 x 4096 x 4096) for all pictures: 0 "
              "pixels are left");
    // The per-picture limits are checked first, with their own messages.
    EXPECT_EQ(pictures.decode(testing::png_header_only(5000, 1), PictureLimits{}).error(),
              "image of 5000 x 1 pixels exceeds the largest texture of 4096 pixels a side");
    largest->reset();
    EXPECT_EQ(pictures.pixels_in_use(), 0);
}

TEST(PictureBudget, a_picture_outlives_its_cache) {
    SharedPicture picture;
    {
        PictureCache pictures;
        picture = *pictures.decode(testing::png_picture(2, 2), PictureLimits{});
    }
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 2);
    picture.reset();  // nothing to give its pixels back to: the cache is gone
}

}  // namespace
}  // namespace merovan
