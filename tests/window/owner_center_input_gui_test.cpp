// The Owner Center worked by hand in the real board window (SDL's off-screen driver): keys held as
// long as a person holds them, Escape over an open drop-down, the pointer moved without a button
// (hover, tooltips) and dragged, the keyboard's focus after rows come and go, and a Hebrew field
// read back in reading order. Pictures go to <build>/screenshots/owner_center/input_*.png.

#include "board_under_test.hpp"
#include "config/config_file.hpp"
#include "support/temp_dir.hpp"
#include "text/bidi_text.hpp"

#include <SDL.h>
#include <gtest/gtest.h>
#include <imgui_internal.h>

#include <array>
#include <cfloat>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace merovan::testing {
namespace {

// A saved board (changed by `edit`) with its Owner Center open on Home.
struct OpenOwnerCenter : SavedBoard {
    explicit OpenOwnerCenter(const std::function<void(AppConfig&)>& edit) : SavedBoard(edit) {
        if (!board->ready()) return;
        board->press(SDLK_F1);
        board->frames();
    }
};

const LoggedItem* item_starting(std::string_view prefix) {
    for (const LoggedItem& item : item_log().items)
        if (item.label.starts_with(prefix)) return &item;
    return nullptr;
}

bool focus_in_page_area() {
    const LoggedItem* item = BoardUnderTest::focused();
    return item != nullptr && item->window.starts_with("Owner Center/page_");
}

// The focused control lies inside the visible part of the page area.
bool focus_visible() {
    const LoggedItem* item = BoardUnderTest::focused();
    const ImGuiWindow* page = page_area();
    if (item == nullptr || page == nullptr) return false;
    return item->rect.Min.y >= page->InnerRect.Min.y - 1.0F && item->rect.Max.y <= page->InnerRect.Max.y + 1.0F;
}

// A tooltip window was drawn in the last frame and reached the screen.
bool tooltip_on_screen() {
    for (const ImGuiWindow* window : GImGui->Windows)
        if ((window->Flags & ImGuiWindowFlags_Tooltip) != 0 && window->Active && !window->Hidden) return true;
    return false;
}

// A Return held as long as a person holds it acts once: one row from "+ Add shiur", however long.
TEST(OwnerCenterInput, a_held_return_adds_one_row) {
    OpenOwnerCenter open([](AppConfig& config) { config.classes.items.resize(1); });
    BoardUnderTest& board = *open.board;
    ASSERT_TRUE(board.ready());
    ASSERT_TRUE(board.click("Shiurim"));
    for (const int held : {2, 8, 30}) {  // about 30 ms, 130 ms and half a second of frames
        SCOPED_TRACE(held);
        const std::size_t before = open.state().working.classes.items.size();
        ASSERT_TRUE(board.tab_to("+ Add shiur"));
        board.hold_key(SDLK_RETURN, held);
        EXPECT_EQ(open.state().working.classes.items.size(), before + 1);
    }
}

// Return held on a Home page card opens its page, and nothing on the new page: no drop-down opens
// and the next key changes no value. The same for the guided setup's NEXT.
TEST(OwnerCenterInput, a_held_return_on_a_card_or_next_opens_the_page_and_nothing_on_it) {
    OpenOwnerCenter open([](AppConfig& config) { config.services.shacharis = {"06:15"}; });
    BoardUnderTest& board = *open.board;
    ASSERT_TRUE(board.ready());
    const LoggedItem* card = item_starting("Tefillah times");
    ASSERT_NE(card, nullptr);
    for (int i = 0; i < 40 && BoardUnderTest::focused() != nullptr && BoardUnderTest::focused()->id != card->id; ++i)
        board.quick_presses(SDLK_TAB, 1);
    ASSERT_NE(BoardUnderTest::focused(), nullptr);
    board.hold_key(SDLK_RETURN, 8);
    board.frames(2);
    EXPECT_EQ(open.state().page, OwnerPage::tefillos);
    EXPECT_EQ(GImGui->OpenPopupStack.Size, 0);
    board.quick_presses(SDLK_DOWN, 1);
    board.frames();
    EXPECT_EQ(open.state().working.services.shacharis, std::vector<std::string>{"06:15"});

    open.state().guided_setup = true;
    open.state().setup_step = SetupStep::location;
    board.frames(2);
    ASSERT_TRUE(board.tab_to("NEXT"));
    board.hold_key(SDLK_RETURN, 8);
    board.frames(2);
    EXPECT_EQ(open.state().setup_step, SetupStep::appearance);
    EXPECT_EQ(GImGui->OpenPopupStack.Size, 0);
}

// Escape closes what lies on top: an open drop-down first (the window and the working copy stay),
// the Owner Center with the next Escape.
TEST(OwnerCenterInput, escape_closes_an_open_drop_down_before_the_window) {
    OpenOwnerCenter open([](AppConfig& config) { config.services.shacharis = {"06:15"}; });
    BoardUnderTest& board = *open.board;
    ASSERT_TRUE(board.ready());
    ASSERT_TRUE(board.click("Tefillos"));
    open.state().working.location.name = "An evening of edits";
    board.frames();
    ASSERT_TRUE(board.click("##hour"));
    board.frames();
    ASSERT_EQ(GImGui->OpenPopupStack.Size, 1);
    board.save_png("input_drop_down_open");

    board.press(SDLK_ESCAPE);
    board.frames();
    EXPECT_EQ(GImGui->OpenPopupStack.Size, 0);
    EXPECT_TRUE(board.app().owner_center().is_open());
    EXPECT_EQ(open.state().working.location.name, "An evening of edits");

    board.press(SDLK_ESCAPE);
    EXPECT_FALSE(board.app().owner_center().is_open());
}

// The pointer moved without a button: the control under it shows hovered and its tooltip follows
// it; the tooltip goes when the pointer moves off or leaves the window.
TEST(OwnerCenterInput, hover_and_tooltip_follow_the_pointer) {
    OpenOwnerCenter open([](AppConfig& config) { config.content.mispalelim_he = {"ראובן\nשמעון", "לוי"}; });
    BoardUnderTest& board = *open.board;
    ASSERT_TRUE(board.ready());
    ASSERT_TRUE(board.click("Weekly content"));
    board.frames();
    const auto remove = item_log().find("x");
    ASSERT_FALSE(remove.empty());
    const LoggedItem x = *remove[0];

    board.push_pointer_move(x.rect.GetCenter());
    board.frames(2);
    EXPECT_EQ(GImGui->HoveredId, x.id);
    EXPECT_TRUE(item_log().shows("Remove row"));
    EXPECT_TRUE(tooltip_on_screen());
    board.save_png("input_tooltip_shown");

    board.push_pointer_move(ImVec2(x.rect.Min.x - 200.0F, x.rect.Min.y + 120.0F));
    board.frames(2);
    EXPECT_NE(GImGui->HoveredId, x.id);
    EXPECT_FALSE(item_log().shows("Remove row"));
    EXPECT_FALSE(tooltip_on_screen());

    board.push_pointer_move(x.rect.GetCenter());
    board.frames(2);
    ASSERT_TRUE(item_log().shows("Remove row"));
    board.push_pointer_leaves();
    board.frames(2);
    EXPECT_FALSE(item_log().shows("Remove row"));
}

// A drag with the pointer's button from `from` to `to` in ten moves: a frame after each event as a
// slow hand makes them, or all of them in one burst before a single frame is drawn (a touch
// screen's swipe, a fast mouse gesture).
void drag(BoardUnderTest& board, ImVec2 from, ImVec2 to, bool in_one_burst) {
    board.push_pointer_move(from);
    board.push_button(from, true);
    if (!in_one_burst) board.frames();
    for (int step = 1; step <= 10; ++step) {
        const float part = 0.1F * static_cast<float>(step);
        board.push_pointer_move(ImVec2(from.x + (to.x - from.x) * part, from.y + (to.y - from.y) * part));
        if (!in_one_burst) board.frames();
    }
    board.push_button(to, false);
    board.frames(in_one_burst ? 4 : 1);
}

// The scroll-speed slider follows the pointer while its button is held, and so does the window
// when dragged by its frame, the whole way, however quickly the drag is made.
TEST(OwnerCenterInput, a_slider_and_the_window_follow_a_drag_slow_or_in_one_burst) {
    for (const bool in_one_burst : {false, true}) {
        SCOPED_TRACE(in_one_burst ? "in one burst" : "a frame after each move");
        OpenOwnerCenter open([](AppConfig& config) { config.ui.scroll_speed_multiplier = 0.5F; });
        BoardUnderTest& board = *open.board;
        ASSERT_TRUE(board.ready());
        ASSERT_TRUE(board.click("Appearance"));
        scroll_page_to(board, "##scroll_speed");
        const auto slider = item_log().find("##scroll_speed");
        ASSERT_FALSE(slider.empty());
        const ImRect rect = slider[0]->rect;
        const ImVec2 start(rect.Min.x + rect.GetWidth() * 0.25F, rect.GetCenter().y);
        drag(board, start, ImVec2(start.x + rect.GetWidth() * 0.5F, start.y), in_one_burst);
        const float dragged = open.state().working.ui.scroll_speed_multiplier;
        EXPECT_GT(dragged, 1.3F);  // three quarters of the way from 0.1 to 2.0
        EXPECT_LT(dragged, 1.8F);

        const ImGuiWindow* window = ImGui::FindWindowByName("Owner Center");
        ASSERT_NE(window, nullptr);
        const ImVec2 before = window->Pos;
        const ImVec2 grip(before.x + 4.0F, before.y + window->Size.y * 0.5F);  // the window's own margin
        drag(board, grip, ImVec2(grip.x + 40.0F, grip.y + 20.0F), in_one_burst);
        EXPECT_NEAR(window->Pos.x, before.x + 40.0F, 1.0F);
        EXPECT_NEAR(window->Pos.y, before.y + 20.0F, 1.0F);
    }
}

// After "+ Add shiur" by keyboard the new row is in view with the focus on its first control; after
// its Remove the focus goes to the nearest control left in its place and Tab goes on from there.
TEST(OwnerCenterInput, the_focus_follows_a_row_added_and_removed) {
    OpenOwnerCenter open([](AppConfig& config) { config.classes.items.resize(3); });
    BoardUnderTest& board = *open.board;
    ASSERT_TRUE(board.ready());
    ASSERT_TRUE(board.click("Shiurim"));
    ASSERT_TRUE(board.tab_to("+ Add shiur"));
    board.quick_presses(SDLK_RETURN, 1);
    board.frames(3);
    ASSERT_EQ(open.state().working.classes.items.size(), 4u);
    ASSERT_TRUE(focus_in_page_area());
    EXPECT_TRUE(focus_visible());
    const LoggedItem added_first = *BoardUnderTest::focused();
    EXPECT_EQ(added_first.label, "##hour");
    const auto hours = item_log().find("##hour");
    ASSERT_EQ(hours.size(), 4u);
    EXPECT_EQ(added_first.id, hours[3]->id);  // the new row's, not an older one's
    board.save_png("input_row_added_focused");

    ASSERT_TRUE(board.tab_to("Remove"));
    board.quick_presses(SDLK_RETURN, 1);
    board.frames(4);
    ASSERT_EQ(open.state().working.classes.items.size(), 3u);
    ASSERT_TRUE(focus_in_page_area());
    EXPECT_TRUE(focus_visible());
    EXPECT_FALSE(GImGui->NavDisableHighlight);  // the focus mark still shows
    board.save_png("input_row_removed_focused");
    board.quick_presses(SDLK_TAB, 1);
    ASSERT_NE(BoardUnderTest::focused(), nullptr);
    EXPECT_NE(BoardUnderTest::focused()->label, "Home");
}

// A drop-down opened by keyboard starts on the current value: hour 6, one Down, Return gives 7.
TEST(OwnerCenterInput, a_drop_down_opened_by_keyboard_starts_on_the_current_value) {
    OpenOwnerCenter open([](AppConfig& config) { config.services.shacharis = {"06:15"}; });
    BoardUnderTest& board = *open.board;
    ASSERT_TRUE(board.ready());
    ASSERT_TRUE(board.click("Tefillos"));
    ASSERT_TRUE(board.tab_to("##hour"));
    board.quick_presses(SDLK_RETURN, 1);
    board.frames(2);
    ASSERT_EQ(GImGui->OpenPopupStack.Size, 1);
    ASSERT_NE(BoardUnderTest::focused(), nullptr);
    EXPECT_EQ(BoardUnderTest::focused()->label, "6");
    board.quick_presses(SDLK_DOWN, 1);
    board.quick_presses(SDLK_RETURN, 1);
    board.frames(2);
    EXPECT_EQ(open.state().working.services.shacharis, std::vector<std::string>{"07:15"});
}

// System Status by keyboard alone: Tab reaches the display controls' MENU, Return opens the menu,
// Tab goes to STATUS, Return opens the window, Escape closes it.
TEST(OwnerCenterInput, system_status_opens_and_closes_by_keyboard) {
    TempDir dir;
    AppConfig config = windowed(AppConfig{});
    config.onboarding_completed = true;
    config.sample_mode = true;
    BoardUnderTest board(config, dir / "config.toml");
    ASSERT_TRUE(board.ready());
    board.frames(2);
    board.quick_presses(SDLK_TAB, 1);
    board.frames();
    ASSERT_NE(BoardUnderTest::focused(), nullptr);
    EXPECT_EQ(BoardUnderTest::focused()->label, "##menu");
    board.save_png("input_menu_focused");
    board.quick_presses(SDLK_RETURN, 1);
    board.frames(2);
    ASSERT_TRUE(board.app().display_controls().menu_open());
    ASSERT_TRUE(board.tab_to("##status"));
    board.save_png("input_status_button_focused");
    board.quick_presses(SDLK_RETURN, 1);
    board.frames(2);
    ASSERT_TRUE(board.app().owner_center().status_open());
    board.save_png("input_status_open");
    board.press(SDLK_ESCAPE);
    board.frames();
    EXPECT_FALSE(board.app().owner_center().status_open());
    // The focus is back on STATUS; Escape puts its tooltip away when it shows, then collapses the menu.
    ASSERT_NE(BoardUnderTest::focused(), nullptr);
    EXPECT_EQ(BoardUnderTest::focused()->label, "##status");
    for (int i = 0; i < 2 && board.app().display_controls().menu_open(); ++i) board.press(SDLK_ESCAPE);
    EXPECT_FALSE(board.app().display_controls().menu_open());
    EXPECT_FALSE(board.app().owner_center().status_open());
}

const std::uint8_t* pixel_at(const FramePixels& frame, int x, int y) {
    return &frame.bytes[(static_cast<std::size_t>(y) * static_cast<std::size_t>(frame.width) +
                         static_cast<std::size_t>(x)) *
                        3];
}

// A letter's pixel: light on a dark fill, or dark on a light one.
bool letter_pixel(const std::uint8_t* pixel, bool light_letters) {
    const int luminance = (pixel[0] * 3 + pixel[1] * 6 + pixel[2]) / 10;
    return light_letters ? luminance > 128 : luminance < 100;
}

// The smallest rectangle of `area` that holds every letter pixel; empty when there is none.
ImRect letter_bounds(const FramePixels& frame, const ImRect& area, bool light_letters) {
    ImRect bounds(FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX);
    for (int y = static_cast<int>(area.Min.y); y < static_cast<int>(area.Max.y); ++y)
        for (int x = static_cast<int>(area.Min.x); x < static_cast<int>(area.Max.x); ++x)
            if (letter_pixel(pixel_at(frame, x, y), light_letters))
                bounds.Add(ImRect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(x + 1),
                                  static_cast<float>(y + 1)));
    return bounds.Min.x <= bounds.Max.x ? bounds : ImRect();
}

