#pragma once
// A headless frame loop around the Owner Center's windows: the editor's state, the board's test
// settings and what one frame hands back.

#include "owner_center/owner_center_state.hpp"
#include "owner_center_view/owner_center_window.hpp"
#include "support/headless_gui.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>
#include <imgui_internal.h>

#include <algorithm>
#include <functional>
#include <optional>

namespace merovan::testing {

/// A configuration whose onboarding is done, with two or more entries in every list.
inline AppConfig full_lists_config() {
    AppConfig config;
    config.onboarding_completed = true;
    config.services.shacharis = {"06:30", "07:00", "07:45"};
    config.services.mincha = {"13:45", "17:00"};
    config.services.maariv = {"17:50", "21:30"};
    config.services.rules = {ServiceRule{}, ServiceRule{}};
    config.services.rules[1].days = {ScheduleDay::monday, ScheduleDay::thursday};
    config.content.mispalelim_he = {"first", "second", "third"};
    config.payments.enabled = true;
    config.payments.venmo.enabled = true;
    config.payments.venmo.payment_url = "https://venmo.com/u/shul";
    return config;
}

class OwnerWindowTest : public ::testing::Test {
protected:
    void open_with(const AppConfig& live) {
        state = make_owner_center_state(live, dir / "config.toml", ProcessEnvironment{path_variable});
        if (!state.open) toggle_open(state, live);
    }

    /// One frame of the window the state asks for; what it saved is kept in `saved`.
    void draw() {
        if (!state.open) return;
        OwnerPageContext context{testing_settings, latest_shema, now, nullptr};
        if (file_error) context.file_error = &*file_error;
        auto result = state.guided_setup ? show_guided_setup_window(ui, state, ImVec2(1280, 800), context)
                                         : show_owner_center_window(ui, state, context);
        if (result) saved = std::move(result);
    }

    std::function<void()> drawer() {
        return [this] { draw(); };
    }
    void frame() { gui.frame(drawer()); }
    bool click(std::string_view label, std::size_t index = 0) { return gui.click(label, drawer(), index); }

    // The page area scrolls: an item below its view is laid out but neither drawn nor clickable.
    // Brings the `index`-th item labelled `label` near the top of the view.
    bool scroll_to(std::string_view label, std::size_t index = 0) {
        frame();
        const auto found = item_log().find(label);
        ImGuiWindow* page = nullptr;
        for (ImGuiWindow* window : GImGui->Windows) {
            const std::string_view name = window->Name;  // not a child of a field inside the page
            if (name.starts_with("Owner Center/page_") && name.find('/', 13) == std::string_view::npos) page = window;
        }
        if (found.size() <= index || page == nullptr) return false;
        ImGui::SetScrollY(page, std::max(0.0F, page->Scroll.y + found[index]->rect.Min.y - page->Pos.y - 60.0F));
        frame();
        frame();
        return true;
    }
    bool click_below(std::string_view label, std::size_t index = 0) {
        return scroll_to(label, index) && click(label, index);
    }

    HeadlessGui gui;
    TempDir dir;
    OwnerUi ui;
    OwnerCenterState state;
    TestingSettings testing_settings;
    std::optional<std::chrono::nanoseconds> latest_shema;
    Instant now{};
    std::string path_variable;  // where the file dialog is looked for, from the next open_with
    std::optional<AppConfig> saved;
    std::optional<std::string> file_error;  // why the file on disk did not load, as the board hands it on
};

}  // namespace merovan::testing
