#include "owner_center_view/reading_order_box.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace merovan {
namespace {

// A 200 x 30 field with its box 200 x 40, 4 points apart, on a 1000 x 600 screen.
TEST(ReadingOrderBox, goes_under_the_field_else_over_it_never_where_the_pointer_is) {
    const ImRect screen(0, 0, 1000, 600);
    const ImVec2 size(200, 40);
    const ImRect middle(100, 300, 300, 330);
    const ImRect under_middle(100, 334, 300, 374);
    const ImRect over_middle(100, 256, 300, 296);
    const ImRect low(100, 540, 300, 570);  // no room under it on the screen
    const ImRect over_low(100, 496, 300, 536);
    const ImRect under_low(100, 574, 300, 614);
    const ImRect high(100, 10, 300, 40);  // no room over it
    const ImRect under_high(100, 44, 300, 84);
    const ImRect over_high(100, -34, 300, 6);
    struct Case {
        const char* name;
        ImRect field;
        std::optional<ImVec2> pointer;
        ImRect expected;
    };
    const Case cases[] = {
        {"no pointer: under the field", middle, std::nullopt, under_middle},
        {"the pointer on the field: under it", middle, ImVec2(150, 315), under_middle},
        {"the pointer where the box would lie under: over the field", middle, ImVec2(150, 350), over_middle},
        {"the pointer on the box's very edge counts", middle, ImVec2(100, 334), over_middle},
        {"the pointer just past it does not", middle, ImVec2(150, 380), under_middle},
        {"no room under: over the field", low, std::nullopt, over_low},
        {"no room under and the pointer over: under, cut by the screen", low, ImVec2(150, 500), under_low},
        {"no room over, the pointer under: over, cut by the screen", high, ImVec2(150, 60), over_high},
        {"no room over: under the field", high, ImVec2(150, 25), under_high},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ImRect box = place_reading_order_box(c.field, size, 4.0F, screen, c.pointer);
        EXPECT_EQ(box.Min.x, c.expected.Min.x);
        EXPECT_EQ(box.Min.y, c.expected.Min.y);
        EXPECT_EQ(box.Max.x, c.expected.Max.x);
        EXPECT_EQ(box.Max.y, c.expected.Max.y);
        if (c.pointer) {
            EXPECT_FALSE(box.Contains(*c.pointer));
        }
    }
}

// A field near the screen's right edge: the box moves left to stay on the screen, as wide as the field.
TEST(ReadingOrderBox, stays_on_the_screen_sideways) {
    const ImRect box =
        place_reading_order_box(ImRect(900, 100, 1100, 130), ImVec2(200, 40), 4.0F, ImRect(0, 0, 1000, 600), {});
    EXPECT_EQ(box.Min.x, 800.0F);
    EXPECT_EQ(box.Max.x, 1000.0F);
}

}  // namespace
}  // namespace merovan
