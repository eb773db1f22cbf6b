// The Owner Center end to end in the real board window (SDL's off-screen driver): input arrives as
// SDL events, the board draws real frames, the file on disk and the board's configuration are
// checked, and each page is written as a PNG under <build>/screenshots/owner_center.

#include "app/board_app.hpp"
#include "board_under_test.hpp"
#include "common/time_zone.hpp"
#include "config/config_file.hpp"
#include "support/frame_pixels.hpp"
#include "support/imgui_item_log.hpp"
#include "support/png_file.hpp"
#include "support/temp_dir.hpp"
#include "support/test_output_dir.hpp"
#include "window/board_window.hpp"
#include "zmanim/time_text.hpp"

#include <SDL.h>
#include <SDL_opengl.h>
#include <gtest/gtest.h>
#include <imgui_internal.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace merovan::testing {
namespace {

namespace fs = std::filesystem;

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

// A board started on a saved, onboarded file (New York) that a hand edit then broke: each of
// `edits` replaces a text of the saved file, one of them with a typo. The board runs on the
// last-known-good copy, with the error as start-up hands it over.
struct BrokenByHand {
    TempDir dir;
    fs::path path = dir / "config.toml";
    std::string text;  // the file as the hand edit left it
    std::unique_ptr<BoardUnderTest> board;

    explicit BrokenByHand(std::initializer_list<std::pair<std::string_view, std::string_view>> edits) {
        AppConfig config = windowed(AppConfig{});
        config.onboarding_completed = true;
        config.timezone = "America/New_York";
        EXPECT_TRUE(save_config(config, path).has_value());
        EXPECT_TRUE(load_config(path).has_value());  // leaves the last-known-good copy
        text = read_file(path);
        for (const auto& [from, to] : edits) {
            const std::size_t at = text.find(from);
            EXPECT_NE(at, std::string::npos) << from;
            if (at != std::string::npos) text.replace(at, from.size(), to);
        }
        dir.write("config.toml", text);
        auto loaded = load_config_and_source(path);
        EXPECT_TRUE(loaded.has_value() && loaded->file_error.has_value());
        if (!loaded || !loaded->file_error) return;
        board = std::make_unique<BoardUnderTest>(loaded->config, path);
        if (board->ready()) board->app().note_start_error(*loaded->file_error);
    }

