#include "render/colour.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace merovan {
namespace {

struct ScaleCase {
    Colour colour;
    float factor;
    Colour drawn;                 // straight, as the GL back end blends it
    PremultipliedColour written;  // the board's rule: c x F + 0.5, truncated
};

TEST(Colour, scaled_colours_keep_their_hue_and_match_the_premultiplied_rule) {
    const ScaleCase cases[] = {
        {opaque(226, 183, 105), 0.65F, {226, 183, 105, 166}, {147, 119, 68, 166}},  // heritage accent, top-bar stroke
        {opaque(250, 247, 239), 0.2F, {250, 247, 239, 51}, {50, 49, 48, 51}},       // heritage top-bar text, separators
        {opaque(10, 20, 30), 1.0F, opaque(10, 20, 30), {10, 20, 30, 255}},
        {opaque(10, 20, 30), 3.0F, opaque(10, 20, 30), {10, 20, 30, 255}},  // never more than opaque
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.factor);
        EXPECT_EQ(scaled(c.colour, c.factor), c.drawn);
        EXPECT_EQ(to_premultiplied(scaled(c.colour, c.factor)), c.written);
    }
}

TEST(Colour, a_factor_of_zero_negative_or_nan_gives_transparent) {
    for (float factor : {0.0F, -1.0F, std::numeric_limits<float>::quiet_NaN(), 0.001F}) {
        SCOPED_TRACE(factor);
        EXPECT_EQ(scaled(opaque(255, 255, 255), factor).a, 0);
    }
}

TEST(Colour, premultiplied_colours_are_unmultiplied_for_drawing) {
    EXPECT_EQ(from_premultiplied({0, 0, 0, 22}), unmultiplied(0, 0, 0, 22));  // the times card's fill
    EXPECT_EQ(from_premultiplied({147, 119, 68, 166}).a, 166);
    EXPECT_EQ(from_premultiplied({147, 119, 68, 166}).r, 226);
    EXPECT_EQ(from_premultiplied({0, 0, 0, 0}), Colour{});
    // A channel above its alpha cannot be unmultiplied; it is clamped rather than wrapped.
    EXPECT_EQ(from_premultiplied({200, 10, 10, 100}).r, 255);
}

}  // namespace
}  // namespace merovan