// The letters of `bounds` as a mask, row by row.
std::vector<int> letter_mask(const FramePixels& frame, const ImRect& bounds, bool light_letters) {
    std::vector<int> mask;
    for (int y = static_cast<int>(bounds.Min.y); y < static_cast<int>(bounds.Max.y); ++y)
        for (int x = static_cast<int>(bounds.Min.x); x < static_cast<int>(bounds.Max.x); ++x)
            mask.push_back(letter_pixel(pixel_at(frame, x, y), light_letters) ? 1 : 0);
    return mask;
}

// The reading-order box as the last frame drew it (a window of its own); empty when none was drawn.
ImRect reading_order_box_drawn() {
    const ImGuiWindow* box = ImGui::FindWindowByName("##reading_order");
    if (box == nullptr || !box->Active || box->Hidden) return ImRect();
    return box->Rect();
}

// The inside of a box, its 1-point border left out.
ImRect inside_of(const ImRect& box) {
    return ImRect(box.Min.x + 1.0F, box.Min.y + 1.0F, box.Max.x - 1.0F, box.Max.y - 1.0F);
}

// What of the Owner Center the box hides: the controls and texts it overlaps, one a line; empty
// when it hides nothing. What the box lies on all round (the page area, a card) is not hidden.
std::string hidden_by(const ImRect& box) {
    std::string hidden;
    for (const LoggedItem& item : item_log().items)
        if (item.window.starts_with("Owner Center") && item.rect.Overlaps(box) && !item.rect.Contains(box))
            hidden += "\"" + item.label + "\" at " + std::to_string(item.rect.Min.x) + "," +
                      std::to_string(item.rect.Min.y) + "\n";
    for (const DrawnText& text : item_log().placed)
        if (text.window.starts_with("Owner Center") && text.rect.Overlaps(box))
            hidden += "text \"" + text.text + "\"\n";
    return hidden;
}

