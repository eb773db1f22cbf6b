/*
 * Checks how a body rectangle is shared between the first two entries of a list. The entries first
 * become a pair of texts, and the layout then yields either one message area or two framed cells,
 * left and right. A blank text beside a filled one keeps its frame, shrunk to its margins.
 */
#include "layout/yahrzeits_columns.hpp"

#include "support/rect_near.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace merovan {
namespace {

using testing::rect;

const Rect body = rect(100, 50, 308, 250);  // 208 wide: halves of 104 and 96 (104 less the 8-point gap)

YahrzeitsBodyLayout layout_for(const std::vector<std::string>& entries) {
    return layout_yahrzeits_body(body, yahrzeits_texts(entries));
}

TEST(YahrzeitsColumns, no_entries_or_only_blank_ones_give_the_message) {
    // Blank includes tabs, line breaks and the non-breaking space, so a plain ASCII whitespace
    // check would fail on the last list.
    for (const auto& entries :
         {std::vector<std::string>{}, std::vector<std::string>{"  \n"}, std::vector<std::string>{"\t", "\u00a0 "}}) {
        const YahrzeitsBodyLayout layout = layout_for(entries);
        EXPECT_TRUE(layout.empty_message);
        EXPECT_RECT_NEAR(layout.area, body);
    }
}

TEST(YahrzeitsColumns, two_entries_fill_a_half_and_the_rest) {
    const YahrzeitsBodyLayout layout = layout_for({"Reuven ben Yaakov", "Sarah bas Avraham"});
    ASSERT_FALSE(layout.empty_message);
    EXPECT_RECT_NEAR(layout.left.cell, rect(100, 50, 204, 250));
    EXPECT_RECT_NEAR(layout.right.cell, rect(212, 50, 308, 250));
    EXPECT_TRUE(layout.left.text_shown);
    EXPECT_TRUE(layout.right.text_shown);
    EXPECT_RECT_NEAR(layout.left.frame.frame, rect(100, 50, 204, 250));    // no outer margin
    EXPECT_RECT_NEAR(layout.left.frame.content, rect(111, 61, 193, 239));  // stroke 1 and margin 10
    EXPECT_RECT_NEAR(layout.right.frame.content, rect(223, 61, 297, 239));
}

TEST(YahrzeitsColumns, a_blank_entry_is_an_empty_frame_only_as_large_as_its_margins) {
    const YahrzeitsBodyLayout one = layout_for({"Reuven ben Yaakov"});
    EXPECT_TRUE(one.left.text_shown);
    EXPECT_FALSE(one.right.text_shown);
    // Without text the frame shrinks to stroke and margin on both sides, 2 * (1 + 10) = 22 points,
    // and stays at the top left of its column: 212 + 22 = 234 and 50 + 22 = 72.
    EXPECT_RECT_NEAR(one.right.frame.frame, rect(212, 50, 234, 72));
    EXPECT_EQ(one.right.frame.content.width(), 0.0F);

    const YahrzeitsBodyLayout first_blank = layout_for({"   ", "Sarah bas Avraham"});
    EXPECT_FALSE(first_blank.empty_message);
    EXPECT_FALSE(first_blank.left.text_shown);
    EXPECT_RECT_NEAR(first_blank.left.frame.frame, rect(100, 50, 122, 72));
    EXPECT_TRUE(first_blank.right.text_shown);
}

TEST(YahrzeitsColumns, only_the_first_two_entries_are_shown_as_stored) {
    const std::vector<std::string> entries{" a \n", "b", "c", "d"};
    const auto texts = yahrzeits_texts(entries);
    EXPECT_EQ(texts[0], " a \n");  // untrimmed: the box's own widget trims what it shows
    EXPECT_EQ(texts[1], "b");
    // A missing entry becomes an empty text, so index 1 is valid even for a one-entry list.
    EXPECT_EQ(yahrzeits_texts(std::vector<std::string>{"x"})[1], "");
}

}  // namespace
}  // namespace merovan
