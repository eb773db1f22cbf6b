/*
 * Drives ListEdit the way one frame of a page would: requests are made first, then apply() runs
 * once on the rows and reports what happened as a ListChange. Requests made together compete, and
 * the cases pin down which one survives and that indexes outside the list change nothing. The two
 * helpers tested at the end tell a page whether entries changed places after apply() and which
 * move buttons to offer.
 */
#include "owner_center/list_edit.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace merovan {
namespace {

using Rows = std::vector<std::string>;

// Every list of the pages goes through one ListEdit: the requests its buttons make in a frame, and
// the list after its last row.
TEST(ListEdit, one_change_per_frame_after_the_last_row) {
    struct Case {
        const char* name;
        void (*ask)(ListEdit<std::string>&);
        Rows after;
        ListChange change;
    };
    const Case cases[] = {
        {"nothing asked", [](ListEdit<std::string>&) {}, {"a", "b", "c"}, ListChange::none},
        {"remove the first", [](ListEdit<std::string>& e) { e.request_remove(0); }, {"b", "c"}, ListChange::removed},
        {"remove the last", [](ListEdit<std::string>& e) { e.request_remove(2); }, {"a", "b"}, ListChange::removed},
        {"move down the first",
         [](ListEdit<std::string>& e) { e.request_move(0, 1); },
         {"b", "a", "c"},
         ListChange::moved},
        {"move up the last",
         [](ListEdit<std::string>& e) { e.request_move(2, 1); },
         {"a", "c", "b"},
         ListChange::moved},
        {"add", [](ListEdit<std::string>& e) { e.request_add("new"); }, {"a", "b", "c", "new"}, ListChange::added},
        {"a move wins over a removal",
         [](ListEdit<std::string>& e) {
             // Had the removal also been carried out, "c" would be missing from the result. It is
             // still there, so the losing request has no effect on the rows.
             e.request_remove(2);
             e.request_move(0, 1);
         },
         {"b", "a", "c"},
         ListChange::moved},
        {"a removal wins over an add",
         [](ListEdit<std::string>& e) {
             // The add is asked first and still loses, so the order of the calls doesn't decide
             // between different kinds: "new" is absent from the result.
             e.request_add("new");
             e.request_remove(1);
         },
         {"a", "c"},
         ListChange::removed},
        {"the last of two removals counts",
         [](ListEdit<std::string>& e) {
             // The second request replaces the first, and index 1 still means "b" of the untouched
             // list, which leaves a, c. Carrying out both in turn would leave only "b".
             e.request_remove(0);
             e.request_remove(1);
         },
         {"a", "c"},
         ListChange::removed},
        {"a removal past the end",
         [](ListEdit<std::string>& e) { e.request_remove(3); },
         {"a", "b", "c"},
         ListChange::none},
        {"a move past the end",
         [](ListEdit<std::string>& e) { e.request_move(2, 3); },
         {"a", "b", "c"},
         ListChange::none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rows rows = {"a", "b", "c"};
        ListEdit<std::string> edit;
        c.ask(edit);
        EXPECT_EQ(edit.apply(rows), c.change);
        EXPECT_EQ(rows, c.after);
    }
}

TEST(ListEdit, an_empty_list_takes_one_added_entry_and_ignores_a_stale_removal) {
    Rows rows;
    ListEdit<std::string> add;
    add.request_add("08:00");
    EXPECT_EQ(add.apply(rows), ListChange::added);
    EXPECT_EQ(rows, Rows{"08:00"});
    // Applying the same edit again adds nothing more.
    EXPECT_EQ(add.apply(rows), ListChange::none);
    EXPECT_EQ(rows, Rows{"08:00"});

    Rows empty;
    ListEdit<std::string> remove;
    // Index 0 is already past the end of an empty list, as when a row's button outlives its entry.
    remove.request_remove(0);
    EXPECT_EQ(remove.apply(empty), ListChange::none);
}

TEST(ListEdit, only_removals_and_moves_shift_entries_under_their_rows) {
    EXPECT_FALSE(shifts_entries(ListChange::none));
    // An added entry goes to the end, so the indexes of the existing rows stay valid.
    EXPECT_FALSE(shifts_entries(ListChange::added));
    EXPECT_TRUE(shifts_entries(ListChange::removed));
    EXPECT_TRUE(shifts_entries(ListChange::moved));
}

TEST(ListEdit, move_buttons_are_offered_inside_the_list_only) {
    // One entry: neither; two: the first moves down only, the last up only.
    EXPECT_FALSE(can_move_up(0));
    // The second argument is the number of entries: index 0 of 1 has nothing below it, index 0 of
    // 2 has.
    EXPECT_FALSE(can_move_down(0, 1));
    EXPECT_TRUE(can_move_down(0, 2));
    EXPECT_TRUE(can_move_up(1));
    EXPECT_FALSE(can_move_down(1, 2));
}

}  // namespace
}  // namespace merovan
