// The display controls in the real board window (SDL's off-screen driver): the pointer is moved and
// its button pressed and released through SDL, the board runs real frames, and the flags and test
// mode the clicks leave behind are checked, with the pixels the controls paint. The board runs the
// sample content with a latest-Shema countdown, so the pictures show the controls over the board
// with the countdown and, once a day button was clicked, the test badge.

#include "app/board_app.hpp"
#include "panels/board_overlays.hpp"
#include "panels/overlay_boxes.hpp"
#include "support/frame_pixels.hpp"
#include "support/png_file.hpp"
#include "support/test_output_dir.hpp"
#include "window/board_window.hpp"

#include <SDL.h>
#include <SDL_opengl.h>
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace merovan {
namespace {

using testing::window_pixel;

class SilentBeeper final : public Beeper {
public:
    void beep() override {}
};

// The sample content, with the countdown standing at 4 minutes 14 seconds.
constexpr std::int64_t countdown_seconds = 254;
class CountdownSample final : public DisplayDataProvider {
public:
    explicit CountdownSample(std::unique_ptr<DisplayDataProvider> sample) : sample_(std::move(sample)) {}
    DisplayData display_data(Instant effective_instant, std::string ticker_text) override {
        DisplayData data = sample_->display_data(effective_instant, std::move(ticker_text));
        data.sof_zman_alert_seconds = countdown_seconds;
        return data;
    }

private:
    std::unique_ptr<DisplayDataProvider> sample_;
};

std::string names(const DisplayControlsActions& a) {
    std::string out;
    if (a.open_settings) out += "open_settings ";
    if (a.previous_day) out += "previous_day ";
    if (a.today_or_reset) out += "today_or_reset ";
    if (a.next_day) out += "next_day ";
    if (a.open_status) out += "open_status ";
    return out;
}

// The board in its window, driven through SDL.
class ControlsUnderTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppConfig config;
        config.fullscreen = false;
        config.sample_mode = true;
        config.onboarding_completed = true;  // no guided setup (the Owner Center) over the board
        config.ui.language = DisplayLanguage::english;
        auto opened = BoardWindow::open(config);
        ASSERT_TRUE(opened.has_value()) << opened.error();
        window = std::move(*opened);
        window->set_frame_pacing(FramePacing::immediate);  // the test drives frames one after another
        app = std::make_unique<BoardApp>(
            config, "missing.toml", std::chrono::steady_clock::now(),
            [](const AppConfig& c, const std::filesystem::path& path) {
                return std::make_unique<CountdownSample>(make_display_data_provider(c, path));
            },
            BoardAppServices{.beeper = std::make_unique<SilentBeeper>()});
        // A smaller window than the board's usual one: the controls and the overlays keep their
        // sizes in points, and the software renderer has fewer pixels to fill.
        SDL_SetWindowSize(window->native_window(), window_width, window_height);
        frames(2);
        // The controls show for 10 s after the last user activity, and the first frames (the fonts
        // baked under the sanitizers) may take most of that: a touch on the board, away from the
        // controls, starts those 10 s now.
        const Vec2 board_middle{window_width / 2.0F, window_height / 2.0F};
        push_button(SDL_MOUSEBUTTONDOWN, board_middle);
        push_button(SDL_MOUSEBUTTONUP, board_middle);
        do frames();
        while (window->holding_input());  // the release reaches the toolkit a frame after the press
    }

    static constexpr int window_width = 1152;
    static constexpr int window_height = 648;

    void frames(int count = 1) {
        for (int i = 0; i < count; ++i) ASSERT_TRUE(window->run_frame(*app));
    }

    // Where the controls stand now.
    DisplayControlsLayout layout() const {
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(window->native_window(), &width, &height);
        const auto& controls = app->display_controls();
        return layout_display_controls({static_cast<float>(width), static_cast<float>(height)}, controls.menu_open(),
                                       app->clock().test_mode().test_day_offset, std::size_t{0},
                                       window->look().fonts());
    }

    // The countdown box as it stands in the window.
    Rect countdown_box() const {
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(window->native_window(), &width, &height);
        const std::string text = countdown_text(countdown_seconds, DisplayLanguage::english);
        const Vec2 text_size = window->look().fonts().measure_text(text, FontFamily::proportional, 28.0F);
        return layout_countdown_box({{0, 0}, {static_cast<float>(width), static_cast<float>(height)}}, text_size).box;
    }

    // The toolkit's tooltip was shown in the last frame.
    static bool tooltip_shown() {
        const ImGuiWindow* tooltip = ImGui::FindWindowByName("##Tooltip_00");
        return tooltip != nullptr && tooltip->Active;
    }

    // ... and reached the screen (a tooltip's first frame only measures it).
    static bool tooltip_on_screen() {
        const ImGuiWindow* tooltip = ImGui::FindWindowByName("##Tooltip_00");
        return tooltip != nullptr && tooltip->Active && !tooltip->Hidden;
    }

    void push_button(Uint32 type, Vec2 at) {
        SDL_Event event{};
        event.type = type;
        event.button.windowID = SDL_GetWindowID(window->native_window());
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = static_cast<Sint32>(at.x);
        event.button.y = static_cast<Sint32>(at.y);
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }

    // Moves the pointer to the middle of `target` and clicks there: a frame with the pointer over
    // it (its tooltip shows, when it has one), a frame with the button pressed, then the frame of
    // the release, in which the click counts.
    void click(const Rect& target, bool has_tooltip = true) {
        const Vec2 at = target.centre();
        SDL_WarpMouseInWindow(window->native_window(), static_cast<int>(at.x), static_cast<int>(at.y));
        frames();
        EXPECT_EQ(tooltip_shown(), has_tooltip);
        push_button(SDL_MOUSEBUTTONDOWN, at);
        frames();
        push_button(SDL_MOUSEBUTTONUP, at);
        frames();
    }

    void push_key(SDL_Keycode key, bool down, Uint16 modifiers = KMOD_NONE) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.windowID = SDL_GetWindowID(window->native_window());
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.sym = key;
        event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
        event.key.keysym.mod = modifiers;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }

    // Writes the last frame as <build>/screenshots/display_controls/<name>.png.
    void save_png(const std::string& name) const {
        const testing::FramePixels frame = testing::read_window_pixels(3);
        const auto path = testing::test_output_dir() / "display_controls" / (name + ".png");
        EXPECT_TRUE(testing::write_png(path, frame.width, frame.height, 3, frame.bytes)) << path;
    }

    std::unique_ptr<BoardWindow> window;
    std::unique_ptr<BoardApp> app;
};

