// The Owner Center worked through a real X server (Xvfb of the test's own), with and without a
// window manager, by the X test extension as xdotool works it: keys pressed on the keyboard, the
// pointer moved to a place on the screen (a touch screen reports its pointer so) or by an amount
// (a mouse), its button pressed and released. What the GUI toolkit sees is read back from it.

#include "app/board_app.hpp"
#include "support/imgui_item_log.hpp"
#include "support/xvfb_server.hpp"
#include "tiny_window_manager.hpp"
#include "window/board_window.hpp"

// clang-format off
#include <gtest/gtest.h>  // before Xlib (also through SDL_syswm.h), whose macros None and Bool break it
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
// clang-format on
#include <imgui.h>
#include <imgui_internal.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace merovan {
namespace {

using testing::item_log;
using testing::LoggedItem;

bool tooltip_on_screen() {
    for (const ImGuiWindow* window : GImGui->Windows)
        if ((window->Flags & ImGuiWindowFlags_Tooltip) != 0 && window->Active && !window->Hidden) return true;
    return false;
}

enum class Manager { none, tiny };

class PointerOnX : public ::testing::TestWithParam<Manager> {
protected:
    void SetUp() override {
        try {
            server_.emplace(1280, 720);
        } catch (const std::exception& error) {
            FAIL() << error.what();
        }
        environment_.emplace(*server_);
        x_ = XOpenDisplay(server_->display().c_str());
        ASSERT_NE(x_, nullptr);
        int event_base = 0;
        int error_base = 0;
        int major = 0;
        int minor = 0;
        ASSERT_TRUE(XTestQueryExtension(x_, &event_base, &error_base, &major, &minor));
        if (GetParam() == Manager::tiny) manager_ = std::make_unique<TinyWindowManager>(server_->display(), true);

        AppConfig config;
        config.fullscreen = true;  // over the whole screen: window points are screen pixels
        config.sample_mode = true;
        config.onboarding_completed = true;
        auto opened = BoardWindow::open(config);
        ASSERT_TRUE(opened.has_value()) << opened.error();
        window_ = std::move(*opened);
        window_->set_frame_pacing(FramePacing::immediate);
        app_ = std::make_unique<BoardApp>(config, "missing.toml", std::chrono::steady_clock::now());
        // A window manager maps the window on its own thread, maybe after the board saw it placed:
        // keys reach a window only once it is viewable.
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        ASSERT_EQ(SDL_GetWindowWMInfo(window_->native_window(), &info), SDL_TRUE);
        XWindowAttributes attributes{};
        for (int i = 0; i < 200; ++i) {
            frames(1);
            if (XGetWindowAttributes(x_, info.info.x11.window, &attributes) != 0 && attributes.map_state == IsViewable)
                break;
        }
        ASSERT_EQ(attributes.map_state, IsViewable);
        frames(3);
    }

    void TearDown() override {
        app_.reset();
        window_.reset();
        manager_.reset();
        if (x_ != nullptr) XCloseDisplay(x_);
        environment_.reset();
        server_.reset();
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) ASSERT_TRUE(window_->run_frame(*app_));
    }

    // The faked input reaches the server, and the board's frames take what it sends on.
    void settle() {
        XSync(x_, False);
        frames(4);
    }

    void key(KeySym sym) {
        const KeyCode code = XKeysymToKeycode(x_, sym);
        XTestFakeKeyEvent(x_, code, True, CurrentTime);
        settle();
        XTestFakeKeyEvent(x_, code, False, CurrentTime);
        settle();
    }

    void move_to(ImVec2 point) {
        XTestFakeMotionEvent(x_, -1, static_cast<int>(point.x), static_cast<int>(point.y), CurrentTime);
        settle();
    }

    void move_by(int dx, int dy) {
        XTestFakeRelativeMotionEvent(x_, dx, dy, CurrentTime);
        settle();
    }

    void button(bool down) {
        XTestFakeButtonEvent(x_, 1, down ? True : False, CurrentTime);
        settle();
    }

    bool click(std::string_view label, std::size_t index = 0) {
        const auto found = item_log().find(label);
        if (found.size() <= index) {
            ADD_FAILURE() << "no item \"" << label << "\"";
            return false;
        }
        move_to(found[index]->rect.GetCenter());
        button(true);
        button(false);
        return true;
    }