// A Hebrew name typed into a field: while it is edited, a read-only box beside the field, where the
// page has nothing, shows it in reading order. Its letters are the very pixels the field shows for
// it once the entry ends (the board's shaping), so the box reads as the board will. The check box
// under the field shows all the while.
TEST(OwnerCenterInput, a_hebrew_field_being_edited_shows_its_reading_order_beside_it) {
    OpenOwnerCenter open([](AppConfig& config) { config.location.name = "x"; });
    BoardUnderTest& board = *open.board;
    ASSERT_TRUE(board.ready());
    ASSERT_TRUE(board.click("Location"));
    ASSERT_TRUE(board.click("##location_name"));
    board.press(SDLK_BACKSPACE);
    const std::string typed = "בית כנסת 12";
    board.type(typed);
    board.frames(2);
    ASSERT_EQ(open.state().working.location.name, typed);
    const ImRect field = item_log().find("##location_name").at(0)->rect;
    board.save_png("input_hebrew_reading_order");
    const FramePixels editing = read_window_pixels(3);
    const ImRect box = reading_order_box_drawn();
    ASSERT_GT(box.GetHeight(), 4.0F) << "no reading-order box";
    EXPECT_GT(box.Min.x, field.Max.x) << "the box is not beside the field";
    EXPECT_EQ(box.Min.y, field.Min.y) << "the box is not beside the field";
    EXPECT_EQ(hidden_by(box), "");
    const ImRect line_letters = letter_bounds(editing, inside_of(box), true);
    ASSERT_GT(line_letters.GetWidth(), 10.0F);
    EXPECT_GT(line_letters.Max.x, box.Max.x - 16.0F);  // the box is as wide as its line

    // The entry ends: the box goes and the field shows the shaped text itself.
    board.press(SDLK_RETURN);
    board.frames(2);
    const FramePixels left = read_window_pixels(3);
    EXPECT_EQ(reading_order_box_drawn().GetHeight(), 0.0F);
    const ImRect inside(field.Min.x + 2.0F, field.Min.y + 2.0F, field.Max.x - 2.0F, field.Max.y - 2.0F);
    const ImRect field_letters = letter_bounds(left, inside, false);
    ASSERT_EQ(static_cast<int>(field_letters.GetWidth()), static_cast<int>(line_letters.GetWidth()));
    ASSERT_EQ(static_cast<int>(field_letters.GetHeight()), static_cast<int>(line_letters.GetHeight()));
    const std::vector<int> a = letter_mask(left, field_letters, false);
    const std::vector<int> b = letter_mask(editing, line_letters, true);
    ASSERT_EQ(a.size(), b.size());
    std::size_t same = 0;
    for (std::size_t i = 0; i < a.size(); ++i) same += a[i] == b[i] ? 1 : 0;
    EXPECT_GT(static_cast<double>(same) / static_cast<double>(a.size()), 0.95);
}