TEST_F(ControlsUnderTest, menu_opens_the_five_buttons_and_each_raises_its_own_flag_for_one_frame) {
    // Shown from the start (the board's creation counts as activity), collapsed.
    const DisplayControlsLayout collapsed = layout();
    ASSERT_TRUE(collapsed.menu.has_value());
    EXPECT_EQ(collapsed.box.max.x, window_width - 12);
    EXPECT_EQ(window_pixel(collapsed.menu->min + Vec2{3, 3}), (std::array<int, 3>{238, 187, 78}));

    save_png("collapsed");
    EXPECT_FALSE(tooltip_shown());  // the pointer is elsewhere
    click(*collapsed.menu);
    EXPECT_EQ(names(app->menu_actions()), "");  // MENU opens the menu and raises no flag
    EXPECT_TRUE(app->display_controls().menu_open());
    frames();
    const DisplayControlsLayout expanded = layout();
    ASSERT_TRUE(expanded.buttons.has_value());
    EXPECT_EQ(window_pixel((*expanded.buttons)[0].min + Vec2{3, 3}), (std::array<int, 3>{48, 48, 48}));
    EXPECT_EQ(window_pixel((*expanded.buttons)[4].min + Vec2{3, 3}), (std::array<int, 3>{31, 105, 72}));
    save_png("expanded");

    // The countdown box over the board at the top centre: its red fill, given unmultiplied at alpha
    // 210, over whatever the board shows there (left of its text, inside the margin).
    const Rect countdown = countdown_box();
    const auto red = window_pixel(Vec2{countdown.min.x + 6, countdown.centre().y});
    EXPECT_GE(red[0], 150);
    EXPECT_LE(red[1], 50);
    EXPECT_LE(red[2], 50);
    EXPECT_EQ(window_pixel(Vec2{countdown.min.x + 1, countdown.centre().y}),
              (std::array<int, 3>{255, 255, 255}));  // its white stroke, 2 points wide

    struct Step {
        ControlButton button;
        const char* flag;
        std::int32_t offset_after;
    };
    const Step steps[] = {
        {ControlButton::previous_day, "previous_day ", -1}, {ControlButton::today_or_reset, "today_or_reset ", 0},
        {ControlButton::next_day, "next_day ", 1},          {ControlButton::settings, "open_settings ", 1},
        {ControlButton::status, "open_status ", 1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.flag);
        const auto index = static_cast<std::size_t>(step.button);
        click((*layout().buttons)[index]);
        EXPECT_EQ(names(app->menu_actions()), step.flag);
        EXPECT_EQ(app->clock().test_mode().test_day_offset, step.offset_after);
        frames();
        EXPECT_EQ(names(app->menu_actions()), "");  // for that frame only
        if (step.button == ControlButton::settings) {
            // SETTINGS opened the Owner Center, which hides the controls; SETTINGS again closes it.
            EXPECT_TRUE(app->owner_center().is_open());
            app->owner_center().handle_menu(true, false, app->config());
            frames();
        }
        if (step.button == ControlButton::status) {
            EXPECT_TRUE(app->owner_center().status_open());
        }
        if (step.button == ControlButton::previous_day) {
            // A day back: RESET in the menu, the badge in the top-left corner.
            save_png("expanded_in_test_mode");
        }
    }

    click(*layout().collapse, false);
    EXPECT_FALSE(app->display_controls().menu_open());
    frames();
    EXPECT_TRUE(layout().menu.has_value());
}