    // A tap as a touch screen gives it: the pointer jumps to `point` with the press, no motion
    // before it, and the release follows at once.
    void tap(ImVec2 point) {
        XTestFakeMotionEvent(x_, -1, static_cast<int>(point.x), static_cast<int>(point.y), CurrentTime);
        XTestFakeButtonEvent(x_, 1, True, CurrentTime);
        XTestFakeButtonEvent(x_, 1, False, CurrentTime);
        settle();
    }

    // Starts typing in the `index`-th field called `id` (a click on it), then takes the pointer
    // away to the board beside the window, as a finger leaves the screen.
    void edit(std::string_view id, std::size_t index = 0) {
        ASSERT_TRUE(click(id, index));
        move_to(ImVec2(1200.0F, 650.0F));
        ASSERT_EQ(GImGui->ActiveId, item_log().find(id).at(index)->id);
    }

    OwnerCenterState& state() { return app_->owner_center().state(); }

    std::optional<testing::XvfbServer> server_;
    std::optional<testing::XvfbEnvironment> environment_;
    Display* x_ = nullptr;
    std::unique_ptr<TinyWindowManager> manager_;
    std::unique_ptr<BoardWindow> window_;
    std::unique_ptr<BoardApp> app_;
};

// The pointer moved to places on the screen and by amounts, with no button: the toolkit's pointer
// follows it, the control under it shows hovered with its tooltip, and the tooltip goes when the
// pointer moves off. A press, moves and a release drag the scroll-speed slider.
TEST_P(PointerOnX, hover_tooltip_and_drag_follow_absolute_and_relative_motion) {
    key(XK_F1);
    ASSERT_TRUE(app_->owner_center().is_open());
    ASSERT_TRUE(click("Weekly content"));
    ASSERT_EQ(app_->owner_center().state().page, OwnerPage::weekly_content);

    const auto remove = item_log().find("x");
    ASSERT_FALSE(remove.empty());
    const LoggedItem x = *remove[0];
    move_to(x.rect.GetCenter());
    EXPECT_NEAR(ImGui::GetIO().MousePos.x, x.rect.GetCenter().x, 1.0F);
    EXPECT_EQ(GImGui->HoveredId, x.id);
    EXPECT_TRUE(tooltip_on_screen());

    move_by(-150, 90);  // a mouse moves by amounts
    EXPECT_NEAR(ImGui::GetIO().MousePos.x, x.rect.GetCenter().x - 150.0F, 1.0F);
    EXPECT_NE(GImGui->HoveredId, x.id);
    EXPECT_FALSE(tooltip_on_screen());
    move_by(150, -90);
    EXPECT_EQ(GImGui->HoveredId, x.id);
    EXPECT_TRUE(tooltip_on_screen());

    ASSERT_TRUE(click("Appearance"));
    const float before = app_->owner_center().state().working.ui.scroll_speed_multiplier;
    const auto slider = item_log().find("##scroll_speed");
    ASSERT_FALSE(slider.empty());
    const ImRect rect = slider[0]->rect;
    ASSERT_GT(rect.Min.y, 0.0F);
    ASSERT_LT(rect.Max.y, 720.0F);  // on the page as it opens
    move_to(ImVec2(rect.Min.x + 4.0F, rect.GetCenter().y));
    button(true);
    for (int step = 0; step < 4; ++step) move_by(static_cast<int>(rect.GetWidth() / 5.0F), 0);
    button(false);
    const float after = app_->owner_center().state().working.ui.scroll_speed_multiplier;
    EXPECT_GT(after, before + 0.5F);
}

// A flick: the press, ten moves and the release reach the X server in one burst, before the board
// draws a frame. The slider still follows the whole way, as it does for a slow drag.
TEST_P(PointerOnX, a_drag_sent_in_one_burst_moves_the_slider_the_whole_way) {
    key(XK_F1);
    ASSERT_TRUE(app_->owner_center().is_open());
    ASSERT_TRUE(click("Appearance"));
    const auto slider = item_log().find("##scroll_speed");
    ASSERT_FALSE(slider.empty());
    const ImRect rect = slider[0]->rect;
    ASSERT_LT(rect.Max.y, 720.0F);  // on the page as it opens
    move_to(ImVec2(rect.Min.x + 2.0F, rect.GetCenter().y));
    XTestFakeButtonEvent(x_, 1, True, CurrentTime);
    const int step = static_cast<int>(rect.GetWidth() / 10.0F);
    for (int i = 0; i < 10; ++i) XTestFakeRelativeMotionEvent(x_, step, 0, CurrentTime);
    XTestFakeButtonEvent(x_, 1, False, CurrentTime);
    settle();
    // From 0.1 at the left end to 2.0 at the right: the slider went nearly all the way.
    EXPECT_GT(app_->owner_center().state().working.ui.scroll_speed_multiplier, 1.8F);
}