// A field with its label before it on the same line (a shiur's Hebrew title): the reading-order
// box lies by the field itself, beside it where the row has room, hiding nothing.
TEST(OwnerCenterInput, the_reading_order_box_of_a_labelled_field_lies_by_that_field) {
    OpenOwnerCenter open([](AppConfig& config) { config.classes.items.resize(1); });
    BoardUnderTest& board = *open.board;
    ASSERT_TRUE(board.ready());
    ASSERT_TRUE(board.click("Shiurim"));
    board.frames(2);
    ASSERT_TRUE(board.click("##label_he"));
    board.type("\xD7\xA9\xD7\x99\xD7\xA2\xD7\x95\xD7\xA8");
    board.frames(2);
    const ImRect field = item_log().find("##label_he").at(0)->rect;
    board.save_png("input_hebrew_labelled_field");
    const ImRect box = reading_order_box_drawn();
    ASSERT_GT(box.GetHeight(), 4.0F) << "no reading-order box";
    EXPECT_GT(box.Min.x, field.Max.x) << "the box is not beside the field";
    EXPECT_EQ(hidden_by(box), "");
}

// The fields whose rows have no room beside them (the full-width fields of the ticker and the
// bottom notice, with a label and a hint under and over them): the box hides none of them.
TEST(OwnerCenterInput, the_reading_order_box_of_a_full_width_field_hides_no_label_or_hint) {
    OpenOwnerCenter open([](AppConfig& config) {
        config.ticker_text = "x";
        config.content.bottom_status_he = "x";
    });
    BoardUnderTest& board = *open.board;
    ASSERT_TRUE(board.ready());
    ASSERT_TRUE(board.click("Weekly content"));
    for (const char* id : {"##ticker", "##bottom_status"}) {
        SCOPED_TRACE(id);
        scroll_page_to(board, id);
        ASSERT_TRUE(board.click(id));
        board.press(SDLK_END);
        board.type(" שבת שלום");
        board.frames(2);
        board.save_png(std::string("input_hebrew_full_width_") + (id + 2));
        const ImRect box = reading_order_box_drawn();
        ASSERT_GT(box.GetHeight(), 4.0F) << "no reading-order box";
        EXPECT_EQ(hidden_by(box), "");
        board.press(SDLK_ESCAPE);
        board.frames();
    }
}

