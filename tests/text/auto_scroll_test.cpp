/*
 * Checks automatic scrolling at two levels. The AutoScroll tests feed hand-made frames to the
 * state update and compare offset, remaining pause and the at-end flag, along with the time it
 * returns until the next visible change. The AutoScrollArea tests draw through painters that
 * record or count, to see which rows appear where, and when the text is laid out again. State is
 * carried from call to call, so within a test the order of updates matters. Frame times are mostly
 * binary fractions, which lets many results be compared exactly.
 */
#include "text/auto_scroll.hpp"

#include "render/recording_painter.hpp"
#include "text_test_support.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace merovan {
namespace {

// The default state: offset 0, the full 4 second pause still to run, and not at the end.
constexpr AutoScrollState at_rest_on_top{};
constexpr float visible = 100.0F;

// The defaults give 11 points a second (22 times 0.5) and no movement by hand.
ScrollFrame frame(float seconds, float multiplier = 0.5F, float by_hand = 0.0F) {
    return ScrollFrame{seconds, multiplier, by_hand};
}

TEST(AutoScroll, a_text_that_fits_never_moves) {
    for (const float content : {0.0F, 50.0F, 100.0F, 101.0F}) {  // up to 1 point of overflow counts as fitting
        SCOPED_TRACE(content);
        // All three fields differ from the resting state, so the first update must reset each of
        // them.
        AutoScrollState state{37.0F, 0.0F, true};
        for (int i = 0; i < 100; ++i) {
            update_auto_scroll(state, content, visible, frame(0.5F));
            EXPECT_EQ(state, at_rest_on_top);
        }
    }
}

TEST(AutoScroll, rests_moves_rests_at_the_bottom_and_jumps_back_to_the_top) {
    // 500 points of overflow at multiplier 0.5 (11 points a second), frames of 1/8 s.
    AutoScrollState state;
    const float dt = 0.125F;
    struct Cycle {
        int rest_frames = 0;
        int moving_frames = 0;
        int bottom_frames = 0;
    };
    const auto run_cycle = [&] {
        Cycle cycle;
        // The frame that brings the pause to zero still leaves the offset at 0, so it counts as a
        // rest frame.
        while (state.pause > 0.0F && !state.at_end) {
            update_auto_scroll(state, 600.0F, visible, frame(dt));
            EXPECT_EQ(state.offset, 0.0F);
            ++cycle.rest_frames;
        }
        float last = 0.0F;
        // Each frame adds 11 * 0.125 = 1.375 points. After 363 frames the offset is 499.125; the
        // next would give 500.5 and is held at 500.
        while (!state.at_end) {
            update_auto_scroll(state, 600.0F, visible, frame(dt));
            EXPECT_GT(state.offset, last);
            last = state.offset;
            ++cycle.moving_frames;
        }
        EXPECT_EQ(state.offset, 500.0F);
        EXPECT_EQ(state.pause, 4.0F);
        while (state.at_end) {
            update_auto_scroll(state, 600.0F, visible, frame(dt));
            ++cycle.bottom_frames;
            // The update that ends the bottom rest also jumps to the top, so the offset is checked
            // only while the flag is still set.
            if (state.at_end) {
                EXPECT_EQ(state.offset, 500.0F);
            }
        }
        EXPECT_EQ(state, at_rest_on_top);
        return cycle;
    };
    const Cycle first = run_cycle();
    EXPECT_EQ(first.rest_frames, 32);     // 4 s
    EXPECT_EQ(first.moving_frames, 364);  // 45.5 s: 500 / 11 = 45.45, rounded up to a frame
    EXPECT_EQ(first.bottom_frames, 32);   // 4 s
    // Starts from the state the first cycle left behind; equal counts show that nothing carries
    // over.
    const Cycle second = run_cycle();
    EXPECT_EQ(second.rest_frames, first.rest_frames);
    EXPECT_EQ(second.moving_frames, first.moving_frames);
    EXPECT_EQ(second.bottom_frames, first.bottom_frames);
}

TEST(AutoScroll, speed_is_22_points_a_second_times_the_multiplier_within_0_1_to_3) {
    struct Case {
        float multiplier;
        float points_per_second;
    };
    // Multipliers below 0.1, negative ones included, act as 0.1, and those above 3 act as 3.
    const Case cases[] = {{0.0F, 2.2F},  {-4.0F, 2.2F}, {0.1F, 2.2F},  {0.5F, 11.0F},
                          {1.0F, 22.0F}, {3.0F, 66.0F}, {10.0F, 66.0F}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.multiplier);
        // With no pause left and the end far away, one second of movement shows the speed
        // directly.
        AutoScrollState state{100.0F, 0.0F, false};
        update_auto_scroll(state, 10'000.0F, visible, frame(1.0F, c.multiplier));
        EXPECT_NEAR(state.offset, 100.0F + c.points_per_second, 1e-4);
    }
}

TEST(AutoScroll, a_long_frame_counts_in_full) {
    AutoScrollState resting;
    update_auto_scroll(resting, 600.0F, visible, frame(1.0F));
    EXPECT_EQ(resting, (AutoScrollState{0.0F, 3.0F, false}));
    // Ten points plus one second at 22 points a second gives 32.
    AutoScrollState moving{10.0F, 0.0F, false};
    update_auto_scroll(moving, 600.0F, visible, frame(1.0F, 1.0F));
    EXPECT_EQ(moving, (AutoScrollState{32.0F, 0.0F, false}));
    // A rest ends in the frame that uses it up; the text moves from the next frame on.
    AutoScrollState ending{0.0F, 0.5F, false};
    // Only half of this second is needed for the rest. The other half is not spent on moving, and
    // the pause stops at zero instead of going negative.
    update_auto_scroll(ending, 600.0F, visible, frame(1.0F));
    EXPECT_EQ(ending, (AutoScrollState{0.0F, 0.0F, false}));
}

TEST(AutoScroll, a_text_that_shrinks_below_the_offset_is_clamped_in_the_same_frame) {
    AutoScrollState state{300.0F, 0.0F, false};
    update_auto_scroll(state, 200.0F, visible, frame(0.125F));  // max is now 100
    // Being clamped to the new maximum counts as reaching the bottom, so a full 4 second rest
    // begins.
    EXPECT_EQ(state, (AutoScrollState{100.0F, 4.0F, true}));
    AutoScrollState resting{300.0F, 2.0F, true};
    update_auto_scroll(resting, 200.0F, visible, frame(0.125F));
    // A rest already running at the bottom goes on, 2 - 0.125 = 1.875, and is not started afresh.
    EXPECT_EQ(resting, (AutoScrollState{100.0F, 1.875F, true}));
}

TEST(AutoScroll, scrolling_by_hand_moves_the_offset_within_the_text) {
    struct Case {
        const char* name;
        AutoScrollState before;
        float by_hand;
        AutoScrollState after;
    };
    // Each case is one frame of 0.125 s with 500 points of overflow. While moving, both movements
    // add up: 50 + 30 + 1.375 = 81.375. During a rest only the hand moves the text and the pause
    // keeps running down. A huge distance stops at either end, and a distance that is not a number
    // is ignored.
    const Case cases[] = {
        {"during the first rest", {0.0F, 3.0F, false}, 30.0F, {30.0F, 2.875F, false}},
        {"while moving", {50.0F, 0.0F, false}, 30.0F, {81.375F, 0.0F, false}},
        {"past the bottom", {50.0F, 0.0F, false}, 1e9F, {500.0F, 4.0F, true}},
        {"above the top", {50.0F, 2.0F, false}, -1e9F, {0.0F, 1.875F, false}},
        {"not a number", {50.0F, 2.0F, false}, std::nanf(""), {50.0F, 1.875F, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AutoScrollState state = c.before;
        update_auto_scroll(state, 600.0F, visible, frame(0.125F, 0.5F, c.by_hand));
        EXPECT_EQ(state, c.after);
    }
}

// Forty rows of 10 points in an area 100 points tall.
std::string forty_rows() {
    std::string text;
    for (int i = 0; i < 40; ++i) text += "row " + std::to_string(i) + "\n";
    return text;
}

// From (20, 30) to (220, 130): 200 points wide and 100 tall, the same height as `visible`.
constexpr Rect area{{20.0F, 30.0F}, {220.0F, 130.0F}};
constexpr TextStyle body{FontFamily::proportional, 10.0F, opaque(239, 240, 234)};

TEST(AutoScrollArea, white_space_alone_paints_nothing_and_leaves_the_state) {
    RecordingPainter painter;
    ScrollingText state;
    // Values unlike the default, so that a reset or a countdown would show.
    state.scroll = {12.0F, 1.0F, true};
    auto_scroll_area(painter, area, " \n\t\u00A0 ", body, HorizontalAlign::right, state, frame(0.5F));
    EXPECT_TRUE(painter.ops().empty());
    EXPECT_EQ(state.scroll, (AutoScrollState{12.0F, 1.0F, true}));
    // The call returns without laying anything out, so the cached layout is still empty.
    EXPECT_FALSE(state.layout.filled);
}

TEST(AutoScrollArea, paints_the_trimmed_text_clipped_to_the_area_and_resets_a_text_that_fits) {
    RecordingPainter painter;
    ScrollingText state;
    state.scroll = {5.0F, 0.0F, false};
    auto_scroll_area(painter, area, "\n  שלום 7:00  \n", body, HorizontalAlign::right, state, frame(0.5F));
    const auto texts = painter.texts();
    ASSERT_EQ(texts.size(), 1u);
    // The painter receives the text in visual order, already reversed for right-to-left reading.
    EXPECT_EQ(texts[0].text, "7:00 םולש");
    // The left edge is the area's right edge less the width: 220 - 45 = 175.
    EXPECT_EQ(texts[0].top_left, (Vec2{175.0F, 30.0F}));  // right-aligned, 45 points wide
    EXPECT_EQ(texts[0].clip, area);
    EXPECT_EQ(texts[0].style, body);
    EXPECT_EQ(state.scroll, at_rest_on_top);
    // Every clip that was pushed has been popped again.
    EXPECT_EQ(painter.clip_depth(), 0u);
}

TEST(AutoScrollArea, a_new_offset_shows_on_the_next_frame) {
    RecordingPainter painter;
    ScrollingText state;
    // No pause is left, so the very first frame moves the text.
    state.scroll = {0.0F, 0.0F, false};
    const std::string text = forty_rows();
    auto_scroll_area(painter, area, text, body, HorizontalAlign::left, state, frame(1.0F, 1.0F));
    EXPECT_EQ(painter.texts().front().top_left, (Vec2{20.0F, 30.0F}));  // painted at offset 0 ...
    EXPECT_EQ(state.scroll.offset, 22.0F);                              // ... then moved
    painter.clear();
    auto_scroll_area(painter, area, text, body, HorizontalAlign::left, state, frame(1.0F, 1.0F));
    const auto texts = painter.texts();
    EXPECT_EQ(texts.front().text, "row 2");  // rows 0 and 1 are above the area
    // That is y = 28: row 2 starts 2 points above the area and is still partly visible.
    EXPECT_EQ(texts.front().top_left, (Vec2{20.0F, 30.0F + 20.0F - 22.0F}));
    // Row 12 starts at 30 + 120 - 22 = 128, just inside the bottom edge at 130; row 13 would start
    // at 138.
    EXPECT_EQ(texts.back().text, "row 12");  // and the rows below it are not painted
}

TEST(AutoScrollArea, lays_the_text_out_again_only_when_text_width_size_style_or_alignment_change) {
    testing::CountingPainter painter;
    ScrollingText state;
    const std::string text = forty_rows();
    // Returns the measurements taken during this one draw. Zero means the stored layout was used
    // again.
    const auto draw = [&](const Rect& where, std::string_view what, const TextStyle& style, HorizontalAlign align) {
        auto_scroll_area(painter, where, what, style, align, state, frame(0.016F));
        return painter.take_measurements();
    };
    EXPECT_GT(draw(area, text, body, HorizontalAlign::left), 0);
    EXPECT_EQ(draw(area, text, body, HorizontalAlign::left), 0);
    EXPECT_EQ(draw(area, "  " + text + " ", body, HorizontalAlign::left), 0);                 // the same once trimmed
    // Position and height differ too, but neither affects line breaking; a width difference of
    // 0.04 points is treated as none.
    EXPECT_EQ(draw({{0.0F, 0.0F}, {200.04F, 50.0F}}, text, body, HorizontalAlign::left), 0);  // same width
    EXPECT_GT(draw({{0.0F, 0.0F}, {150.0F, 50.0F}}, text, body, HorizontalAlign::left), 0);
    // Going back to the first width measures again, because only the latest layout is kept.
    EXPECT_GT(draw(area, text, body, HorizontalAlign::left), 0);
    // From here each call changes one thing from the call before: size, colour, alignment, then
    // text.
    EXPECT_GT(draw(area, text, {FontFamily::proportional, 12.0F, body.colour}, HorizontalAlign::left), 0);
    EXPECT_GT(draw(area, text, {FontFamily::proportional, 12.0F, opaque(0, 0, 0)}, HorizontalAlign::left), 0);
    EXPECT_GT(draw(area, text, {FontFamily::proportional, 12.0F, opaque(0, 0, 0)}, HorizontalAlign::right), 0);
    EXPECT_GT(draw(area, text + "!", {FontFamily::proportional, 12.0F, opaque(0, 0, 0)}, HorizontalAlign::right), 0);
}

TEST(AutoScrollArea, a_font_change_lays_the_text_out_again_as_a_fresh_area_does) {
    testing::CountingPainter painter;
    ScrollingText state;
    const std::string text = forty_rows();
    auto_scroll_area(painter, area, text, body, HorizontalAlign::left, state, frame(0.016F));
    // A copy, since the next draw replaces the block held in the state.
    const TextBlock in_old_font = state.layout.block;
    // Text, width, style and alignment all stay the same, so only the font change can cause a new
    // layout.
    painter.recorded().change_font(0.7F);
    auto_scroll_area(painter, area, text, body, HorizontalAlign::left, state, frame(0.016F));
    ScrollingText fresh;
    auto_scroll_area(painter, area, text, body, HorizontalAlign::left, fresh, frame(0.016F));
    EXPECT_EQ(state.layout.block, fresh.layout.block);
    // Guards the check above: it would prove nothing if both fonts gave the same block.
    EXPECT_NE(state.layout.block, in_old_font);
}

// When the area changes next, for the window to sleep until then.
TEST(AutoScroll, says_when_the_area_looks_different_next) {
    // A text that fits stays still, so there is no next change to wake for.
    constexpr double never = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        AutoScrollState before;
        float content;
        float by_hand;
        double next;
    };
    // Every frame lasts 0.5 s. A rest reports what remains of it after the frame, 4 - 0.5 = 3.5.
    // Zero asks for another frame at once, since the offset just changed or is about to. That is
    // why reaching the bottom, or jumping back to the top, gives zero although a new rest has
    // begun, and why scrolling by hand does so in the middle of one.
    const Case cases[] = {
        {"a text that fits", {}, 80.0F, 0.0F, never},
        {"resting at the top, 4 s left", {0.0F, 4.0F, false}, 600.0F, 0.0F, 3.5},
        {"the rest at the top ends", {0.0F, 0.5F, false}, 600.0F, 0.0F, 0.0},
        {"moving", {10.0F, 0.0F, false}, 600.0F, 0.0F, 0.0},
        {"reaching the bottom", {499.0F, 0.0F, false}, 600.0F, 0.0F, 0.0},
        {"resting at the bottom", {500.0F, 3.0F, true}, 600.0F, 0.0F, 2.5},
        {"the rest at the bottom ends: back to the top", {500.0F, 0.25F, true}, 600.0F, 0.0F, 0.0},
        {"scrolled by hand while resting", {0.0F, 4.0F, false}, 600.0F, 12.0F, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AutoScrollState state = c.before;
        EXPECT_DOUBLE_EQ(update_auto_scroll(state, c.content, visible, frame(0.5F, 0.5F, c.by_hand)), c.next);
    }
}

// The text moves a whole point at a time: every row together, and only when the offset passed a
// whole point.
TEST(AutoScrollArea, paints_at_the_offset_taken_down_to_a_whole_point) {
    RecordingPainter painter;
    ScrollingText state;
    state.scroll = {22.75F, 0.0F, false};
    // A frame of zero seconds adds no movement, so only the rounding of the starting offset is
    // tested.
    auto_scroll_area(painter, area, forty_rows(), body, HorizontalAlign::left, state, frame(0.0F, 1.0F));
    const auto texts = painter.texts();
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "row 2");
    // Rounding to the nearest point would use 23 and put the row at 27 instead of 28.
    EXPECT_EQ(texts[0].top_left.y, 30.0F + 20.0F - 22.0F);  // at offset 22, not 22.75
    // The next row is at 38, exactly one row height lower, so both rows moved by the same whole
    // number.
    EXPECT_EQ(texts[1].top_left.y, 30.0F + 30.0F - 22.0F);
}

}  // namespace
}  // namespace merovan
