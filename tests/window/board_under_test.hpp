#pragma once
// The board in its real window (SDL's off-screen driver unless SDL_VIDEODRIVER says otherwise),
// driven as an owner drives it: keys, text, the pointer and touches arrive as SDL events, and the
// board draws real frames. Shared by the Owner Center's end-to-end suites.

#include "app/board_app.hpp"
#include "config/config_file.hpp"
#include "support/frame_pixels.hpp"
#include "support/imgui_item_log.hpp"
#include "support/png_file.hpp"
#include "support/temp_dir.hpp"
#include "support/test_output_dir.hpp"
#include "window/board_window.hpp"

#include <SDL.h>
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace merovan::testing {

// The board in its window, driven through SDL's event queue.
class BoardUnderTest {
public:
    BoardUnderTest(const AppConfig& config, const std::filesystem::path& path) {
        auto opened = BoardWindow::open(config);
        if (!opened) {
            ADD_FAILURE() << opened.error();
            return;
        }
        window_ = std::move(*opened);
        window_->set_frame_pacing(FramePacing::immediate);  // the test drives frames one after another
        app_ = std::make_unique<BoardApp>(config, path, std::chrono::steady_clock::now());
    }

    bool ready() const { return window_ != nullptr; }
    BoardApp& app() { return *app_; }
    BoardWindow& window() { return *window_; }

    void frames(int count = 1) {
        for (int i = 0; i < count; ++i) EXPECT_TRUE(window_->run_frame(*app_));
    }

    /// Clicks the middle of the item labelled `label` (the `index`-th of several) as the last frame
    /// laid it out: the pointer moves there and its button goes down (a touch) in one frame, and
    /// comes up in the next. After a change of layout, draw a frame first.
    bool click(std::string_view label, std::size_t index = 0) {
        const auto found = item_log().find(label);
        if (found.size() <= index) {
            ADD_FAILURE() << "no item \"" << label << "\" to click";
            return false;
        }
        click_at(found[index]->rect.GetCenter());
        return true;
    }

    /// A click at `point` (window points): a move there and a press in one frame, the release in
    /// the next.
    void click_at(ImVec2 point) {
        push_pointer_move(point);
        push_button(point, true);
        frames();
        push_button(point, false);
        frames();
    }

    /// Queues a move of the pointer to `point`, as a mouse or a touch screen (absolute) reports it.
    void push_pointer_move(ImVec2 point) {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.windowID = SDL_GetWindowID(window_->native_window());
        event.motion.x = static_cast<Sint32>(point.x);
        event.motion.y = static_cast<Sint32>(point.y);
        event.motion.xrel = event.motion.x - last_pointer_.x;
        event.motion.yrel = event.motion.y - last_pointer_.y;
        event.motion.state = buttons_;
        last_pointer_ = {event.motion.x, event.motion.y};
        SDL_PushEvent(&event);
    }

    /// Queues the primary button going down or up at `point`.
    void push_button(ImVec2 point, bool down) {
        SDL_Event event{};
        event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.windowID = SDL_GetWindowID(window_->native_window());
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = static_cast<Sint32>(point.x);
        event.button.y = static_cast<Sint32>(point.y);
        buttons_ = down ? SDL_BUTTON_LMASK : 0;
        SDL_PushEvent(&event);
    }

    /// Queues the pointer leaving the window.
    void push_pointer_leaves() {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = SDL_GetWindowID(window_->native_window());
        event.window.event = SDL_WINDOWEVENT_LEAVE;
        SDL_PushEvent(&event);
    }

    void type(const std::string& text) {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        event.text.windowID = SDL_GetWindowID(window_->native_window());
        ASSERT_LT(text.size(), sizeof(event.text.text));
        std::copy(text.begin(), text.end(), event.text.text);
        SDL_PushEvent(&event);
        frames();
    }

    void press(SDL_Keycode key) {
        for (const Uint32 type : {Uint32(SDL_KEYDOWN), Uint32(SDL_KEYUP)}) {
            SDL_Event event{};
            event.type = type;
            event.key.windowID = SDL_GetWindowID(window_->native_window());
            event.key.keysym.sym = key;
            event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
            SDL_PushEvent(&event);
            frames();
        }
    }

    /// Queues a key event as the window system would deliver it.
    void push_key(SDL_Keycode key, bool down, Uint16 modifiers = KMOD_NONE, bool repeat = false) {
        SDL_Event event{};
        event.key.repeat = repeat ? 1 : 0;
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.windowID = SDL_GetWindowID(window_->native_window());
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.sym = key;
        event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
        event.key.keysym.mod = modifiers;
        SDL_PushEvent(&event);
    }

    /// A key held down for `held` frames, as the system sends it: one press, a repeat every third
    /// frame from the tenth on, the release.
    void hold_key(SDL_Keycode key, int held) {
        push_key(key, true);
        for (int i = 0; i < held; ++i) {
            if (i >= 10 && i % 3 == 0) push_key(key, true, KMOD_NONE, true);
            frames();
        }
        push_key(key, false);
        frames(2);
    }

    /// `times` quick presses of a key, every press and release queued before one frame (as an
    /// on-screen keyboard or a remote control sends them), then frames until the toolkit has been
    /// handed them all. Returns how many frames that took.
    int quick_presses(SDL_Keycode key, int times, Uint16 modifiers = KMOD_NONE) {
        for (int i = 0; i < times; ++i) {
            push_key(key, true, modifiers);
            push_key(key, false, modifiers);
        }
        int drawn = 0;
        do {
            frames();
            ++drawn;
        } while (window_->holding_input() && drawn <= 4 * times);
        return drawn;
    }

    /// The control that has the keyboard's focus in the last frame, or null.
    static const LoggedItem* focused() {
        for (const LoggedItem& item : item_log().items)
            if (item.id == GImGui->NavId && item.id != 0) return &item;
        return nullptr;
    }

    /// Presses Tab (Shift+Tab when `back`) until the control labelled `label` has the focus, at
    /// most `limit` times. False when it never does.
    bool tab_to(std::string_view label, bool back = false, int limit = 80) {
        for (int i = 0; i < limit; ++i) {
            const LoggedItem* item = focused();
            if (item != nullptr && (item->label == label || item->label.substr(0, item->label.find("##")) == label))
                return true;
            quick_presses(SDLK_TAB, 1, back ? KMOD_LSHIFT : KMOD_NONE);
        }
        ADD_FAILURE() << "Tab never reached \"" << label << "\"";
        return false;
    }

    /// Draws one more frame (what appeared in the last one, a table, settles its layout only in
    /// the next) and writes it as <build>/screenshots/owner_center/<name>.png.
    void save_png(const std::string& name) {
        frames();
        const FramePixels frame = read_window_pixels(3);
        const std::filesystem::path path = test_output_dir() / "owner_center" / (name + ".png");
        EXPECT_TRUE(write_png(path, frame.width, frame.height, 3, frame.bytes)) << path;
    }

private:
    std::unique_ptr<BoardWindow> window_;
    std::unique_ptr<BoardApp> app_;
    SDL_Point last_pointer_{0, 0};
    Uint32 buttons_ = 0;
};

inline AppConfig windowed(AppConfig config) {
    config.fullscreen = false;
    return config;
}

// A board in a window from a saved, onboarded configuration changed by `edit` and loaded back from
// its file; sample content, so no files or services stand behind the board.
struct SavedBoard {
    TempDir dir;
    std::filesystem::path path = dir / "config.toml";
    std::unique_ptr<BoardUnderTest> board;

    explicit SavedBoard(const std::function<void(AppConfig&)>& edit = {}) {
        AppConfig config = windowed(AppConfig{});
        config.onboarding_completed = true;
        config.sample_mode = true;
        if (edit) edit(config);
        EXPECT_TRUE(save_config(config, path).has_value());
        board = std::make_unique<BoardUnderTest>(*load_config(path), path);
    }

    std::int32_t day_offset() { return board->app().clock().test_mode().test_day_offset; }
    OwnerCenterState& state() { return board->app().owner_center().state(); }
};

// The Owner Center's page area scrolls: an item below its view is laid out but cannot be clicked.
// Brings the `index`-th item labelled `label` near the top of the page area (a frame to lay the
// page out, one to scroll it).
inline ImGuiWindow* page_area() {
    for (ImGuiWindow* window : GImGui->Windows) {
        const std::string_view name = window->Name;  // not a child of a field inside the page
        if (name.starts_with("Owner Center/page_") && name.find('/', 13) == std::string_view::npos) return window;
    }
    return nullptr;
}

inline void scroll_page_to(BoardUnderTest& board, std::string_view label, std::size_t index = 0) {
    board.frames();
    const auto found = item_log().find(label);
    ImGuiWindow* page = page_area();
    if (found.size() <= index || page == nullptr) {
        ADD_FAILURE() << "no item \"" << label << "\" in the page area";
        return;
    }
    ImGui::SetScrollY(page, std::max(0.0F, page->Scroll.y + found[index]->rect.Min.y - page->Pos.y - 60.0F));
    board.frames();
}

}  // namespace merovan::testing