// A names row (a field, then its "x" on the same line): while Hebrew is typed into the field, the
// "x" stays beside it where the pointer last saw it, the field stays the row's item the focus and
// the caller's questions are about, and nothing on the page moves: the reading-order box hides
// none of them, and no scroll bar comes.
TEST(OwnerCenterInput, the_reading_order_box_moves_no_control_beside_the_field) {
    OpenOwnerCenter open([](AppConfig& config) { config.content.mispalelim_he = {"a\nb", ""}; });
    BoardUnderTest& board = *open.board;
    ASSERT_TRUE(board.ready());
    ASSERT_TRUE(board.click("Weekly content"));
    board.frames(2);
    const ImRect x_before = item_log().find("x").at(0)->rect;
    const ImRect second_row_before = item_log().find("##row").at(1)->rect;
    ASSERT_TRUE(board.click("##row"));
    board.press(SDLK_BACKSPACE);
    board.type("ראובן");
    board.frames(2);
    ASSERT_EQ(open.state().working.content.mispalelim_he.at(0), "ראובן\nb");
    board.save_png("input_hebrew_names_row");
    const ImRect box = reading_order_box_drawn();
    ASSERT_GT(box.GetHeight(), 4.0F) << "no reading-order box";
    EXPECT_EQ(hidden_by(box), "");

    const ImRect x = item_log().find("x").at(0)->rect;
    EXPECT_EQ(x.Min.x, x_before.Min.x) << "the x beside the field moved";
    EXPECT_EQ(x.Min.y, x_before.Min.y) << "the x beside the field moved";
    const ImRect second_row = item_log().find("##row").at(1)->rect;
    EXPECT_EQ(second_row.Min.y, second_row_before.Min.y) << "the next row moved";
    EXPECT_EQ(second_row.Max.x, second_row_before.Max.x) << "the next row moved (a scroll bar came)";

    // A click on the x while the field is being typed in removes that row.
    ASSERT_TRUE(board.click("x"));
    board.frames(2);
    EXPECT_EQ(open.state().working.content.mispalelim_he.at(0), "b");
}

