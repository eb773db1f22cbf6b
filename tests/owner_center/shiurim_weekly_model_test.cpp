/*
 * Checks the text and list rules behind the names boxes and the class cards. A names box is one
 * string that is split into rows for editing and joined again afterwards, so the two steps have to
 * be exact inverses. Edits to rows and cards are first requested on a ListEdit and take effect
 * when apply() is given the list.
 */
#include "owner_center/shiurim_weekly_model.hpp"

#include "owner_center/list_edit.hpp"

#include <gtest/gtest.h>

namespace merovan {
namespace {

using Texts = std::vector<std::string>;

TEST(NamesBox, rows_split_at_every_line_feed_and_join_back_unchanged) {
    struct Case {
        const char* name;
        std::string text;
        Texts rows;
    };
    const Case cases[] = {
        {"empty", "", {""}},
        {"one name", "Moshe", {"Moshe"}},
        {"three lines", "a\nb\nc", {"a", "b", "c"}},
        {"a trailing line feed is a last empty row", "a\n", {"a", ""}},
        {"empty lines in between", "\n\nx", {"", "", "x"}},
        {"a carriage return stays in its row", "a\r\nb", {"a\r", "b"}},
    };
    // Each line feed starts a new row, so a text with n of them gives n + 1 rows: "a\n" gives "a"
    // and "". Checking both directions shows that opening a box alone does not alter its text.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(names_box_rows(c.text), c.rows);
        EXPECT_EQ(join_names_box_rows(c.rows), c.text);
    }
}

TEST(NamesBox, row_edits_through_the_list_model) {
    struct Case {
        const char* name;
        std::string before;
        void (*ask)(ListEdit<std::string>&);
        std::string after;
    };
    // An empty box already has one empty row, so adding another gives two, which join to a single
    // line feed. Removing the only row leaves no rows, which join to the empty text.
    const Case cases[] = {
        {"removing the middle row", "a\nb\nc", [](ListEdit<std::string>& e) { e.request_remove(1); }, "a\nc"},
        {"adding a row to an empty box", "", [](ListEdit<std::string>& e) { e.request_add(""); }, "\n"},
        {"removing the only row", "a", [](ListEdit<std::string>& e) { e.request_remove(0); }, ""},
        {"the trailing line feed survives an edit elsewhere", "a\nb\n",
         [](ListEdit<std::string>& e) { e.request_remove(0); }, "b\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Texts rows = names_box_rows(c.before);
        ListEdit<std::string> edit;
        c.ask(edit);
        // The request was made without access to the rows; they change here.
        edit.apply(rows);
        EXPECT_EQ(join_names_box_rows(rows), c.after);
    }
}

TEST(NamesBox, the_yahrzeit_list_is_made_exactly_two_boxes) {
    struct Case {
        Texts before;
        Texts after;
        bool changed;
    };
    const Case cases[] = {
        {{}, {"", ""}, true},
        {{"a"}, {"a", ""}, true},
        {{"a", "b"}, {"a", "b"}, false},
        {{"a", "b", "c"}, {"a", "b"}, true},
    };
    // Missing boxes are filled in empty and extra ones are dropped from the end. The result tells
    // whether the list was changed, so {"a", "b"} gives false.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before.size());
        Texts boxes = c.before;
        EXPECT_EQ(fit_names_boxes(boxes), c.changed);
        EXPECT_EQ(boxes, c.after);
    }
}

TEST(NamesBox, the_two_boxes_stand_side_by_side_from_640_points) {
    // The limit itself belongs to the wide layout: 639 stacks the boxes, 640 does not.
    EXPECT_FALSE(names_boxes_side_by_side(639.0F));
    EXPECT_TRUE(names_boxes_side_by_side(640.0F));
}

TEST(Shiurim, new_classes_and_card_titles) {
    EXPECT_EQ(new_shiur(), (ClassItem{"19:00", "שיעור"}));
    EXPECT_EQ(new_advanced_class(), (ClassItem{"00:00", "שיעור"}));
    // Titles count from 1 while positions count from 0.
    EXPECT_EQ(shiur_card_title(0), "Shiur 1");
    EXPECT_EQ(shiur_title_hint, "לדוגמה: חסידות");
}

// "Move down" on the first of three classes: the cards are numbered by position, so the moved
// class is the second card in the next frame.
TEST(Shiurim, move_down_on_the_first_of_three_swaps_the_first_two) {
    std::vector<ClassItem> items = {{"06:15", "a"}, {"07:05", "b"}, {"19:00", "c"}};
    ListEdit<ClassItem> edit;
    // The move below is requested for a position that has a neighbour after it.
    ASSERT_TRUE(can_move_down(0, items.size()));
    edit.request_move(0, 1);
    EXPECT_EQ(edit.apply(items), ListChange::moved);
    EXPECT_EQ(items[0].label_he, "b");
    EXPECT_EQ(items[1].label_he, "a");
    EXPECT_EQ(items[2].label_he, "c");
}

}  // namespace
}  // namespace merovan
