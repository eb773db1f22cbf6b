// The largest rectangle of each picture place: the background's board area, the logo's ticker bar
// less 4 points of height, and a payment QR picture's bound that holds the body of every slot the
// donation card can replace, in both looks, with and without the optional row.

#include "layout/picture_places.hpp"

#include "layout/board_layout.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <variant>

namespace merovan {
namespace {

TEST(PicturePlaces, the_background_takes_the_board_area_and_the_logo_the_ticker_bar) {
    struct Case {
        Vec2 window;
        Vec2 background;
        Vec2 logo;  // the ticker row is 26 s high: the logo at most 4 points less
    };
    const Case cases[] = {
        {{1280, 720}, {1272, 712}, {1272, 22}},
        {{1920, 1080}, {1912, 1072}, {1912, 26 * 1.45F - 4}},
        {{640, 360}, {632, 352}, {632, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.window.x));
        const PicturePlaceSizes places = compute_picture_place_sizes(c.window);
        EXPECT_EQ(places.background, c.background);
        EXPECT_FLOAT_EQ(places.logo.x, c.logo.x);
        EXPECT_NEAR(places.logo.y, c.logo.y, 1e-3);
    }
}

TEST(PicturePlaces, a_payment_picture_fits_the_body_of_every_slot_in_every_look) {
    for (const Vec2 window : {Vec2{1280, 720}, Vec2{1920, 1080}, Vec2{3840, 2160}, Vec2{720, 1280}}) {
        SCOPED_TRACE(std::to_string(window.x) + " x " + std::to_string(window.y));
        const Vec2 payment = compute_picture_place_sizes(window).payment;
        Vec2 largest;
        for (const BoardDesign design : {BoardDesign::bar, BoardDesign::accent})
            for (const OptionalRowCards optional : {OptionalRowCards{}, OptionalRowCards{true, false},
                                                    OptionalRowCards{true, true}}) {
                const BoardLayout layout = compute_board_layout({window, design, optional, {}});
                const TitledPanelLayout& hebrew =
                    design == BoardDesign::bar ? std::get<TopRowBarLook>(layout.top).hayom_yom_hebrew
                                               : std::get<TopRowAccentLook>(layout.top).hayom_yom_hebrew_panel;
                for (const TitledPanelLayout* slot :
                     {&layout.middle.jewish_history, &hebrew, &layout.middle.hayom_yom_english,
                      &layout.learning.tehillim, &layout.learning.daily_study, &layout.learning.yahrzeits}) {
                    EXPECT_LE(slot->body_content.width(), payment.x);
                    EXPECT_LE(slot->body_content.height(), payment.y);
                    largest = {std::fmax(largest.x, slot->body_content.width()),
                               std::fmax(largest.y, slot->body_content.height())};
                }
            }
        // No larger than it must be: some slot is as wide, and some as tall.
        EXPECT_FLOAT_EQ(payment.x, largest.x);
        EXPECT_FLOAT_EQ(payment.y, largest.y);
    }
}

}  // namespace
}  // namespace merovan