    bool ready() const { return board != nullptr && board->ready(); }
};

// A file with a typo at start-up: the board runs on the last-known-good copy and System Status says
// why, as the start-up hands it over.
TEST(OwnerCenterEndToEnd, a_file_that_did_not_load_at_start_up_is_explained_in_system_status) {
    BrokenByHand broken({{"theme = \"heritage\"", "theme = \"paper-light\""}});
    ASSERT_TRUE(broken.ready());
    BoardUnderTest& board = *broken.board;
    board.app().owner_center().handle_menu(false, true, board.app().config());
    board.frames(3);
    EXPECT_TRUE(item_log().shows("config.toml did not load"));
    EXPECT_TRUE(item_log().shows_part("TOML parse error at line "));
    EXPECT_TRUE(item_log().shows("File did not load: last good settings in use"));
    board.save_png("system_status_file_not_loaded");
}

// The same typo among good edits, then F1: the Owner Center says the file did not load above its
// page, and SAVE & APPLY keeps the file apart before it writes the last good settings over it,
// saying where (file_not_loaded_1_notice.png, file_not_loaded_2_saved.png).
TEST(OwnerCenterEndToEnd, a_file_that_did_not_load_is_named_above_the_page_and_kept_by_save_and_apply) {
    BrokenByHand broken({{"ticker_text = \"\"", "ticker_text = \"Kiddush after davening\""},
                         {"theme = \"heritage\"", "theme = \"paper-light\""}});
    ASSERT_TRUE(broken.ready());
    BoardUnderTest& board = *broken.board;
    const fs::path& path = broken.path;
    board.press(SDLK_F1);
    board.frames(2);
    EXPECT_TRUE(item_log().shows("config.toml did not load"));
    EXPECT_TRUE(item_log().shows_part("TOML parse error at line "));
    EXPECT_TRUE(item_log().shows("unknown variant `paper-light`, expected one of `heritage`, `classic_dark`, "
                                 "`steel_blue`, `forest`, `high_contrast`, `paper_light`"));
    EXPECT_TRUE(item_log().shows("FILE DID NOT LOAD"));
    board.save_png("file_not_loaded_1_notice");

    ASSERT_TRUE(board.click("SAVE & APPLY"));
    board.frames(2);
    EXPECT_EQ(read_file(did_not_load_path(path)), broken.text);
    EXPECT_TRUE(item_log().shows("Saved. The file that did not load is kept unchanged as " +
                                 did_not_load_path(path).string() + "."));
    EXPECT_FALSE(item_log().shows("config.toml did not load"));
    EXPECT_TRUE(item_log().shows("SAVED"));
    board.save_png("file_not_loaded_2_saved");
}

// The board's last frame as RGB bytes.
std::vector<unsigned char> board_pixels() { return read_window_pixels(3).bytes; }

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

bool near_colour(std::array<int, 3> pixel, std::array<int, 3> wanted) {
    for (std::size_t c = 0; c < 3; ++c)
        if (std::abs(pixel[c] - wanted[c]) > 24) return false;
    return true;
}

constexpr std::array<int, 3> cream = {236, 235, 224};  // the Owner Center's focus mark
constexpr std::array<int, 3> alert = {255, 128, 128};  // a marked field's frame

// The focus mark runs 2 points wide, 3 points outside the control: is it above the middle of `item`?
bool focus_mark_above(const LoggedItem& item) {
    const float x = (item.rect.Min.x + item.rect.Max.x) / 2.0F;
    for (float dy = 2.0F; dy <= 4.0F; dy += 1.0F)
        if (near_colour(window_pixel(ImVec2(x, item.rect.Min.y - dy)), cream)) return true;
    return false;
}

// The owner's whole errand by keyboard alone: F1, Tab to the Appearance page button, Return, Tab to
// Forest, Space, Tab to SAVE & APPLY, Return. The file and the board take the theme.
TEST(OwnerCenterEndToEnd, the_owner_center_opens_picks_a_theme_and_saves_by_keyboard_alone) {
    TempDir dir;
    const fs::path path = dir / "config.toml";
    AppConfig config = windowed(AppConfig{});
    config.onboarding_completed = true;
    ASSERT_TRUE(save_config(config, path).has_value());
    BoardUnderTest board(*load_config(path), path);
    ASSERT_TRUE(board.ready());
    board.frames(2);

    board.press(SDLK_F1);
    board.frames();
    ASSERT_TRUE(board.app().owner_center().is_open());
    ASSERT_TRUE(board.tab_to("Appearance"));
    board.quick_presses(SDLK_RETURN, 1);
    board.frames();
    EXPECT_EQ(board.app().owner_center().state().page, OwnerPage::appearance);
    // The page opened by keyboard: its first control has the focus, inside the page area.
    const LoggedItem* first = BoardUnderTest::focused();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->window.starts_with("Owner Center/page_")) << describe(*first);

    ASSERT_TRUE(board.tab_to("Forest"));
    board.save_png("keyboard_1_forest_focused");
    const LoggedItem forest = *BoardUnderTest::focused();
    EXPECT_TRUE(focus_mark_above(forest));
    board.quick_presses(SDLK_SPACE, 1);
    EXPECT_EQ(board.app().owner_center().state().working.ui.theme, ThemePreset::forest);
    ASSERT_TRUE(board.tab_to("SAVE & APPLY"));
    board.save_png("keyboard_2_save_focused");
    EXPECT_FALSE(focus_mark_above(forest));  // the mark moved on
    EXPECT_TRUE(focus_mark_above(*BoardUnderTest::focused()));
    board.quick_presses(SDLK_RETURN, 1);

    EXPECT_FALSE(board.app().owner_center().is_open());
    const auto on_disk = load_config(path);
    ASSERT_TRUE(on_disk.has_value());
    EXPECT_EQ(on_disk->ui.theme, ThemePreset::forest);
    EXPECT_EQ(board.app().config().ui.theme, ThemePreset::forest);
}

// Shift+Tab goes back through the controls in the order drawn, and Tab forward again.
TEST(OwnerCenterEndToEnd, shift_tab_goes_back_through_the_page_buttons) {
    TempDir dir;
    AppConfig config = windowed(AppConfig{});
    config.onboarding_completed = true;
    BoardUnderTest board(config, dir / "config.toml");
    ASSERT_TRUE(board.ready());
    board.press(SDLK_F1);
    ASSERT_TRUE(board.tab_to("Donations"));
    board.quick_presses(SDLK_TAB, 1, KMOD_LSHIFT);
    ASSERT_NE(BoardUnderTest::focused(), nullptr);
    EXPECT_EQ(BoardUnderTest::focused()->label, "Weekly content");
    board.quick_presses(SDLK_TAB, 2);
    EXPECT_EQ(BoardUnderTest::focused()->label, "Appearance");
}

