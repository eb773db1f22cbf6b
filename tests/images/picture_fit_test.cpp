// Pictures at the size they are shown: the size a picture is decoded at for a bound, when a new
// bound asks for a new decode, and shrinking that averages in linear light weighted by alpha.

#include "images/picture_fit.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace merovan {
namespace {

TEST(PictureFit, the_largest_size_of_the_same_aspect_within_the_bound_and_never_larger) {
    struct Case {
        PictureSize picture;
        PictureSize bound;
        PictureSize shown;
    };
    const Case cases[] = {
        {{4032, 3024}, {1912, 1072}, {1429, 1072}},  // a phone photo on a 1080p board: the height limits
        {{3024, 4032}, {1912, 1072}, {804, 1072}},   // the same photo upright
        {{4096, 4096}, {455, 190}, {190, 190}},
        {{4096, 1024}, {1000, 1000}, {1000, 250}},  // the width limits
        {{300, 200}, {1912, 1072}, {300, 200}},     // within the bound: as it is
        {{1912, 1072}, {1912, 1072}, {1912, 1072}},
        {{8000, 2}, {100, 100}, {100, 1}},  // never below one pixel
        {{3, 2}, {2, 2}, {2, 1}},           // 1.33 rounds to 1
        {{3, 2}, {0, 0}, {1, 1}},           // a bound below one pixel counts as one
        {{100, 50}, unlimited_picture_bound, {100, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(picture_size_text(c.picture) + " in " + picture_size_text(c.bound));
        const PictureSize shown = fit_picture_size(c.picture, c.bound);
        EXPECT_EQ(shown, c.shown) << picture_size_text(shown);
        EXPECT_TRUE(fits_within(shown, c.bound) || c.bound.width < 1);
    }
}

// A place that stretches its picture over its bound (the background) gets the bound's size on each
// side, never more than the picture has; it is decoded within a bound that covers that size
// whichever way up the picture turns out to be.
TEST(PictureFit, a_stretched_picture_is_made_at_the_bound_and_decoded_covering_it_either_way_up) {
    struct Case {
        PictureSize picture;
        PictureSize bound;
        PictureSize made;
        PictureSize decoded_within;
    };
    const Case cases[] = {
        {{4032, 3024}, {1912, 1072}, {1912, 1072}, {1912, 2550}},  // a phone photo on a 1080p board
        {{3024, 4032}, {1912, 1072}, {1912, 1072}, {1912, 2550}},  // the same photo upright
        {{4096, 4096}, {1912, 1072}, {1912, 1072}, {1912, 1912}},
        {{1000, 3000}, {1912, 1072}, {1000, 1072}, {3000, 3000}},  // narrower than the bound: decoded whole
        {{300, 200}, {1912, 1072}, {300, 200}, {300, 300}},        // within the bound: as it is
        {{3, 2}, {0, 0}, {1, 1}, {2, 2}},                          // a bound below one pixel counts as one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(picture_size_text(c.picture) + " over " + picture_size_text(c.bound));
        EXPECT_EQ(stretch_picture_size(c.picture, c.bound), c.made);
        const PictureSize within = stretch_decode_bound(c.picture, c.bound);
        EXPECT_EQ(within, c.decoded_within) << picture_size_text(within);
        // Whichever way up it is decoded, it keeps at least the size it is made at on both sides.
        for (const PictureSize turned : {c.picture, transposed(c.picture)}) {
            const PictureSize decoded = fit_picture_size(turned, within);
            const PictureSize made = stretch_picture_size(turned, c.bound);
            EXPECT_GE(decoded.width, made.width) << picture_size_text(decoded);
            EXPECT_GE(decoded.height, made.height) << picture_size_text(decoded);
        }
    }
}

TEST(PictureFit, a_new_bound_asks_for_a_new_decode_only_where_the_picture_would_change) {
    struct Case {
        const char* name;
        PictureSize shown;
        PictureSize before;
        PictureSize after;
        bool again;
    };
    const Case cases[] = {
        {"shrunk by its height, the height grows", {1429, 1072}, {1912, 1072}, {2552, 1432}, true},
        {"shrunk by its height, the height shrinks", {1429, 1072}, {1912, 1072}, {1272, 712}, true},
        {"shrunk by its height, only the width changes", {1429, 1072}, {1912, 1072}, {1500, 1072}, false},
        {"no longer fits", {1429, 1072}, {1912, 1072}, {1000, 2000}, true},
        {"at its own size and still fits", {300, 200}, {1912, 1072}, {1272, 712}, false},
        {"at its own size, now too large", {300, 200}, {1912, 1072}, {250, 712}, true},
        {"the same bound", {1429, 1072}, {1912, 1072}, {1912, 1072}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(needs_new_decode(c.shown, c.before, c.after), c.again);
    }
}

ColorImage picture_of(int width, int height, const std::vector<std::uint8_t>& rgba) {
    return ColorImage{width, height, rgba};
}

TEST(PictureFit, shrinking_averages_the_light_of_the_pixels_each_new_one_covers) {
    // A one-pixel black and white checkerboard: every 2 x 2 block holds half the light of white, which
    // sRGB writes as 188 (averaging the stored numbers would give 128, visibly too dark).
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            const std::uint8_t v = (x + y) % 2 == 0 ? 255 : 0;
            rgba.insert(rgba.end(), {v, v, v, 255});
        }
    const auto shrunk = shrink_picture(picture_of(4, 4, rgba), {2, 2});
    ASSERT_TRUE(shrunk.has_value()) << shrunk.error();
    EXPECT_EQ(shrunk->width, 2);
    EXPECT_EQ(shrunk->height, 2);
    ASSERT_EQ(shrunk->rgba.size(), 2U * 2U * 4U);
    for (std::size_t i = 0; i < shrunk->rgba.size(); i += 4) {
        for (std::size_t c = 0; c < 3; ++c) EXPECT_NEAR(shrunk->rgba[i + c], 188, 2) << "pixel " << i / 4;
        EXPECT_EQ(shrunk->rgba[i + 3], 255);
    }
}

TEST(PictureFit, a_transparent_pixels_hidden_colour_does_not_bleed_into_its_neighbour) {
    // Invisible red beside opaque blue: the average is blue at half opacity, not purple.
    const auto shrunk = shrink_picture(picture_of(2, 1, {255, 0, 0, 0, 0, 0, 255, 255}), {1, 1});
    ASSERT_TRUE(shrunk.has_value()) << shrunk.error();
    ASSERT_EQ(shrunk->rgba.size(), 4U);
    EXPECT_LE(shrunk->rgba[0], 2);
    EXPECT_LE(shrunk->rgba[1], 2);
    EXPECT_GE(shrunk->rgba[2], 253);
    EXPECT_NEAR(shrunk->rgba[3], 128, 1);
}

TEST(PictureFit, a_picture_is_shrunk_to_the_size_asked_and_never_grown) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(40 * 30 * 4), 200);
    const ColorImage picture = picture_of(40, 30, rgba);
    const auto smaller = shrink_picture(picture, {7, 5});
    ASSERT_TRUE(smaller.has_value());
    EXPECT_EQ(smaller->width, 7);
    EXPECT_EQ(smaller->height, 5);
    EXPECT_EQ(smaller->rgba.size(), 7U * 5U * 4U);
    EXPECT_NEAR(smaller->rgba[0], 200, 1);  // a flat picture stays flat
    const auto same = shrink_picture(picture, {80, 60});
    ASSERT_TRUE(same.has_value());
    EXPECT_EQ(*same, picture);
}

}  // namespace
}  // namespace merovan
