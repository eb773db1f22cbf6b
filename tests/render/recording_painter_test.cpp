/*
 * Checks the painter that records drawing calls instead of showing them. Clips form a stack on top
 * of the base area, and an operation is stored with the clip in force when it was made. Text is
 * measured with an artificial font of fixed advance, so expected widths can be worked out by hand.
 */
#include "render/recording_painter.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace merovan {
namespace {

constexpr Rect rect(float x0, float y0, float x1, float y1) { return {{x0, y0}, {x1, y1}}; }

TEST(RecordingPainter, a_pushed_clip_is_the_overlap_with_the_one_in_force) {
    RecordingPainter painter(rect(0, 0, 1280, 720));
    painter.push_clip(rect(100, 100, 300, 200));
    EXPECT_EQ(painter.clip(), rect(100, 100, 300, 200));
    painter.push_clip(rect(250, 50, 400, 150));  // reaches outside its parent
    EXPECT_EQ(painter.clip(), rect(250, 100, 300, 150));
    painter.fill_rect(rect(0, 0, 1000, 1000), opaque(1, 2, 3));
    painter.pop_clip();
    EXPECT_EQ(painter.clip(), rect(100, 100, 300, 200));
    painter.pop_clip();
    EXPECT_EQ(painter.clip(), rect(0, 0, 1280, 720));
    ASSERT_EQ(painter.ops().size(), 1u);
    // The clip was copied into the operation, so the later pops did not alter it, and the fill
    // kept its clip although its own rectangle is far larger.
    EXPECT_EQ(std::get<FillRectOp>(painter.ops()[0]).clip, rect(250, 100, 300, 150));
}

TEST(RecordingPainter, a_clip_outside_the_one_in_force_hides_everything_and_is_never_inverted) {
    RecordingPainter painter(rect(0, 0, 100, 100));
    painter.push_clip(rect(10, 10, 50, 50));
    painter.push_clip(rect(60, 70, 90, 95));  // no overlap at all
    // Taking the larger start and the smaller end alone would give x from 60 to 50, a width of
    // -10.
    const Rect clip = painter.clip();
    EXPECT_TRUE(clip.empty());
    EXPECT_GE(clip.width(), 0.0F);
    EXPECT_GE(clip.height(), 0.0F);
    // A child of an empty clip stays empty, whatever it asks for.
    painter.push_clip(rect(0, 0, 100, 100));
    EXPECT_TRUE(painter.clip().empty());
    // Empty clips count towards the depth too, so each push still has its own pop.
    EXPECT_EQ(painter.clip_depth(), 3u);
}

TEST(RecordingPainter, scoped_clips_pop_themselves_and_an_extra_pop_is_counted_not_obeyed) {
    RecordingPainter painter(rect(0, 0, 100, 100));
    {
        ScopedClip outer(painter, rect(0, 0, 50, 50));
        // Destroyed before the outer one, which gives the pops the reverse order of the pushes.
        ScopedClip inner(painter, rect(25, 25, 75, 75));
        EXPECT_EQ(painter.clip(), rect(25, 25, 50, 50));
    }
    EXPECT_EQ(painter.clip_depth(), 0u);
    // The stack is already empty here; the base area must survive.
    painter.pop_clip();
    EXPECT_EQ(painter.unmatched_pops(), 1);
    EXPECT_EQ(painter.clip(), rect(0, 0, 100, 100));
}

TEST(RecordingPainter, the_test_font_gives_every_character_the_same_advance) {
    const RecordingPainter painter(rect(0, 0, 100, 100), 0.5F);
    struct Case {
        std::string text;
        float width;
        float height;
    };
    // At size 20 and factor 0.5 a character is 10 wide, and each line is 20 high. The third text
    // has lines of 2, 6 and 0 characters, giving 60 by 60. Even an empty text is one line high.
    const Case cases[] = {
        {"", 0, 20},
        {"abcd", 40, 20},
        {"\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D", 40, 20},  // four Hebrew letters, eight bytes
        {"ab\nabcdef\n", 60, 60},                      // widest line; a final line feed opens a line
        {"\xF0\x9F\x8C\xAB x", 30, 20},                // a symbol beyond U+FFFF is one character
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const Vec2 size = painter.measure_text(c.text, FontFamily::proportional, 20.0F);
        EXPECT_FLOAT_EQ(size.x, c.width);
        EXPECT_FLOAT_EQ(size.y, c.height);
    }
}

TEST(RecordingPainter, fit_text_keeps_whole_characters_of_the_first_line) {
    // Each character is 5 wide at size 10, so four fill a width of 20 exactly and still fit, while
    // 19.9 leaves room for three. The result is a count of bytes: two Hebrew letters return 4. A
    // line feed ends the count and is not included.
    const RecordingPainter painter(rect(0, 0, 100, 100), 0.5F);
    const std::string hebrew = "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D";
    EXPECT_EQ(painter.fit_text("abcdef", FontFamily::bold, 10.0F, 20.0F), 4u);
    EXPECT_EQ(painter.fit_text("abcdef", FontFamily::bold, 10.0F, 19.9F), 3u);
    EXPECT_EQ(painter.fit_text(hebrew, FontFamily::proportional, 10.0F, 12.0F), 4u);  // two letters, never half of one
    EXPECT_EQ(painter.fit_text("ab\ncd", FontFamily::proportional, 10.0F, 1000.0F), 2u);
    EXPECT_EQ(painter.fit_text("abc", FontFamily::proportional, 10.0F, 0.0F), 0u);
}

TEST(RecordingPainter, operations_are_kept_in_order_with_what_they_were_given) {
    RecordingPainter painter;
    const std::array<Vec2, 3> triangle{Vec2{0, 0}, Vec2{10, 0}, Vec2{5, 8}};
    painter.stroke_rect(rect(1, 2, 3, 4), opaque(9, 9, 9), 1.5F, 10.0F);
    painter.fill_convex(triangle, opaque(1, 1, 1));
    painter.image(TextureHandle{7, 200, 100}, rect(0, 0, 32, 16), unmultiplied(255, 255, 255, 89));
    painter.text({5, 6}, "Zmanim", TextStyle{FontFamily::proportional, 18.0F, opaque(2, 2, 2)});

    ASSERT_EQ(painter.ops().size(), 4u);
    // std::get throws if the operation is of another kind, so these lines check the order as well
    // as the values.
    EXPECT_EQ(std::get<StrokeRectOp>(painter.ops()[0]).width, 1.5F);
    EXPECT_EQ(std::get<ConvexOp>(painter.ops()[1]).points.size(), 3u);
    EXPECT_EQ(std::get<ImageOp>(painter.ops()[2]).texture.id, 7u);
    const auto texts = painter.texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "Zmanim");
    // Here the painter uses its default advance: six letters at 9 each make 54, so the box ends at
    // x 59 and y 24.
    EXPECT_EQ(texts[0].bounds, rect(5, 6, 5 + 6 * 9.0F, 6 + 18.0F));
}

}  // namespace
}  // namespace merovan