// The guided setup from its Welcome step to FINISH & START DISPLAY with keys only.
TEST(OwnerCenterEndToEnd, the_guided_setup_is_walked_to_finish_by_keyboard_alone) {
    TempDir dir;
    const fs::path path = dir / "config.toml";
    BoardUnderTest board(windowed(AppConfig{}), path);
    ASSERT_TRUE(board.ready());
    board.frames(3);
    ASSERT_NE(BoardUnderTest::focused(), nullptr);
    EXPECT_EQ(BoardUnderTest::focused()->label, "BEGIN SETUP");  // the window's first control
    board.quick_presses(SDLK_RETURN, 1);
    board.frames();
    ASSERT_EQ(board.app().owner_center().state().setup_step, SetupStep::location);
    board.save_png("keyboard_setup_2_location");
    for (const SetupStep next : {SetupStep::appearance, SetupStep::schedule, SetupStep::review}) {
        ASSERT_TRUE(board.tab_to("NEXT"));
        board.quick_presses(SDLK_SPACE, 1);
        board.frames();
        ASSERT_EQ(board.app().owner_center().state().setup_step, next);
    }
    EXPECT_TRUE(item_log().shows("READY TO START"));
    ASSERT_TRUE(board.tab_to("FINISH & START DISPLAY"));
    board.save_png("keyboard_setup_5_finish_focused");
    board.quick_presses(SDLK_RETURN, 1);

    const auto on_disk = load_config(path);
    ASSERT_TRUE(on_disk.has_value());
    EXPECT_TRUE(on_disk->onboarding_completed);
    EXPECT_FALSE(board.app().owner_center().is_open());
}

// A time zone that does not exist: the footer lists the message above its buttons, the Location
// page frames the time-zone field and the section holding it in the alert colour, and the window
// still holds everything (nothing is cut off below).
TEST(OwnerCenterEndToEnd, a_bad_time_zone_is_listed_under_the_footer_and_marked_on_the_location_page) {
    TempDir dir;
    const fs::path path = dir / "config.toml";
    AppConfig config = windowed(AppConfig{});
    config.onboarding_completed = true;
    ASSERT_TRUE(save_config(config, path).has_value());
    BoardUnderTest board(*load_config(path), path);
    ASSERT_TRUE(board.ready());
    board.press(SDLK_F1);
    board.app().owner_center().state().timezone_text = "Mars/Olympus";
    ASSERT_TRUE(board.click("Location"));
    board.frames();
    EXPECT_TRUE(item_log().shows("1 issue(s)"));
    EXPECT_TRUE(item_log().shows("Fix 1 highlighted configuration issue(s) before saving."));
    EXPECT_TRUE(item_log().shows("- Invalid timezone: \"Mars/Olympus\" (example: America/New_York)."));
    const ImGuiWindow* window = ImGui::FindWindowByName("Owner Center");
    ASSERT_NE(window, nullptr);
    EXPECT_LE(window->ContentSize.y + 2.0F * window->WindowPadding.y, window->Size.y + 0.5F);

    // The closed section that holds the field is framed, then, opened, the field itself.
    scroll_page_to(board, "Precise coordinates and timezone");
    const LoggedItem section = *item_log().find("Precise coordinates and timezone").at(0);
    EXPECT_TRUE(near_colour(window_pixel(ImVec2(section.rect.Min.x + 0.5F, section.rect.GetCenter().y)), alert));
    ASSERT_TRUE(board.click("Precise coordinates and timezone"));
    scroll_page_to(board, "##timezone");
    board.save_png("issue_list_bad_time_zone");
    const LoggedItem field = *item_log().find("##timezone").at(0);
    EXPECT_TRUE(near_colour(window_pixel(ImVec2(field.rect.Min.x + 0.5F, field.rect.GetCenter().y)), alert));
    const LoggedItem latitude = *item_log().find("##latitude").at(0);
    EXPECT_FALSE(near_colour(window_pixel(ImVec2(latitude.rect.Min.x + 0.5F, latitude.rect.GetCenter().y)), alert));

    board.app().owner_center().state().timezone_text = "Asia/Jerusalem";
    board.frames();
    EXPECT_FALSE(item_log().shows_part("- Invalid timezone"));
    EXPECT_FALSE(item_log().shows_part("highlighted configuration issue"));
}