// A shiur's Hebrew title being edited: its Move up, Move down and Remove stay where they were
// drawn, and one click on Remove removes the row.
TEST(OwnerCenterInput, remove_clicked_once_while_a_hebrew_title_is_edited_removes_the_row) {
    OpenOwnerCenter open([](AppConfig& config) {
        config.classes.items.resize(2);
        config.classes.items[0].label_he.clear();
    });
    BoardUnderTest& board = *open.board;
    ASSERT_TRUE(board.ready());
    ASSERT_TRUE(board.click("Shiurim"));
    board.frames(2);
    const ImRect remove_before = item_log().find("Remove").at(0)->rect;
    ASSERT_TRUE(board.click("##label_he"));
    board.type("\xD7\xA9\xD7\x99\xD7\xA2\xD7\x95\xD7\xA8");
    board.frames(2);
    ASSERT_EQ(open.state().working.classes.items.at(0).label_he, "\xD7\xA9\xD7\x99\xD7\xA2\xD7\x95\xD7\xA8");
    board.save_png("input_hebrew_title_with_row_buttons");
    const ImRect remove = item_log().find("Remove").at(0)->rect;
    EXPECT_EQ(remove.Min.x, remove_before.Min.x) << "Remove moved when the entry started";
    EXPECT_EQ(remove.Min.y, remove_before.Min.y) << "Remove moved when the entry started";

    ASSERT_TRUE(board.click("Remove"));  // a move there and a press in one frame, as a touch
    board.frames(2);
    EXPECT_EQ(open.state().working.classes.items.size(), 1u);
}