// The reading-order box as the last frame drew it; empty when none was drawn.
ImRect reading_order_box_drawn() {
    const ImGuiWindow* box = ImGui::FindWindowByName("##reading_order");
    if (box == nullptr || !box->Active || box->Hidden) return ImRect();
    return box->Rect();
}

// While Hebrew is being typed in a field, one tap with no motion before it acts on the control it
// lands on, beside the reading-order box or under it: the check box under the place name, a names
// row the box lies over (its entry starts), "+ Add row" under a names row.
TEST_P(PointerOnX, a_tap_acts_the_first_time_beside_and_under_the_reading_order_box) {
    key(XK_F1);
    ASSERT_TRUE(app_->owner_center().is_open());
    ASSERT_TRUE(click("Location"));
    state().working.location.name = "בית כנסת";
    state().working.location.israel = false;
    settle();
    edit("##location_name");
    ASSERT_GT(reading_order_box_drawn().GetHeight(), 0.0F);
    tap(item_log().find("Use Israel calendar rules").at(0)->rect.GetCenter());
    EXPECT_TRUE(state().working.location.israel) << "the tap did not toggle the check box";

    ASSERT_TRUE(click("Weekly content"));
    state().working.content.mispalelim_he = {"ראובן\nשמעון\nלוי", ""};
    settle();
    edit("##row", 1);
    const ImRect third = item_log().find("##row").at(2)->rect;
    const ImVec2 on_third(third.Max.x - 6.0F, third.GetCenter().y);
    ASSERT_TRUE(reading_order_box_drawn().Contains(on_third)) << "the box should lie over the next row here";
    tap(on_third);
    EXPECT_EQ(GImGui->ActiveId, item_log().find("##row").at(2)->id) << "the tap did not reach the row under the box";

    state().working.content.mispalelim_he = {"ראובן", ""};
    settle();
    edit("##row");
    ASSERT_GT(reading_order_box_drawn().GetHeight(), 0.0F);
    tap(item_log().find("+ Add row").at(0)->rect.GetCenter());
    EXPECT_EQ(state().working.content.mispalelim_he.at(0), "ראובן\n") << "the tap did not add a row";
}

// With the pointer resting on a control whose tooltip shows, the first Escape (held as long as a
// person holds a key) puts the tooltip away and nothing else; the next one closes what lies on top.
TEST_P(PointerOnX, the_first_escape_over_a_tooltip_puts_it_away) {
    key(XK_F1);
    ASSERT_TRUE(app_->owner_center().is_open());
    ASSERT_TRUE(click("Weekly content"));
    move_to(item_log().find("x").at(0)->rect.GetCenter());
    ASSERT_TRUE(tooltip_on_screen());
    key(XK_Escape);
    EXPECT_FALSE(tooltip_on_screen()) << "the first Escape left the tooltip of the names row's x";
    EXPECT_TRUE(app_->owner_center().is_open());
    key(XK_Escape);
    EXPECT_FALSE(app_->owner_center().is_open());

    for (const char* button_id : {"##today_or_reset", "##status", "##settings"}) {
        SCOPED_TRACE(button_id);
        if (!app_->display_controls().menu_open()) {
            ASSERT_TRUE(click("##menu"));
        }
        ASSERT_TRUE(app_->display_controls().menu_open());
        move_to(item_log().find(button_id).at(0)->rect.GetCenter());
        ASSERT_TRUE(tooltip_on_screen());
        key(XK_Escape);
        EXPECT_FALSE(tooltip_on_screen()) << "the first Escape left the tooltip";
        EXPECT_TRUE(app_->display_controls().menu_open()) << "the first Escape went past the tooltip";
        key(XK_Escape);
        EXPECT_FALSE(app_->display_controls().menu_open()) << "the second Escape left the menu open";
        move_to(ImVec2(600.0F, 400.0F));
    }
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutWindowManager, PointerOnX, ::testing::Values(Manager::none, Manager::tiny),
                         [](const ::testing::TestParamInfo<Manager>& param) {
                             return param.param == Manager::none ? std::string("no_window_manager")
                                                                 : std::string("a_window_manager");
                         });

}  // namespace
}  // namespace merovan
