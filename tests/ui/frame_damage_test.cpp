// The damage check on draw lists built by hand (no window, no GPU): what it reports changed between
// two frames, and the scissor it expects of the OpenGL back end.

#include "ui/frame_damage.hpp"

#include <gtest/gtest.h>
#include <imgui.h>

#include <memory>

namespace merovan {
namespace {

// Builds ImGui draw lists by hand and checks which pixel rectangles FrameDamage reports between
// one frame and the next. The fixture supplies the toolkit context; Frame wraps one painted list
// as draw data; damage_between feeds two frames in order to a new checker. Most expectations
// bracket the answer: the damage must cover the shape's old and new places, yet stay inside its
// clip or under a pixel budget. The scissor table at the end needs no context and tests pure
// arithmetic.
constexpr int width = 400;
constexpr int height = 300;
const FrameBasis basis{width, height, opaque(10, 20, 30)};

// A toolkit context for the draw lists' shared data.
class FrameDamageTest : public ::testing::Test {
protected:
    // CreateContext leaves a context that is already current in place, so this one is made current
    // explicitly; the draw lists take their shared data from the current context.
    FrameDamageTest() : context_(ImGui::CreateContext()) { ImGui::SetCurrentContext(context_); }
    ~FrameDamageTest() override { ImGui::DestroyContext(context_); }

    // One frame of one draw list, painted by `paint`.
    struct Frame {
        ImDrawList list{ImGui::GetDrawListSharedData()};
        // Points into the frame itself, as does data.CmdLists, so a copied Frame would still refer
        // to the original's list. Frames are therefore built in place and passed by reference.
        ImDrawList* lists[1] = {&list};
        ImDrawData data;

        template <class Paint>
        explicit Frame(Paint&& paint) {
            // A new ImDrawList has no draw command until this reset adds one, and PushClipRect
            // works on the last command.
            list._ResetForNewFrame();
            list.PushClipRect(ImVec2(0, 0), ImVec2(width, height));
            paint(list);
            data.Valid = true;
            data.CmdLists = lists;
            data.CmdListsCount = 1;
            data.DisplayPos = ImVec2(0, 0);
            data.DisplaySize = ImVec2(width, height);
            data.FramebufferScale = ImVec2(1, 1);
        }
    };

