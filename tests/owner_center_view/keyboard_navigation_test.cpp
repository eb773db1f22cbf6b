#include "owner_center_view/keyboard_navigation.hpp"

#include "owner_center_view/system_status_window.hpp"
#include "support/headless_gui.hpp"

#include <gtest/gtest.h>
#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include <cfloat>
#include <string>
#include <utility>
#include <vector>

namespace merovan::testing {
namespace {

// A window of the controls the Owner Center is made of, drawn inside TabStops, with a scrolling
// page area that joins the window's navigation as the Owner Center's does.
struct Controls {
    int first = 0;
    int second = 0;
    int last = 0;
    bool check = false;
    std::string text = "abc";
    bool second_renamed = false;  // its label and identity change (a control that goes)
    bool focus_page = false;      // the page area asks for the focus on its first control
    bool with_tooltip = false;    // hovering or focusing Check shows a tooltip

    void draw() {
        ImGui::SetNextWindowPos(ImVec2(10, 10));
        ImGui::SetNextWindowSize(ImVec2(500, 400));
        ImGui::Begin("Controls", nullptr, ImGuiWindowFlags_NoTitleBar);
        body();
        ImGui::End();
    }

    void body() {
        TabStops tab_stops;
        if (ImGui::Button("First")) ++first;
        ImGui::BeginChild("page", ImVec2(0, 200), false, ImGuiWindowFlags_NavFlattened);
        if (std::exchange(focus_page, false)) focus_first_control();
        ImGui::Checkbox("Check", &check);
        if (with_tooltip && ImGui::IsItemHovered()) ImGui::SetTooltip("Tip");
        if (ImGui::Button(second_renamed ? "Renamed" : "Second")) ++second;
        ImGui::InputText("Text", &text);
        ImGui::EndChild();
        if (ImGui::Button("Last")) ++last;
    }
};

class KeyboardNavigation : public ::testing::Test {
protected:
    void SetUp() override {
        enable_keyboard_navigation();
        frame();
        frame();
    }

    void frame() {
        gui.frame([this] { controls.draw(); });
    }
    // Holds `key` down for `frames` frames (with the system's repeats: the key stays down), then
    // lets it go.
    void hold(ImGuiKey key, int frames) {
        ImGui::GetIO().KeysDown[key] = true;
        for (int i = 0; i < frames; ++i) frame();
        ImGui::GetIO().KeysDown[key] = false;
        frame();
    }
    void press(ImGuiKey key, bool shift = false) {
        ImGui::GetIO().KeyShift = shift;
        gui.press(key, [this] { controls.draw(); });
        ImGui::GetIO().KeyShift = false;
    }
    // The label of the control with the keyboard's focus ("" for none).
    static std::string focused() {
        for (const LoggedItem& item : item_log().items)
            if (item.id != 0 && item.id == GImGui->NavId) return item.label;
        return "";
    }

