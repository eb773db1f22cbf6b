// The shared widgets driven in a headless GUI context.

#include "owner_center_view/owner_widgets.hpp"

#include "support/headless_gui.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <thread>

namespace merovan::testing {
namespace {

struct Widgets : ::testing::Test {
    // Draws frames until `done()` (the dialog runs as a real child process), for at most 20 s.
    void frames_until(const std::function<void()>& draw, const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            gui.frame(draw);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    HeadlessGui gui;
    OwnerUi ui;
};

TEST_F(Widgets, the_time_picker_shows_twelve_hour_values_and_rewrites_only_on_a_change) {
    std::string morning = "7:05";
    std::string noon = "12:00";
    const auto draw = [&] {
        ImGui::Begin("times");
        hhmm_field(ui, "morning", morning);
        hhmm_field(ui, "noon", noon);
        ImGui::End();
    };
    gui.frame(draw);
    gui.frame(draw);
    EXPECT_EQ(morning, "7:05");  // looking rewrites nothing
    EXPECT_TRUE(item_log().shows("7"));
    EXPECT_TRUE(item_log().shows("AM"));
    EXPECT_TRUE(item_log().shows("PM"));

    // The first AM/PM combo belongs to "morning": choosing PM rewrites it, and only it.
    ASSERT_TRUE(gui.click("##ampm", draw, 0));
    ASSERT_TRUE(gui.click("PM", draw, 0));
    EXPECT_EQ(morning, "19:05");
    EXPECT_EQ(noon, "12:00");

    // AM on 12:00 is midnight.
    ASSERT_TRUE(gui.click("##ampm", draw, 1));
    ASSERT_TRUE(gui.click("AM", draw, 0));
    EXPECT_EQ(noon, "00:00");
}

TEST_F(Widgets, an_unreadable_time_is_edited_as_text_and_keeps_its_text_mode_while_typed_into) {
    std::string time = "7.05";
    const auto draw = [&] {
        ImGui::Begin("times");
        hhmm_field(ui, "t", time);
        ImGui::End();
    };
    gui.frame(draw);  // a new window measures itself in its first frame
    gui.frame(draw);
    EXPECT_TRUE(item_log().shows("Use HH:MM until corrected"));
    ASSERT_TRUE(gui.click("##hhmm_text", draw));
    gui.press(ImGuiKey_End, draw);
    for (int i = 0; i < 3; ++i) gui.press(ImGuiKey_Backspace, draw);
    gui.type(":0", draw);
    EXPECT_EQ(time, "7:0");
    gui.frame(draw);
    // "7:0" reads already, but the owner is still typing: the text field stays.
    EXPECT_EQ(item_log().find("##hhmm_text").size(), 1u);
    EXPECT_TRUE(item_log().find("##hour").empty());
    gui.type("5", draw);
    gui.press(ImGuiKey_Enter, draw);
    gui.frame(draw);
    EXPECT_EQ(time, "7:05");
    EXPECT_EQ(item_log().find("##hour").size(), 1u);
}

TEST_F(Widgets, browse_runs_the_dialog_beside_the_frames_and_hands_the_path_to_its_own_button) {
    TempDir dir;
    const auto stub = dir.write("bin/zenity", "#!/bin/sh\nprintf '/srv/assets/logo.png\\n'\n");
    ::chmod(stub.c_str(), 0755);
    FileDialogSlot dialog(ProcessEnvironment{(dir / "bin").string()});
    const FileFilter images{"Image", {"png", "jpg"}};
    std::string background;
    std::string logo;
    const auto draw = [&] {
        poll_file_dialog(dialog);
        ImGui::Begin("pictures");
        if (auto path = browse_file_button(ui, dialog, "background", images)) background = *path;
        if (auto path = browse_file_button(ui, dialog, "logo", images)) logo = *path;
        ImGui::End();
    };
    gui.frame(draw);
    ASSERT_TRUE(gui.click("Browse\xE2\x80\xA6", draw, 1));
    frames_until(draw, [&] { return !logo.empty(); });  // frames go on while the dialog is open
    EXPECT_EQ(logo, "/srv/assets/logo.png");
    EXPECT_EQ(background, "");
}

TEST_F(Widgets, browse_without_a_dialog_program_says_what_to_install_beside_its_button) {
    FileDialogSlot dialog(ProcessEnvironment{"/nonexistent"});
    const FileFilter fonts{"Font", {"ttf", "otf"}};
    const auto draw = [&] {
        poll_file_dialog(dialog);
        ImGui::SetNextWindowSize(ImVec2(1000.0F, 200.0F));  // room for the message beside the button
        ImGui::Begin("font");
        browse_file_button(ui, dialog, "font", fonts);
        ImGui::End();
    };
    gui.frame(draw);
    ASSERT_TRUE(gui.click("Browse\xE2\x80\xA6", draw));
    frames_until(draw, [&] { return dialog.message.has_value(); });
    gui.frame(draw);
    EXPECT_TRUE(item_log().shows(std::string(no_file_dialog_message)));
}

}  // namespace
}  // namespace merovan::testing