    // The damage of `after` following `before`.
    std::vector<PixelRect> damage_between(const Frame& before, const Frame& after) {
        FrameDamage damage;
        // The first update reports the whole window, so its result is dropped; it only sets what
        // the second is compared with.
        damage.update(before.data, basis);
        return damage.update(after.data, basis);
    }

private:
    ImGuiContext* context_;
};

// Three cells, each under its own clip, as the board draws its rows.
auto cells(float ticker_x, ImU32 middle_colour = IM_COL32(200, 0, 0, 255)) {
    // Captures by value, because the painter runs after cells has returned.
    return [=](ImDrawList& list) {
        list.AddRectFilled(ImVec2(0, 0), ImVec2(width, height), IM_COL32(1, 2, 3, 255));
        list.PushClipRect(ImVec2(10, 10), ImVec2(100, 100), true);
        list.AddRectFilled(ImVec2(10, 10), ImVec2(100, 100), IM_COL32(0, 200, 0, 255));
        list.PopClipRect();
        list.PushClipRect(ImVec2(150, 10), ImVec2(250, 100), true);
        // A diamond around (200, 55), spanning x 170 to 230 and y 25 to 85, well inside its clip.
        list.AddQuadFilled(ImVec2(200, 25), ImVec2(230, 55), ImVec2(200, 85), ImVec2(170, 55), middle_colour);
        list.PopClipRect();
        list.PushClipRect(ImVec2(0, 270), ImVec2(400, 290), true);
        list.AddRectFilled(ImVec2(ticker_x, 272), ImVec2(ticker_x + 50, 288), IM_COL32(255, 255, 255, 255));
        list.PopClipRect();
    };
}

// True when clipping inner to outer leaves it unchanged.
bool inside(const PixelRect& inner, const PixelRect& outer) { return intersect(inner, outer) == inner; }

TEST_F(FrameDamageTest, the_first_frame_and_a_change_of_basis_damage_everything) {
    const Frame frame(cells(20));
    FrameDamage damage;
    EXPECT_EQ(damage.update(frame.data, basis), (std::vector<PixelRect>{{0, 0, width, height}}));
    EXPECT_TRUE(damage.update(frame.data, basis).empty());
    FrameBasis other_clear = basis;
    other_clear.clear = opaque(0, 0, 0);
    EXPECT_EQ(damage.update(frame.data, other_clear), (std::vector<PixelRect>{{0, 0, width, height}}));
    // The frame and basis equal the previous ones here, so only invalidate can cause the full
    // damage that follows.
    damage.invalidate();
    EXPECT_EQ(damage.update(frame.data, other_clear), (std::vector<PixelRect>{{0, 0, width, height}}));
}

TEST_F(FrameDamageTest, the_same_frame_again_damages_nothing) {
    // The two frames hold separate buffers, so equality has to come from their contents, not their
    // addresses.
    EXPECT_TRUE(damage_between(Frame(cells(20)), Frame(cells(20))).empty());
}

TEST_F(FrameDamageTest, a_moving_shape_damages_its_cell_only) {
    const std::vector<PixelRect> damage = damage_between(Frame(cells(20)), Frame(cells(21.5F)));
    ASSERT_EQ(damage.size(), 1u);
    EXPECT_TRUE(inside(damage[0], PixelRect{0, 270, 400, 290}));  // within the ticker's clip
    // The ticker spans 20 to 70, then 21.5 to 71.5; the union rounded outwards is 20 to 72.
    EXPECT_TRUE(inside(PixelRect{20, 272, 72, 288}, damage[0]));  // where it was and where it is
}

TEST_F(FrameDamageTest, a_colour_change_damages_that_cell_only) {
    const std::vector<PixelRect> damage =
        damage_between(Frame(cells(20)), Frame(cells(20, IM_COL32(0, 0, 200, 255))));
    ASSERT_EQ(damage.size(), 1u);
    EXPECT_TRUE(inside(damage[0], PixelRect{150, 10, 250, 100}));
    EXPECT_TRUE(inside(PixelRect{170, 25, 230, 85}, damage[0]));
}

TEST_F(FrameDamageTest, two_changes_far_apart_stay_two_rectangles) {
    const std::vector<PixelRect> damage =
        damage_between(Frame(cells(20)), Frame(cells(60, IM_COL32(0, 0, 200, 255))));
    ASSERT_EQ(damage.size(), 2u);
    // The bound is the area of both clips, 9000 + 8000 = 17000 pixels. One box around both changes
    // would be at least 210 by 263, over 55000.
    EXPECT_LT(damaged_pixels(damage), 100 * 90 + 400 * 20);
}

TEST_F(FrameDamageTest, a_shape_that_comes_or_goes_damages_where_it_is_or_was) {
    const auto with_badge = [](ImDrawList& list) {
        cells(20)(list);
        list.PushClipRect(ImVec2(300, 150), ImVec2(380, 200), true);
        list.AddRectFilled(ImVec2(300, 150), ImVec2(380, 200), IM_COL32(255, 255, 0, 255));
        list.PopClipRect();
    };
    for (const bool appears : {true, false}) {
        SCOPED_TRACE(appears);
        const Frame plain(cells(20));
        const Frame badge(with_badge);
        const std::vector<PixelRect> damage = appears ? damage_between(plain, badge) : damage_between(badge, plain);
        ASSERT_FALSE(damage.empty());
        EXPECT_TRUE(inside(PixelRect{300, 150, 380, 200}, damage[0]));
        // The badge is 80 by 50; this leaves one pixel of margin on each side.
        EXPECT_LE(damaged_pixels(damage), 82 * 52);
    }
}

TEST_F(FrameDamageTest, the_same_shapes_drawn_from_another_texture_are_damaged) {
    const auto textured = [](ImTextureID texture) {
        return [=](ImDrawList& list) {
            list.AddImage(texture, ImVec2(50, 50), ImVec2(150, 120));
        };
    };
    // Both handles have the same low 32 bits, so a comparison that cut them to 32 bits would miss
    // the change. They are only compared, never drawn, so no texture need exist.
    const std::vector<PixelRect> damage =
        damage_between(Frame(textured(reinterpret_cast<ImTextureID>(std::uintptr_t{0x100000007}))),
                       Frame(textured(reinterpret_cast<ImTextureID>(std::uintptr_t{0x200000007}))));
    ASSERT_EQ(damage.size(), 1u);
    EXPECT_TRUE(inside(PixelRect{50, 50, 150, 120}, damage[0]));
}

// The back end's scissor: glScissor(trunc(min x), trunc(height - max y), trunc(width),
// trunc(height)), with its rows from the bottom; here in rows from the top.
TEST(ScissorPixels, follow_the_back_ends_truncation) {
    struct Case {
        float x, y, z, w;
        PixelRect pixels;
    };
    // In the fifth row, the bottom-up rows 279 to 289 become 300 - 289 = 11 to 300 - 279 = 21 from
    // the top.
    const Case cases[] = {
        {0, 0, 400, 300, {0, 0, 400, 300}},
        {10, 20, 30, 40, {10, 20, 30, 40}},
        {10.5F, 20.0F, 20.2F, 30.0F, {10, 20, 19, 30}},     // 9.7 wide: 9 columns from 10
        {0.0F, 10.25F, 10.0F, 20.75F, {0, 11, 10, 21}},     // 279.25 from the bottom: 279; 10.5 rows: 10
        {-5.0F, -5.0F, 10.0F, 10.0F, {0, 0, 10, 10}},       // the part on the framebuffer
        {50, 50, 50, 80, {}},                               // no width: the command is skipped
        {390, 290, 500, 400, {390, 290, 400, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " " << c.y << " " << c.z << " " << c.w);
        EXPECT_EQ(scissor_pixels(c.x, c.y, c.z, c.w, 0, 0, 1, 1, 400, 300), c.pixels);
    }
}

}  // namespace
}  // namespace merovan