// A middle names row being edited, between two rows with nothing free around it: the box lies over
// the next row. A press there, with no motion of the pointer before it (a touch), goes to that row,
// which is edited at once; the row typed in keeps its text. With a mouse resting over the box, it
// goes over the field, so the row it hid shows.
TEST(OwnerCenterInput, a_press_on_a_row_under_the_reading_order_box_edits_that_row) {
    OpenOwnerCenter open([](AppConfig& config) { config.content.mispalelim_he = {"a\nb\nc", ""}; });
    BoardUnderTest& board = *open.board;
    ASSERT_TRUE(board.ready());
    ASSERT_TRUE(board.click("Weekly content"));
    board.frames(2);
    ASSERT_TRUE(board.click("##row", 1));
    board.press(SDLK_BACKSPACE);
    board.type("ראובן");
    board.frames(2);
    const ImRect field = item_log().find("##row").at(1)->rect;
    const ImRect third_row = item_log().find("##row").at(2)->rect;
    const ImVec2 on_third(third_row.Max.x - 8.0F, third_row.GetCenter().y);
    ASSERT_TRUE(reading_order_box_drawn().Contains(on_third)) << "the box should lie over the next row for this test";

    board.click_at(on_third);  // the move and the press in one frame
    board.frames(2);
    EXPECT_EQ(ImGui::GetActiveID(), item_log().find("##row").at(2)->id)
        << "the press did not reach the row under the box";
    EXPECT_EQ(open.state().working.content.mispalelim_he.at(0), "a\nראובן\nc");

    // Editing the middle row again, the pointer comes to rest over the next row: the box goes over
    // the field.
    ASSERT_TRUE(board.click("##row", 1));
    board.type("ן");
    board.frames(2);
    ASSERT_TRUE(reading_order_box_drawn().Contains(on_third));
    board.push_pointer_move(on_third);
    board.frames(2);
    board.save_png("input_hebrew_box_over_the_field");
    const ImRect moved = reading_order_box_drawn();
    EXPECT_FALSE(moved.Contains(on_third)) << "the box still hides the row under the pointer";
    EXPECT_LT(moved.Max.y, field.Min.y) << "the box is not over the field";
}

// Where every control of the page area lies, by identity.
std::map<ImGuiID, ImRect> page_controls() {
    std::map<ImGuiID, ImRect> places;
    for (const LoggedItem& item : item_log().items)
        if (item.window.starts_with("Owner Center/page_")) places[item.id] = item.rect;
    return places;
}

// The controls of `before` that lie elsewhere in the last frame, or are gone, one a line.
std::string moved_since(const std::map<ImGuiID, ImRect>& before) {
    const std::map<ImGuiID, ImRect> now = page_controls();
    std::string moved;
    for (const auto& [id, rect] : before) {
        const auto found = now.find(id);
        if (found != now.end() && found->second.Min.x == rect.Min.x && found->second.Min.y == rect.Min.y &&
            found->second.Max.x == rect.Max.x && found->second.Max.y == rect.Max.y)
            continue;
        for (const LoggedItem& item : item_log().items)
            if (item.id == id) moved += describe(item) + "\n";
        if (found == now.end()) moved += "a control that went\n";
    }
    return moved;
}