    HeadlessGui gui;
    Controls controls;
};

TEST_F(KeyboardNavigation, tab_reaches_every_control_in_drawing_order_and_shift_tab_goes_back) {
    ASSERT_EQ(focused(), "First");  // a window that appears has the focus on its first control
    std::vector<std::string> forward;
    for (int i = 0; i < 5; ++i) {
        press(ImGuiKey_Tab);
        forward.push_back(focused());
    }
    // The text field starts its entry when Tab reaches it, and Tab leaves it again.
    EXPECT_EQ(forward, (std::vector<std::string>{"Check", "Second", "Text", "Last", "First"}));
    EXPECT_FALSE(GImGui->NavDisableHighlight);  // the focus mark shows

    std::vector<std::string> back;
    for (int i = 0; i < 3; ++i) {
        press(ImGuiKey_Tab, true);
        back.push_back(focused());
    }
    EXPECT_EQ(back, (std::vector<std::string>{"Last", "Text", "Second"}));
}

TEST_F(KeyboardNavigation, return_activates_the_focused_control_as_space_does) {
    ASSERT_EQ(focused(), "First");
    press(ImGuiKey_Enter);
    EXPECT_EQ(controls.first, 1);
    press(ImGuiKey_Space);
    EXPECT_EQ(controls.first, 2);
    press(ImGuiKey_Tab);
    press(ImGuiKey_Enter);
    EXPECT_TRUE(controls.check);

    // A field being edited keeps Return: it ends the entry and presses nothing.
    press(ImGuiKey_Tab);
    press(ImGuiKey_Tab);
    ASSERT_EQ(focused(), "Text");
    ASSERT_EQ(GImGui->ActiveId, GImGui->NavId);  // reached by Tab, it is being edited
    press(ImGuiKey_Enter);
    EXPECT_EQ(GImGui->ActiveId, 0u);
    EXPECT_EQ(controls.second, 0);
    EXPECT_EQ(controls.last, 0);
}

// After the pointer was used the focus mark hides, and 1.86 ignores Space and Return until an arrow
// shows it again; here the key shows it and acts on the focused control at once.
TEST_F(KeyboardNavigation, space_acts_at_once_when_the_mark_was_hidden) {
    ASSERT_TRUE(gui.click("Second", [this] { controls.draw(); }));
    EXPECT_EQ(controls.second, 1);
    ASSERT_TRUE(GImGui->NavDisableHighlight);
    press(ImGuiKey_Space);
    EXPECT_EQ(controls.second, 2);
    EXPECT_FALSE(GImGui->NavDisableHighlight);
}

// A Return held for any time acts once; so does Space. 1.86 alone took the Return back while the
// control it pressed was active, and saw it as a new press every other frame.
TEST_F(KeyboardNavigation, a_held_return_or_space_acts_once) {
    ASSERT_EQ(focused(), "First");
    hold(ImGuiKey_Enter, 30);  // half a second of frames
    EXPECT_EQ(controls.first, 1);
    hold(ImGuiKey_Space, 30);
    EXPECT_EQ(controls.first, 2);
    hold(ImGuiKey_KeyPadEnter, 3);
    EXPECT_EQ(controls.first, 3);
}

// A Return that went down while a field was being edited stays the field's, also once the entry
// ended: it does not act on the field (or anything else) when held on.
TEST_F(KeyboardNavigation, a_return_held_after_ending_an_entry_does_not_start_it_again) {
    press(ImGuiKey_Tab);
    press(ImGuiKey_Tab);
    press(ImGuiKey_Tab);
    ASSERT_EQ(focused(), "Text");
    ASSERT_EQ(GImGui->ActiveId, GImGui->NavId);
    ImGui::GetIO().KeysDown[ImGuiKey_Enter] = true;
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_EQ(GImGui->ActiveId, 0u);
    ImGui::GetIO().KeysDown[ImGuiKey_Enter] = false;
    frame();
    EXPECT_EQ(GImGui->ActiveId, 0u);
    EXPECT_EQ(focused(), "Text");
}

TEST_F(KeyboardNavigation, tab_after_the_focused_control_went_starts_at_the_first) {
    press(ImGuiKey_Tab);
    press(ImGuiKey_Tab);
    ASSERT_EQ(focused(), "Second");
    controls.second_renamed = true;
    frame();
    press(ImGuiKey_Tab);  // in the very next frame, before the focus found a new home
    EXPECT_EQ(focused(), "First");
}

// A focused control that goes (a removed row) hands the focus to the nearest control above its
// place within a few frames while the keyboard is in use; Tab goes on from there.
TEST_F(KeyboardNavigation, the_focus_goes_to_the_nearest_control_above_one_that_went) {
    press(ImGuiKey_Tab);
    press(ImGuiKey_Tab);
    ASSERT_EQ(focused(), "Second");
    ASSERT_FALSE(GImGui->NavDisableHighlight);
    controls.second_renamed = true;
    for (int i = 0; i < 4; ++i) frame();
    EXPECT_EQ(focused(), "Check");
    EXPECT_FALSE(GImGui->NavDisableHighlight);
    press(ImGuiKey_Tab);
    EXPECT_EQ(focused(), "Renamed");

    // With the mark hidden (the pointer was used) the focus is left alone: a click is never disturbed.
    ASSERT_TRUE(gui.click("Renamed", [this] { controls.draw(); }));
    ASSERT_EQ(focused(), "Renamed");
    ASSERT_TRUE(GImGui->NavDisableHighlight);
    controls.second_renamed = false;
    for (int i = 0; i < 4; ++i) frame();
    EXPECT_EQ(focused(), "");
    EXPECT_TRUE(GImGui->NavDisableHighlight);
}

// Escape is sorted by what lies on top: an open drop-down or a field being edited is the
// toolkit's; a tooltip is put away (and stays away until the pointer moves); only then is the
// Escape left for the board's windows.
TEST_F(KeyboardNavigation, escape_goes_to_what_lies_on_top) {
    const auto escape = [this] {
        ImGui::GetIO().KeysDown[ImGuiKey_Escape] = true;
        frame();
        const EscapeUse use = escape_this_frame();
        ImGui::GetIO().KeysDown[ImGuiKey_Escape] = false;
        frame();
        return use;
    };
    EXPECT_EQ(escape_this_frame(), EscapeUse::none);
    EXPECT_EQ(escape(), EscapeUse::windows);

    for (int i = 0; i < 5 && focused() != "Text"; ++i) press(ImGuiKey_Tab);
    ASSERT_EQ(focused(), "Text");
    ASSERT_NE(GImGui->ActiveId, 0u);  // being edited
    gui.type("x", [this] { controls.draw(); });
    ASSERT_EQ(controls.text, "x");  // Tab selected the whole text, which the letter replaced
    EXPECT_EQ(escape(), EscapeUse::toolkit);
    EXPECT_EQ(GImGui->ActiveId, 0u);
    EXPECT_EQ(controls.text, "abc");  // the entry is given up: the field holds what it held before

    bool open_popup = true;
    const auto with_popup = [&] {
        controls.draw();
        if (std::exchange(open_popup, false)) ImGui::OpenPopup("Menu");
        if (ImGui::BeginPopup("Menu")) {
            ImGui::Selectable("Entry");
            ImGui::EndPopup();
        }
    };
    gui.frame(with_popup);
    gui.frame(with_popup);
    ASSERT_EQ(GImGui->OpenPopupStack.Size, 1);
    ImGui::GetIO().KeysDown[ImGuiKey_Escape] = true;
    gui.frame(with_popup);
    EXPECT_EQ(escape_this_frame(), EscapeUse::toolkit);
    ImGui::GetIO().KeysDown[ImGuiKey_Escape] = false;
    gui.frame(with_popup);
    EXPECT_EQ(GImGui->OpenPopupStack.Size, 0);

    controls.with_tooltip = true;
    const auto tooltip_shown = [] {
        for (const ImGuiWindow* window : GImGui->Windows)
            if ((window->Flags & ImGuiWindowFlags_Tooltip) != 0 && window->Active && !window->Hidden) return true;
        return false;
    };
    ImGui::GetIO().MousePos = ImVec2(-FLT_MAX, -FLT_MAX);
    frame();
    const auto check = item_log().find("Check");
    ASSERT_FALSE(check.empty());
    ImGui::GetIO().MousePos = check[0]->rect.GetCenter();
    frame();
    ImGui::GetIO().MousePos.x += 1.0F;  // a move: the pointer's hover counts again over the keys'
    frame();
    frame();
    ASSERT_TRUE(tooltip_shown());
    EXPECT_EQ(escape(), EscapeUse::tooltip);
    EXPECT_FALSE(tooltip_shown());
    frame();
    EXPECT_FALSE(tooltip_shown());
    EXPECT_EQ(focused(), "Text");  // the Escape of a tooltip does not drop the focus
    frame();
    EXPECT_FALSE(tooltip_shown());
    ImGui::GetIO().MousePos.x += 1.0F;
    frame();
    frame();
    EXPECT_TRUE(tooltip_shown());
}

TEST_F(KeyboardNavigation, a_page_asking_for_the_focus_gives_it_to_its_first_control) {
    ASSERT_EQ(focused(), "First");
    controls.focus_page = true;
    frame();
    frame();
    EXPECT_EQ(focused(), "Check");
    EXPECT_EQ(GImGui->ActiveId, 0u);  // focused, not activated
    press(ImGuiKey_DownArrow);
    EXPECT_EQ(focused(), "Second");
}

TEST(KeyboardNavigationStatus, system_status_refreshes_and_closes_by_keyboard) {
    HeadlessGui gui;
    enable_keyboard_navigation();
    OwnerUi ui;
    bool open = true;
    bool refresh = false;
    AppConfig config;
    DisplayData data;
    const StatusInputs inputs{&data, 0, std::nullopt, std::chrono::year_month_day{}};
    const auto draw = [&] { refresh = show_system_status_window(ui, open, config, inputs) || refresh; };
    gui.frame(draw);
    gui.frame(draw);
    for (int i = 0; i < 5 && !refresh; ++i) {
        gui.press(ImGuiKey_Tab, draw);
        gui.press(ImGuiKey_Enter, draw);
    }
    EXPECT_TRUE(refresh);
    EXPECT_TRUE(open);

    // Alt moves the focus to the title bar's buttons (the toolkit's menu layer); the close button
    // is the last of them.
    ImGui::GetIO().KeyAlt = true;
    gui.frame(draw);
    ImGui::GetIO().KeyAlt = false;
    gui.frame(draw);
    for (int i = 0; i < 3 && open; ++i) {
        gui.press(ImGuiKey_RightArrow, draw);
        gui.press(ImGuiKey_Space, draw);
    }
    EXPECT_FALSE(open);
}

}  // namespace
}  // namespace merovan::testing
