// The Owner Center end to end in the real board window (SDL's off-screen driver): input arrives as
// SDL events, the board draws real frames, the file on disk and the board's configuration are
// checked, and each page is written as a PNG under <build>/screenshots/owner_center.

#include "app/board_app.hpp"
#include "app/board_window.hpp"
#include "common/time_zone.hpp"
#include "config/config_file.hpp"
#include "support/imgui_item_log.hpp"
#include "support/temp_dir.hpp"
#include "zmanim/time_text.hpp"

#include <SDL.h>
#include <SDL_opengl.h>
#include <gtest/gtest.h>
#include <imgui_internal.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace merovan::testing {
namespace {

namespace fs = std::filesystem;

// The board in its window, driven through SDL's event queue.
class BoardUnderTest {
public:
    BoardUnderTest(const AppConfig& config, const fs::path& path) {
        auto opened = BoardWindow::open(config);
        if (!opened) {
            ADD_FAILURE() << opened.error();
            return;
        }
        window_ = std::move(*opened);
        window_->set_frame_pacing(FramePacing::immediate);  // the test drives frames one after another
        app_ = std::make_unique<BoardApp>(config, path, std::chrono::steady_clock::now());
        // SDL's off-screen driver gives no window the input focus, so the toolkit's SDL back end
        // never reads the pointer. The test hands the toolkit its pointer at the start of each
        // frame instead; keys and text still come through SDL's event queue.
        ImGuiContextHook hook;
        hook.Type = ImGuiContextHookType_NewFramePre;
        hook.Callback = [](ImGuiContext* context, ImGuiContextHook* self) {
            const auto* pointer = static_cast<const Pointer*>(self->UserData);
            if (!pointer->active) return;
            context->IO.MousePos = pointer->position;
            context->IO.MouseDown[0] = pointer->down;
        };
        hook.UserData = &pointer_;
        ImGui::AddContextHook(ImGui::GetCurrentContext(), &hook);
    }

    bool ready() const { return window_ != nullptr; }
    BoardApp& app() { return *app_; }

    void frames(int count = 1) {
        for (int i = 0; i < count; ++i) EXPECT_TRUE(window_->run_frame(*app_));
    }

    /// Clicks the middle of the item labelled `label` (the `index`-th of several) as the last frame
    /// laid it out: a frame with the pointer there and its button pressed (a touch), then one with
    /// it released. After a change of layout, draw a frame first.
    bool click(std::string_view label, std::size_t index = 0) {
        const auto found = item_log().find(label);
        if (found.size() <= index) {
            ADD_FAILURE() << "no item \"" << label << "\" to click";
            return false;
        }
        pointer_.active = true;
        pointer_.position = found[index]->rect.GetCenter();
        pointer_.down = true;
        frames();
        pointer_.down = false;
        frames();
        return true;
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

    /// Draws one more frame (what appeared in the last one, a table, settles its layout only in
    /// the next) and writes it as <build>/screenshots/owner_center/<name>.png.
    void save_png(const std::string& name) {
        frames();
        int width = 0;
        int height = 0;
        SDL_GL_GetDrawableSize(window_->native_window(), &width, &height);
        std::vector<unsigned char> rgb(static_cast<std::size_t>(width * height * 3));
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
        std::vector<unsigned char> flipped(rgb.size());
        const std::size_t row = static_cast<std::size_t>(width * 3);
        for (int y = 0; y < height; ++y)
            std::copy_n(rgb.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(height - 1 - y)), row,
                        flipped.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y)));
        const fs::path folder = fs::path(MEROVAN_SCREENSHOT_DIR) / "owner_center";
        fs::create_directories(folder);
        const std::string path = (folder / (name + ".png")).string();
        EXPECT_NE(stbi_write_png(path.c_str(), width, height, 3, flipped.data(), width * 3), 0) << path;
    }