// Where the footer's buttons lie, one a line.
std::string footer_buttons() {
    std::string places;
    for (const char* label : {"SAVE & APPLY", "CLOSE WITHOUT SAVING", "RESET CHANGES"})
        for (const LoggedItem* item : item_log().find(label)) places += describe(*item) + "\n";
    return places;
}

// A payment link typed into an empty field brings a line under it (the rule it breaks, then what
// the QR will open) and emptying the field takes the line away: the controls under it stay where
// they were all the while.
TEST(OwnerCenterInput, the_donations_controls_stay_in_place_while_a_payment_link_line_comes_and_goes) {
    OpenOwnerCenter open([](AppConfig& config) {
        config.payments.cash_app = {true, "Shul", "", "", {}};
        config.payments.venmo = {true, "", "", "", {}};
    });
    BoardUnderTest& board = *open.board;
    ASSERT_TRUE(board.ready());
    ASSERT_TRUE(board.click("Donations"));
    scroll_page_to(board, "Use Cash App");
    const std::map<ImGuiID, ImRect> before = page_controls();
    ASSERT_TRUE(board.click("##link"));
    // A refused link, a good one, and one long enough to wrap its line (shown cut on one line).
    const std::array<std::pair<std::string, std::string>, 3> cases{{
        {"https://example.com/x", "refused"},
        {"$GoodShul", "link"},
        {"https://cash.app/$GoodShul?note=" + std::string(160, 'n'), "long_link"},
    }};
    for (const auto& [typed, name] : cases) {
        SCOPED_TRACE(name);
        board.press(SDLK_END);
        while (!open.state().working.payments.cash_app.payment_url.empty()) board.press(SDLK_BACKSPACE);
        board.frames();
        EXPECT_EQ(moved_since(before), "") << "with the field emptied";
        for (std::size_t at = 0; at < typed.size(); at += 24) board.type(typed.substr(at, 24));
        board.frames();
        ASSERT_TRUE(item_log().shows_part(name == "refused" ? "payment URL must" : "QR will open: "));
        if (name == "long_link") {
            EXPECT_TRUE(item_log().shows_part("nnn\u2026"));
        }
        board.save_png("input_donations_status_line_" + name);
        EXPECT_EQ(moved_since(before), "") << "with the line under the field";
    }
}

// A time zone typed into the coordinates section, from one far from the place's sun time to its
// own: the warning above comes and goes on the way (an empty field is the computer's zone, a part
// of a name no zone) and the section, and the footer's buttons, stay where they were at every key.
TEST(OwnerCenterInput, the_location_controls_stay_in_place_while_the_zone_warning_comes_and_goes) {
    OpenOwnerCenter open([](AppConfig& config) { config.timezone = "Asia/Tokyo"; });
    BoardUnderTest& board = *open.board;
    ASSERT_TRUE(board.ready());
    ASSERT_TRUE(board.click("Location"));
    ASSERT_TRUE(board.click("Precise coordinates and timezone"));
    scroll_page_to(board, "Precise coordinates and timezone");
    ASSERT_TRUE(item_log().shows_part("Check the time zone"));
    const std::map<ImGuiID, ImRect> before = page_controls();
    const std::string footer = footer_buttons();
    ASSERT_FALSE(footer.empty());
    ASSERT_TRUE(board.click("##timezone"));
    board.press(SDLK_END);
    while (!open.state().timezone_text.empty()) board.press(SDLK_BACKSPACE);
    board.frames();
    EXPECT_EQ(moved_since(before), "") << "with the field emptied";
    // A part of a name is no zone: the footer's list of what to fix shows on the way, above the
    // buttons, which stay where they were.
    bool listed = false;
    for (const char c : std::string("America/New_York")) {
        board.type(std::string(1, c));
        board.frames();
        EXPECT_EQ(moved_since(before), "") << "with \"" << open.state().timezone_text << "\" typed";
        EXPECT_EQ(footer_buttons(), footer) << "with \"" << open.state().timezone_text << "\" typed";
        listed = listed || item_log().shows_part("- Invalid timezone");
    }
    EXPECT_TRUE(listed);
    EXPECT_FALSE(item_log().shows_part("Check the time zone"));
    board.save_png("input_location_zone_typed");
}

}  // namespace
}  // namespace merovan::testing
