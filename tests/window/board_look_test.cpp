// The picture bounds of a window: each place's largest rectangle in the drawable's pixels, so a
// high-density display decodes its pictures at the pixels it shows.

#include "window/board_look.hpp"

#include "layout/picture_places.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace merovan {
namespace {

TEST(WindowPictureBounds, each_place_in_the_drawables_pixels_rounded_up) {
    const PictureBounds bounds = window_picture_bounds({1920, 1080}, {1920, 1080});
    EXPECT_EQ(bounds.background, (PictureSize{1912, 1072}));
    EXPECT_EQ(bounds.logo, (PictureSize{1912, 34}));  // 26 x 1.45 - 4 = 33.7 points
    const Vec2 payment = compute_picture_place_sizes({1920, 1080}).payment;
    EXPECT_EQ(bounds.payment, (PictureSize{static_cast<std::int64_t>(std::ceil(payment.x)),
                                           static_cast<std::int64_t>(std::ceil(payment.y))}));

    // Twice the pixels a point: twice the bound.
    const PictureBounds dense = window_picture_bounds({1280, 720}, {2560, 1440});
    EXPECT_EQ(dense.background, (PictureSize{2544, 1424}));
    EXPECT_EQ(dense.logo, (PictureSize{2544, 44}));

    // A window of no size still gives places of a pixel.
    const PictureBounds none = window_picture_bounds({0, 0}, {0, 0});
    EXPECT_GE(none.background.width, 1);
    EXPECT_GE(none.logo.height, 1);
    EXPECT_GE(none.payment.height, 1);
}

}  // namespace
}  // namespace merovan