// With the Owner Center closed, Return and Space alone act on nothing of the board's, also after
// the pointer opened the menu or the Owner Center was open and closed again: the display controls
// take the keyboard only once the owner goes to them with Tab or an arrow (then Space or Return
// acts on the focused button). The board's own keys count every press, also three queued before
// one frame.
TEST_F(ControlsUnderTest, return_and_space_reach_the_controls_only_after_tab_or_an_arrow) {
    click(*layout().menu);
    frames();
    ASSERT_TRUE(app->display_controls().menu_open());
    const auto press = [&](SDL_Keycode key, Uint16 modifiers = KMOD_NONE) {
        push_key(key, true, modifiers);
        frames();
        const std::string raised = names(app->menu_actions());
        push_key(key, false);
        frames();
        return raised + names(app->menu_actions());
    };
    for (const SDL_Keycode key : {SDLK_SPACE, SDLK_RETURN, SDLK_KP_ENTER, SDLK_SPACE}) {
        SCOPED_TRACE(SDL_GetKeyName(key));
        EXPECT_EQ(press(key), "");
    }
    EXPECT_EQ(app->clock().test_mode().test_day_offset, 0);
    EXPECT_FALSE(app->owner_center().is_open());
    EXPECT_FALSE(app->owner_center().status_open());
    EXPECT_TRUE(app->display_controls().menu_open());

    // Tab goes to the first button and presses nothing; Right to < DAY; Space presses it.
    EXPECT_EQ(press(SDLK_TAB), "");
    frames();
    EXPECT_EQ(press(SDLK_RIGHT), "");
    frames();
    EXPECT_EQ(press(SDLK_SPACE), "previous_day ");
    EXPECT_EQ(app->clock().test_mode().test_day_offset, -1);

    // Once the Owner Center was open and closed again, Return and Space alone act on nothing.
    push_key(SDLK_F1, true);
    push_key(SDLK_F1, false);
    frames(3);
    ASSERT_TRUE(app->owner_center().is_open());
    push_key(SDLK_ESCAPE, true);
    push_key(SDLK_ESCAPE, false);
    frames(2);
    ASSERT_FALSE(app->owner_center().is_open());
    for (const SDL_Keycode key : {SDLK_RETURN, SDLK_SPACE, SDLK_RETURN}) EXPECT_EQ(press(key), "");
    EXPECT_FALSE(app->owner_center().is_open());
    EXPECT_FALSE(app->owner_center().status_open());
    EXPECT_EQ(app->clock().test_mode().test_day_offset, -1);

    for (int i = 0; i < 3; ++i) {
        push_key(SDLK_PAGEDOWN, true);
        push_key(SDLK_PAGEDOWN, false);
    }
    frames();
    EXPECT_EQ(app->clock().test_mode().test_day_offset, -4);
}

// The pointer rests on a button of the open menu, its tooltip showing: each Escape changes what
// the owner sees, topmost first. The first puts the tooltip away, the second collapses the menu.
TEST_F(ControlsUnderTest, each_escape_over_a_button_changes_what_shows) {
    click(*layout().menu);
    frames(2);
    ASSERT_TRUE(app->display_controls().menu_open());
    const Vec2 over_status = (*layout().buttons)[static_cast<std::size_t>(ControlButton::status)].centre();
    SDL_WarpMouseInWindow(window->native_window(), static_cast<int>(over_status.x), static_cast<int>(over_status.y));
    frames(2);
    ASSERT_TRUE(tooltip_on_screen());
    const auto escape = [&] {
        push_key(SDLK_ESCAPE, true);
        push_key(SDLK_ESCAPE, false);
        frames(3);
    };
    escape();
    EXPECT_FALSE(tooltip_on_screen()) << "the first Escape left the tooltip";
    EXPECT_TRUE(app->display_controls().menu_open()) << "the first Escape went past the tooltip";
    escape();
    EXPECT_FALSE(app->display_controls().menu_open()) << "the second Escape left the menu open";
}

}  // namespace
}  // namespace merovan
