#include "owner_center_view/keyboard_navigation.hpp"

#include "owner_center_view/system_status_window.hpp"
#include "support/headless_gui.hpp"

#include <gtest/gtest.h>
#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include <string>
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

TEST_F(KeyboardNavigation, tab_after_the_focused_control_went_starts_at_the_first) {
    press(ImGuiKey_Tab);
    press(ImGuiKey_Tab);
    ASSERT_EQ(focused(), "Second");
    controls.second_renamed = true;
    frame();
    press(ImGuiKey_Tab);
    EXPECT_EQ(focused(), "First");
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
