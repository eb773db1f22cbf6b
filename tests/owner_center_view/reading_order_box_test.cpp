#include "owner_center_view/reading_order_box.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace merovan {
namespace {

// A 200 x 30 field at (100, 300) with its box 120 x 40, 8 points apart beside it and 4 under or
// over it, seen in a 1000 x 600 window area on a 1200 x 800 screen.
struct Places {
    ImRect beside{308, 300, 428, 340};
    ImRect under_left{100, 334, 220, 374};
    ImRect over_left{100, 256, 220, 296};
    ImRect under_right{180, 334, 300, 374};
    ImRect over_right{180, 256, 300, 296};
};

ReadingOrderPlace place_of(ImRect field, std::optional<ImVec2> pointer = std::nullopt) {
    return {field, ImVec2(120, 40), ImVec2(8, 4), ImRect(0, 0, 1000, 600), ImRect(0, 0, 1200, 800), pointer};
}

// The box goes to the first place that hides nothing drawn: beside the field, under it and over it
// on its left edge, then on its right edge.
TEST(ReadingOrderBox, lies_where_nothing_is_drawn_beside_the_field_first) {
    const Places at;
    const ImRect field(100, 300, 300, 330);
    struct Case {
        const char* name;
        std::vector<ImRect> drawn;  // what the window drew around the field
        ImRect expected;
    };
    const Case cases[] = {
        {"nothing drawn: beside the field", {}, at.beside},
        {"a button beside it: under it", {ImRect(320, 305, 380, 325)}, at.under_left},
        {"and the next control under it: over it",
         {ImRect(320, 305, 380, 325), ImRect(100, 340, 160, 360)},
         at.over_left},
        {"and its label over it: under its right end",
         {ImRect(320, 305, 380, 325), ImRect(100, 340, 160, 360), ImRect(100, 270, 170, 290)},
         at.under_right},
        {"and a wide control under it: over its right end",
         {ImRect(320, 305, 380, 325), ImRect(100, 340, 300, 360), ImRect(100, 270, 170, 290)},
         at.over_right},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto hides = [&](const ImRect& box) {
            for (const ImRect& thing : c.drawn)
                if (box.Overlaps(thing)) return true;
            return false;
        };
        const ImRect box = place_reading_order_box(place_of(field), hides);
        EXPECT_EQ(box.Min.x, c.expected.Min.x);
        EXPECT_EQ(box.Min.y, c.expected.Min.y);
        EXPECT_EQ(box.Max.x, c.expected.Max.x);
        EXPECT_EQ(box.Max.y, c.expected.Max.y);
    }
}

// A place outside the area the field is seen in (beside a field at the area's right edge, under one
// at its bottom) is not taken, though nothing is drawn there.
TEST(ReadingOrderBox, stays_inside_the_area_the_field_is_seen_in) {
    const auto nothing = [](const ImRect&) { return false; };
    const ImRect at_right_edge = place_reading_order_box(place_of(ImRect(780, 300, 980, 330)), nothing);
    EXPECT_EQ(at_right_edge.Min.x, 780.0F);
    EXPECT_EQ(at_right_edge.Min.y, 334.0F);  // under it
    const ImRect at_bottom = place_reading_order_box(place_of(ImRect(780, 560, 980, 590)), nothing);
    EXPECT_EQ(at_bottom.Min.x, 780.0F);
    EXPECT_EQ(at_bottom.Max.y, 556.0F);  // over it
}

// Every place hides something: under the field's right end, or over it where the screen has no
// room below, never where the pointer is; the box stays on the screen sideways.
TEST(ReadingOrderBox, where_every_place_hides_something_goes_under_else_over_never_where_the_pointer_is) {
    const auto everything = [](const ImRect&) { return true; };
    const ImRect middle(100, 300, 300, 330);
    const ImRect low(100, 740, 300, 770);  // no room under it on the screen
    const ImRect high(100, 10, 300, 40);   // no room over it
    struct Case {
        const char* name;
        ImRect field;
        std::optional<ImVec2> pointer;
        float expected_top;
    };
    const Case cases[] = {
        {"no pointer: under the field", middle, std::nullopt, 334},
        {"the pointer on the field: under it", middle, ImVec2(150, 315), 334},
        {"the pointer where the box would lie under: over the field", middle, ImVec2(250, 350), 256},
        {"the pointer on the box's very edge counts", middle, ImVec2(180, 334), 256},
        {"the pointer just past it does not", middle, ImVec2(250, 380), 334},
        {"the pointer under the field's left end does not", middle, ImVec2(150, 350), 334},
        {"no room under: over the field", low, std::nullopt, 696},
        {"no room under and the pointer over: under, cut by the screen", low, ImVec2(250, 700), 774},
        {"no room over, the pointer under: over, cut by the screen", high, ImVec2(250, 60), -34},
        {"no room over: under the field", high, ImVec2(250, 25), 44},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ImRect box = place_reading_order_box(place_of(c.field, c.pointer), everything);
        EXPECT_EQ(box.Max.x, c.field.Max.x);
        EXPECT_EQ(box.Min.y, c.expected_top);
        if (c.pointer) {
            EXPECT_FALSE(box.Contains(*c.pointer));
        }
    }
    const ImRect at_screen_edge = place_reading_order_box(place_of(ImRect(1150, 300, 1350, 330)), everything);
    EXPECT_EQ(at_screen_edge.Min.x, 1080.0F);
    EXPECT_EQ(at_screen_edge.Max.x, 1200.0F);
}

}  // namespace
}  // namespace merovan
