// Page Up, Page Down and Home in the real board window (SDL's off-screen driver): while the Owner
// Center or a focused System Status has the keyboard they are that window's keys, and the board's
// day stays; with the windows closed, or System Status left for the board, they move the day.

#include "board_under_test.hpp"
#include "config/config_file.hpp"
#include "support/temp_dir.hpp"

#include <SDL.h>
#include <gtest/gtest.h>
#include <imgui_internal.h>


namespace merovan::testing {
namespace {

// A board whose Shiurim page is taller than its area, with a short place name to type into.
struct KeysBoard : SavedBoard {
    KeysBoard()
        : SavedBoard([](AppConfig& config) {
              config.location.name = "abcdef";
              config.classes.items.assign(12, ClassItem{"20:00", "Daf Yomi"});
          }) {}
};

// In a text field Home moves the caret to the start; Page Down and Page Up scroll the page by its
// height, also when held, wherever the focus is in the window. The board's day stays at today
// throughout and after the Owner Center closes; with the Owner Center closed the same keys move
// the day.
TEST(BoardKeys, page_keys_in_the_owner_center_stay_there_and_move_the_day_once_it_is_closed) {
    KeysBoard saved;
    BoardUnderTest& board = *saved.board;
    ASSERT_TRUE(board.ready());
    board.press(SDLK_F1);
    ASSERT_TRUE(board.app().owner_center().is_open());

    ASSERT_TRUE(board.click("Location"));
    ASSERT_TRUE(board.click("##location_name"));  // the caret goes after the text
    board.quick_presses(SDLK_HOME, 1);
    board.type("X");
    board.frames();
    EXPECT_EQ(saved.state().working.location.name, "Xabcdef");
    board.quick_presses(SDLK_PAGEDOWN, 1);  // the page scrolls; the entry goes on
    board.type("Y");
    board.frames();
    EXPECT_EQ(saved.state().working.location.name, "XYabcdef");
    EXPECT_EQ(saved.day_offset(), 0);

    ASSERT_TRUE(board.click("Shiurim"));
    board.frames();
    ASSERT_NE(page_area(), nullptr);
    const float view = page_area()->InnerRect.GetHeight();
    ASSERT_GT(page_area()->ScrollMax.y, view);
    // From the page buttons (the focus stays on "Shiurim"), and from a control on the page.
    board.quick_presses(SDLK_PAGEDOWN, 1);
    board.frames();
    EXPECT_FLOAT_EQ(page_area()->Scroll.y, view);
    ASSERT_NE(BoardUnderTest::focused(), nullptr);
    EXPECT_EQ(BoardUnderTest::focused()->label, "Shiurim");
    board.quick_presses(SDLK_PAGEUP, 1);
    board.frames();
    EXPECT_EQ(page_area()->Scroll.y, 0.0F);
    ASSERT_TRUE(board.tab_to("##hour"));
    board.hold_key(SDLK_PAGEDOWN, 40);  // repeats until the end of the page
    EXPECT_EQ(page_area()->Scroll.y, page_area()->ScrollMax.y);
    EXPECT_EQ(BoardUnderTest::focused()->label, "##hour");
    board.quick_presses(SDLK_HOME, 1);
    board.quick_presses(SDLK_PAGEUP, 1);
    EXPECT_EQ(saved.day_offset(), 0);

    board.press(SDLK_ESCAPE);
    ASSERT_FALSE(board.app().owner_center().is_open());
    board.frames();
    EXPECT_FALSE(board.app().clock().test_mode().active());
    board.quick_presses(SDLK_PAGEDOWN, 1);
    EXPECT_EQ(saved.day_offset(), -1);
    board.quick_presses(SDLK_HOME, 1);
    EXPECT_EQ(saved.day_offset(), 0);
    board.quick_presses(SDLK_PAGEUP, 1);
    EXPECT_EQ(saved.day_offset(), 1);
}

// System Status has the keyboard while it has the focus (it opens with it); a click on the board
// beside it leaves the keys to the board.
TEST(BoardKeys, a_focused_system_status_keeps_the_page_keys_and_a_click_beside_it_gives_them_back) {
    KeysBoard saved;
    BoardUnderTest& board = *saved.board;
    ASSERT_TRUE(board.ready());
    board.frames();
    board.app().owner_center().handle_menu(false, true, board.app().config());
    board.frames(3);
    ASSERT_TRUE(board.app().owner_center().status_open());
    for (const SDL_Keycode key : {SDLK_PAGEDOWN, SDLK_HOME, SDLK_PAGEUP}) {
        board.quick_presses(key, 1);
        EXPECT_EQ(saved.day_offset(), 0);
    }

    const ImGuiWindow* status = ImGui::FindWindowByName("System Status");
    ASSERT_NE(status, nullptr);
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    const ImVec2 beside(status->Pos.x + status->Size.x + 40.0F, display.y - 40.0F);
    ASSERT_LT(beside.x, display.x);
    board.click_at(beside);
    board.quick_presses(SDLK_PAGEDOWN, 1);
    EXPECT_EQ(saved.day_offset(), -1);
    EXPECT_TRUE(board.app().owner_center().status_open());
}

}  // namespace
}  // namespace merovan::testing