// Presses shorter than a frame: three Backspaces queued before one frame take three letters from a
// text field, and three Page Downs move the board three days.
TEST(OwnerCenterEndToEnd, quick_presses_within_one_frame_each_reach_a_text_field_and_the_board) {
    TempDir dir;
    const fs::path path = dir / "config.toml";
    AppConfig config = windowed(AppConfig{});
    config.onboarding_completed = true;
    config.location.name = "abcdef";
    ASSERT_TRUE(save_config(config, path).has_value());
    BoardUnderTest board(*load_config(path), path);
    ASSERT_TRUE(board.ready());
    board.press(SDLK_F1);
    ASSERT_TRUE(board.click("Location"));
    ASSERT_TRUE(board.click("##location_name"));  // the caret goes after the text
    const int frames_taken = board.quick_presses(SDLK_BACKSPACE, 3);
    board.frames();
    EXPECT_EQ(board.app().owner_center().state().working.location.name, "abc");
    EXPECT_LE(frames_taken, 7);  // each press and each release in a frame of its own

    board.press(SDLK_ESCAPE);  // ends the field's entry first
    ASSERT_TRUE(board.app().owner_center().is_open());
    board.press(SDLK_ESCAPE);
    ASSERT_FALSE(board.app().owner_center().is_open());
    for (int i = 0; i < 3; ++i) {
        board.push_key(SDLK_PAGEDOWN, true);
        board.push_key(SDLK_PAGEDOWN, false);
    }
    board.frames();  // the board counts its keys as they arrive
    EXPECT_EQ(board.app().clock().test_mode().test_day_offset, -3);
    board.quick_presses(SDLK_PAGEUP, 1);
    EXPECT_EQ(board.app().clock().test_mode().test_day_offset, -2);
}

// A page opened from the page buttons starts at its top, whatever the last page's scroll was; so
// does a step of the guided setup.
TEST(OwnerCenterEndToEnd, a_page_or_setup_step_opens_at_its_top) {
    TempDir dir;
    const fs::path path = dir / "config.toml";
    AppConfig config = windowed(AppConfig{});
    config.onboarding_completed = true;
    ASSERT_TRUE(save_config(config, path).has_value());
    BoardUnderTest board(*load_config(path), path);
    ASSERT_TRUE(board.ready());
    board.press(SDLK_F1);
    ASSERT_TRUE(board.click("Advanced"));
    scroll_page_to(board, "Other");
    ASSERT_NE(page_area(), nullptr);
    ASSERT_GT(page_area()->Scroll.y, 100.0F);
    ASSERT_TRUE(board.click("Appearance"));  // the frame of the click shows the new page
    EXPECT_EQ(page_area()->Scroll.y, 0.0F);
    board.save_png("page_opened_at_top");
    board.frames();
    EXPECT_GT(page_area()->ScrollMax.y, 0.0F);  // a page that could have stayed scrolled
    EXPECT_EQ(page_area()->Scroll.y, 0.0F);
    ASSERT_TRUE(board.click("Advanced"));
    EXPECT_EQ(page_area()->Scroll.y, 0.0F);

    // The guided setup's steps: from the bottom of the Tefillos step BACK to Appearance.
    board.app().owner_center().state().guided_setup = true;
    board.app().owner_center().state().setup_step = SetupStep::schedule;
    board.frames(2);
    ImGuiWindow* step = nullptr;
    for (ImGuiWindow* each : GImGui->Windows)
        if (std::string_view(each->Name).starts_with("Welcome to Merovan/step_")) step = each;
    ASSERT_NE(step, nullptr);
    ImGui::SetScrollY(step, 10'000.0F);
    board.frames(2);
    ASSERT_GT(step->Scroll.y, 100.0F);
    ASSERT_TRUE(board.click("BACK"));  // in the footer, below the step: the next frame shows the new step
    EXPECT_EQ(board.app().owner_center().state().setup_step, SetupStep::appearance);
    board.frames();
    EXPECT_EQ(step->Scroll.y, 0.0F);
    board.frames();
    EXPECT_GT(step->ScrollMax.y, 0.0F);  // a step that could have stayed scrolled
    EXPECT_EQ(step->Scroll.y, 0.0F);
}

}  // namespace
}  // namespace merovan::testing
