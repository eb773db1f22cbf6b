/*
 * Checks the rectangle arithmetic behind partial redraws and the merging of damaged areas into a
 * short list. Rectangles are half-open: x1 and y1 lie just outside. merge_damage edits its vector
 * in place, so the tests judge the result by its properties, using the two helpers for coverage
 * and overlap, or by exact boxes where only one outcome is right.
 */
#include "render/damage_region.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace merovan {
namespace {

// True when every pixel of `r` lies in one of `cover`.
bool covered(const PixelRect& r, const std::vector<PixelRect>& cover) {
    // Slow but independent of the code under test. An empty rectangle has no pixels and counts as
    // covered.
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x)
            if (std::none_of(cover.begin(), cover.end(), [&](const PixelRect& c) {
                    return x >= c.x0 && x < c.x1 && y >= c.y0 && y < c.y1;
                }))
                return false;
    return true;
}

bool disjoint(const std::vector<PixelRect>& rects) {
    for (std::size_t i = 0; i < rects.size(); ++i)
        for (std::size_t j = i + 1; j < rects.size(); ++j)
            if (overlaps(rects[i], rects[j])) return false;
    return true;
}

TEST(DamageRegion, intersections_and_bounds) {
    const PixelRect a{0, 0, 10, 10};
    const PixelRect b{5, 5, 20, 8};
    EXPECT_EQ(intersect(a, b), (PixelRect{5, 5, 10, 8}));
    EXPECT_EQ(bounding(a, b), (PixelRect{0, 0, 20, 10}));
    EXPECT_TRUE(intersect(a, PixelRect{10, 0, 12, 10}).empty());  // touching edges share no pixel
    EXPECT_FALSE(overlaps(a, PixelRect{10, 0, 12, 10}));
    EXPECT_EQ(bounding(PixelRect{}, b), b);
    // The sides are -2 and 5; an inverted rectangle must give 0, not -10.
    EXPECT_EQ((PixelRect{3, 4, 1, 9}.area()), 0);
}

TEST(DamageRegion, merged_rectangles_are_disjoint_few_and_cover_every_damaged_pixel) {
    struct Case {
        const char* what;
        std::vector<PixelRect> rects;
        std::size_t limit;
        std::size_t at_most;
    };
    // In the chain the first and third rectangles meet only through the middle one. In the last
    // case the box round the first two, {0, 0, 44, 4}, contains the third, so a join can create a
    // new overlap that must be resolved too.
    const std::vector<Case> cases = {
        {"apart, within the limit", {{0, 0, 10, 10}, {50, 50, 60, 60}}, 8, 2},
        {"overlapping", {{0, 0, 10, 10}, {5, 5, 15, 15}}, 8, 1},
        {"a chain that becomes one", {{0, 0, 10, 10}, {9, 0, 20, 10}, {19, 0, 30, 10}}, 8, 1},
        {"empty ones go", {{0, 0, 0, 10}, {4, 4, 4, 4}, {1, 1, 2, 2}}, 8, 1},
        {"more than the limit", {{0, 0, 4, 4}, {10, 0, 14, 4}, {20, 0, 24, 4}, {0, 40, 4, 44}, {30, 30, 34, 34}}, 2, 2},
        {"a join that swallows a third", {{0, 0, 4, 4}, {40, 0, 44, 4}, {20, 0, 24, 4}, {0, 100, 4, 104}}, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<PixelRect> merged = c.rects;
        merge_damage(merged, c.limit);
        EXPECT_LE(merged.size(), c.at_most);
        EXPECT_TRUE(disjoint(merged));
        // Coverage is checked one way only: merging may add undamaged pixels but may not lose a
        // damaged one.
        for (const PixelRect& r : c.rects) EXPECT_TRUE(covered(r, merged));
    }
}

TEST(DamageRegion, the_two_closest_rectangles_are_joined_first) {
    // The clock's seconds and the minutes next to them become one; the ticker far below stays alone.
    std::vector<PixelRect> rects{{100, 10, 120, 40}, {125, 10, 145, 40}, {0, 690, 1280, 716}};
    // Joining the clock parts bridges a gap of 5 pixels and adds 150 pixels, while a box reaching
    // the ticker would add hundreds of thousands.
    merge_damage(rects, 2);
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_NE(std::find(rects.begin(), rects.end(), PixelRect{100, 10, 145, 40}), rects.end());
    EXPECT_NE(std::find(rects.begin(), rects.end(), PixelRect{0, 690, 1280, 716}), rects.end());
    EXPECT_EQ(damaged_pixels(rects), 45 * 30 + 1280 * 26);
}

TEST(DamageRegion, a_flood_of_rectangles_becomes_one_round_all_of_them) {
    std::vector<PixelRect> rects;
    // Neighbours are one column apart, so none overlap. The last is {2997, 999, 2999, 1001}, which
    // sets the far corner of the box.
    for (int i = 0; i < 1000; ++i) rects.push_back({i * 3, i, i * 3 + 2, i + 2});
    merge_damage(rects, 8);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0], (PixelRect{0, 0, 2999, 1001}));
}

}  // namespace
}  // namespace merovan