private:
    struct Pointer {
        bool active = false;
        ImVec2 position;
        bool down = false;
    };

    std::unique_ptr<BoardWindow> window_;
    std::unique_ptr<BoardApp> app_;
    Pointer pointer_;  // read by the context hook; lives as long as the window's context
};

AppConfig windowed(AppConfig config) {
    config.fullscreen = false;
    return config;
}

// The Owner Center's page area scrolls: an item below its view is laid out but cannot be clicked.
// Brings the `index`-th item labelled `label` near the top of the page area (a frame to lay the
// page out, one to scroll it).
ImGuiWindow* page_area() {
    for (ImGuiWindow* window : GImGui->Windows) {
        const std::string_view name = window->Name;  // not a child of a field inside the page
        if (name.starts_with("Owner Center/page_") && name.find('/', 13) == std::string_view::npos) return window;
    }
    return nullptr;
}

void scroll_page_to(BoardUnderTest& board, std::string_view label, std::size_t index = 0) {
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

TEST(OwnerCenterEndToEnd, a_first_start_shows_the_guided_setup_and_finish_saves_what_the_board_applies) {
    TempDir dir;
    const fs::path path = dir / "config.toml";
    BoardUnderTest board(windowed(AppConfig{}), path);
    ASSERT_TRUE(board.ready());
    board.frames(3);
    EXPECT_TRUE(item_log().shows("Set up your shul board"));
    board.save_png("guided_setup_1_welcome");

    ASSERT_TRUE(board.click("BEGIN SETUP"));
    board.frames();
    board.save_png("guided_setup_2_location");
    ASSERT_TRUE(board.click("NEXT"));
    board.save_png("guided_setup_3_appearance");
    ASSERT_TRUE(board.click("NEXT"));
    board.save_png("guided_setup_4_tefillos");
    ASSERT_TRUE(board.click("NEXT"));
    board.frames();
    EXPECT_TRUE(item_log().shows("READY TO START"));
    board.save_png("guided_setup_5_finish");
    EXPECT_FALSE(fs::exists(path));

    ASSERT_TRUE(board.click("FINISH & START DISPLAY"));
    const auto on_disk = load_config(path);
    ASSERT_TRUE(on_disk.has_value());
    EXPECT_TRUE(on_disk->onboarding_completed);
    EXPECT_TRUE(board.app().config().onboarding_completed);  // applied by the board
    EXPECT_FALSE(board.app().owner_center().is_open());
    board.frames();
    EXPECT_FALSE(item_log().shows("Set up your shul board"));
    // The next opening shows the Owner Center, not the setup again.
    board.press(SDLK_F1);
    board.frames();
    EXPECT_TRUE(item_log().shows("What would you like to update?"));
}

TEST(OwnerCenterEndToEnd, an_edited_field_saved_and_applied_shows_on_the_board) {
    TempDir dir;
    const fs::path path = dir / "config.toml";
    AppConfig config = windowed(AppConfig{});
    config.onboarding_completed = true;  // no time zone: the computer's own
    ASSERT_TRUE(save_config(config, path).has_value());
    BoardUnderTest board(*load_config(path), path);
    ASSERT_TRUE(board.ready());
    board.frames();
    EXPECT_FALSE(board.app().owner_center().is_open());

    board.press(SDLK_F1);
    board.frames();
    ASSERT_TRUE(board.app().owner_center().is_open());
    ASSERT_TRUE(board.click("Location"));
    scroll_page_to(board, "Precise coordinates and timezone");
    ASSERT_TRUE(board.click("Precise coordinates and timezone"));
    board.frames();  // the opened section's fields settle
    scroll_page_to(board, "##timezone");
    ASSERT_TRUE(board.click("##timezone"));
    board.type("Asia/Jerusalem");
    board.frames();
    EXPECT_TRUE(item_log().shows("UNSAVED"));
    board.save_png("location_edited");

    ASSERT_TRUE(board.click("SAVE & APPLY"));
    EXPECT_FALSE(board.app().owner_center().is_open());
    EXPECT_EQ(load_config(path)->timezone, "Asia/Jerusalem");
    EXPECT_EQ(board.app().config().timezone, "Asia/Jerusalem");
    // The board's own content follows the new zone: its clock shows Jerusalem's time.
    board.frames();
    ASSERT_TRUE(board.app().content().data().has_value());
    const Instant shown = *board.app().clock().effective();
    EXPECT_EQ(board.app().content().data()->clock_text,
              clock_time_text(to_local(find_time_zone("Asia/Jerusalem"), shown).time_of_day));
}

TEST(OwnerCenterEndToEnd, every_page_and_the_status_window_as_pictures) {
    TempDir dir;
    const fs::path path = dir / "config.toml";
    AppConfig config = windowed(AppConfig{});
    config.onboarding_completed = true;
    config.sample_mode = true;
    ASSERT_TRUE(save_config(config, path).has_value());
    BoardUnderTest board(*load_config(path), path);
    ASSERT_TRUE(board.ready());
    board.press(SDLK_F1);
    const char* pages[] = {"Home",       "Tefillos", "Shiurim", "Weekly content", "Donations",
                           "Appearance", "Location", "Remote",  "Advanced"};
    int number = 1;
    for (const char* page : pages) {
        SCOPED_TRACE(page);
        ASSERT_TRUE(board.click(page));
        std::string name = std::to_string(number++) + "_" + page;
        std::replace(name.begin(), name.end(), ' ', '_');
        board.save_png("page_" + name);
        EXPECT_TRUE(item_log().duplicates.empty());
    }
    ASSERT_TRUE(board.click("Testing (not saved)"));
    board.save_png("page_9_Advanced_testing_open");

    board.press(SDLK_ESCAPE);
    EXPECT_FALSE(board.app().owner_center().is_open());
    board.app().owner_center().handle_menu(false, true, board.app().config());
    board.app().clock().set_day_offset(-2);
    board.frames(3);
    EXPECT_TRUE(item_log().shows("test offset: -2 day(s)"));
    board.save_png("system_status");
}

// The board's last frame as RGB bytes.
std::vector<unsigned char> board_pixels() {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(SDL_GL_GetCurrentWindow(), &width, &height);
    std::vector<unsigned char> rgb(static_cast<std::size_t>(width * height * 3));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return rgb;
}

// The share of pixels that differ by more than a rounding step in some channel.
double changed_share(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
    if (a.size() != b.size() || a.empty()) return 1.0;
    std::size_t changed = 0;
    for (std::size_t i = 0; i < a.size(); i += 3) {
        for (std::size_t c = 0; c < 3; ++c) {
            if (std::abs(int(a[i + c]) - int(b[i + c])) > 8) {
                ++changed;
                break;
            }
        }
    }
    return double(changed) / double(a.size() / 3);
}

std::vector<std::string> tefillah_rows(BoardApp& app) {
    std::vector<std::string> rows;
    if (!app.content().data()) return rows;
    for (const TimeRow& row : app.content().data()->tefillos) rows.push_back(row.time_text);
    return rows;
}

// The editing pages end to end: a theme picked on the Appearance page and a rule added on the
// Tefillos page reach the board after SAVE & APPLY, without a restart.
TEST(OwnerCenterEndToEnd, a_new_theme_and_a_tefillah_rule_saved_and_applied_change_the_boards_pixels_and_rows) {
    TempDir dir;
    const fs::path path = dir / "config.toml";
    AppConfig config = windowed(AppConfig{});
    config.onboarding_completed = true;
    config.timezone = "America/New_York";
    config.services.mincha = {"13:30"};  // no fixed time the new rule could merge with
    ASSERT_TRUE(save_config(config, path).has_value());
    BoardUnderTest board(*load_config(path), path);
    ASSERT_TRUE(board.ready());
    board.frames(3);
    const std::vector<unsigned char> before = board_pixels();
    const std::vector<std::string> rows_before = tefillah_rows(board.app());
    ASSERT_FALSE(rows_before.empty());

    board.press(SDLK_F1);
    ASSERT_TRUE(board.click("Tefillos"));
    scroll_page_to(board, "Calculated times based on zmanim");
    ASSERT_TRUE(board.click("Calculated times based on zmanim"));
    scroll_page_to(board, "Add automatic rule");
    ASSERT_TRUE(board.click("Add automatic rule"));
    board.save_png("tefillos_rule_added");
    ASSERT_TRUE(board.click("Appearance"));
    board.frames();
    ASSERT_TRUE(board.click("Forest"));
    board.save_png("appearance_forest_picked");
    ASSERT_TRUE(board.click("SAVE & APPLY"));
    EXPECT_FALSE(board.app().owner_center().is_open());

    const auto on_disk = load_config(path);
    ASSERT_TRUE(on_disk.has_value());
    EXPECT_EQ(on_disk->ui.theme, ThemePreset::forest);
    ASSERT_EQ(on_disk->services.rules.size(), 1u);
    EXPECT_EQ(board.app().config().ui.theme, ThemePreset::forest);

    board.frames(3);
    const std::vector<std::string> rows_after = tefillah_rows(board.app());
    EXPECT_EQ(rows_after.size(), rows_before.size() + 1) << ::testing::PrintToString(rows_after);
    // The whole board changes colour, not only the clock's seconds.
    EXPECT_GT(changed_share(before, board_pixels()), 0.3);
    board.save_png("board_after_forest_and_rule");
}

// The pages with what the plain page pictures leave closed (the rules, the weather intervals), and
// each Advanced section on its own, as pictures under <build>/screenshots/owner_center (editing_*.png).
TEST(OwnerCenterEndToEnd, the_editing_pages_with_their_sections_open_as_pictures) {
    TempDir dir;
    const fs::path path = dir / "config.toml";
    AppConfig config = windowed(AppConfig{});
    config.onboarding_completed = true;
    config.sample_mode = true;
    config.services.rules = {ServiceRule{}, ServiceRule{}};
    config.services.rules[1].service = ServiceKind::shacharis;
    config.services.rules[1].anchor = ScheduleAnchor::sunrise;
    config.services.rules[1].rounding = ScheduleRounding::none;
    config.services.rules[1].days = {ScheduleDay::friday, ScheduleDay::monday};
    config.services.mincha = {"13:45", "19:00"};
    config.content.mispalelim_he = {"ר' משה בן אברהם\nשרה בת יעקב", "Reb Chaim ben Dovid"};
    config.weather.enabled = true;
    config.ui.font.preset = FontPreset::custom;
    ASSERT_TRUE(save_config(config, path).has_value());
    BoardUnderTest board(*load_config(path), path);
    ASSERT_TRUE(board.ready());
    board.press(SDLK_F1);
    const auto picture = [&](const std::string& name) {
        board.frames();
        EXPECT_TRUE(item_log().duplicates.empty()) << name;
        board.save_png("editing_" + name);
    };
    ASSERT_TRUE(board.click("Tefillos"));
    scroll_page_to(board, "Calculated times based on zmanim");
    ASSERT_TRUE(board.click("Calculated times based on zmanim"));
    scroll_page_to(board, "##enabled");
    picture("tefillos_rules_open");
    ASSERT_TRUE(board.click("Location"));
    picture("location_weather_on");

    ASSERT_TRUE(board.click("Advanced"));
    picture("advanced_first_shown");
    // One section at a time, opened and closed the way the toolkit remembers them (by their title in
    // the page area), not by clicks: a picture then costs two frames of the slow software renderer.
    const auto set_open = [&](std::string_view title, bool open) {
        ImGuiWindow* page = page_area();
        ASSERT_NE(page, nullptr);
        const std::string key(title);
        page->StateStorage.SetInt(page->GetID(key.c_str()), open ? 1 : 0);
        ImGui::SetScrollY(page, 0.0F);
    };
    for (const char* open_at_first : {"Backup & transfer", "Location", "Tefillos (Times)"})
        set_open(open_at_first, false);
    for (const char* title :
         {"Location", "Zmanim", "Tefillos (Times)", "Classes", "UI", "Alerts", "Experimental", "Content (Panels)",
          "Overrides", "Datasets (Offline Content)", "Weather (NWS)", "Branding", "Other"}) {
        SCOPED_TRACE(title);
        set_open(title, true);
        scroll_page_to(board, title, std::string_view(title) == "Location" ? 1 : 0);  // also a page button
        std::string name = std::string("advanced_") + title;
        std::erase_if(name, [](char c) { return c == '(' || c == ')'; });
        std::replace(name.begin(), name.end(), ' ', '_');
        picture(name);
        set_open(title, false);
    }
}

// The Donations and Remote pages filled in, as pictures (donations_*.png, remote_*.png): accounts with a
// link, a broken link, an imported image and the bank's QR still needed; a paired display.
TEST(OwnerCenterEndToEnd, the_donations_and_remote_pages_filled_in_as_pictures) {
    TempDir dir;
    const fs::path path = dir / "config.toml";
    AppConfig config = windowed(AppConfig{});
    config.onboarding_completed = true;
    config.sample_mode = true;
    PaymentsConfig& payments = config.payments;
    payments.enabled = true;
    payments.cash_app.enabled = true;
    payments.cash_app.account_label = "$BethMerovan";
    payments.venmo.enabled = true;
    payments.venmo.payment_url = "https://venmo.com/u/BethMerovan";
    payments.paypal.enabled = true;
    payments.paypal.qr_image_data = "data:image/png;base64," + std::string(40'000, 'A');
    payments.gateway_enabled = true;
    config.experimental.web_embed_enabled = true;
    config.remote_management.display_name = "Main hall";
    config.remote_management.service_url = "https://merovan.example/";
    config.remote_management.board_id = "board-41";
    config.remote_management.board_token = "never-shown-token";
    config.remote_management.applied_revision = 12;
    const auto saved = save_config(config, path);
    ASSERT_TRUE(saved.has_value()) << saved.error().text();
    BoardUnderTest board(*load_config(path), path);
    ASSERT_TRUE(board.ready());
    board.press(SDLK_F1);
    // Edits that could not be saved as they are: a broken link, Zelle still without the bank's image.
    board.app().owner_center().state().working.payments.venmo.payment_url = "venmo.com/u/";
    board.app().owner_center().state().working.payments.zelle.enabled = true;
    const auto picture = [&](const std::string& name) {
        board.frames();
        EXPECT_TRUE(item_log().duplicates.empty()) << name;
        board.save_png(name);
    };
    ASSERT_TRUE(board.click("Donations"));
    picture("donations_1_top");
    for (const char* below : {"Use PayPal", "Use Zelle", "Use campaign links and anonymous scan tracking"}) {
        scroll_page_to(board, below);
        std::string name = std::string("donations_2_") + below;
        std::replace(name.begin(), name.end(), ' ', '_');
        picture(name);
    }
    ASSERT_TRUE(board.click("Remote"));
    picture("remote_1_paired");
    EXPECT_FALSE(item_log().shows_part("never-shown-token"));
    scroll_page_to(board, "REMOVE REMOTE CONNECTION");
    ASSERT_TRUE(board.click("REMOVE REMOTE CONNECTION"));
    picture("remote_2_removed");
    EXPECT_TRUE(item_log().shows("Remote credentials removed. Select Save & Apply to confirm."));
}

}  // namespace
}  // namespace merovan::testing
