// The board's windows drawn by BoardApp::draw_windows in a headless GUI context: what the Owner
// Center and the System Status window hand back reaches the board.

#include "app/board_app.hpp"
#include "config/config_file.hpp"
#include "owner_center_view/owner_style.hpp"
#include "support/headless_gui.hpp"
#include "support/imgui_item_log.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace merovan {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using SteadyTime = std::chrono::steady_clock::time_point;

const Instant noon = Instant(std::chrono::sys_days(std::chrono::year{2026} / 6 / 15)) + 12h;
const SteadyTime start = SteadyTime{} + 1000h;

// A provider whose zmanim hold the latest time for the morning Shema at 09:14:37.
class ShemaProvider final : public DisplayDataProvider {
public:
    explicit ShemaProvider(int& built) { ++built; }
    DisplayData display_data(Instant, std::string ticker_text) override {
        DisplayData data;
        data.ticker_text = std::move(ticker_text);
        data.zmanim = {TimeRow{"9:14", "\xD7\xA1\xD7\x96\xD7\xA7 \xD7\x92\xD7\xA8\"\xD7\x90", 9h + 14min + 37s, false}};
        return data;
    }
};

class BoardWindows : public ::testing::Test {
protected:
    BoardWindows() {
        AppConfig config;
        config.onboarding_completed = true;
        EXPECT_TRUE(save_config(config, path).has_value());
        app = std::make_unique<BoardApp>(config, path, start, [this](const AppConfig&, const std::filesystem::path&) {
            return std::make_unique<ShemaProvider>(providers_built);
        });
    }

    // One board frame: the update, then the windows inside the GUI frame.
    std::function<void()> frame_with(std::vector<KeyPress> keys = {}) {
        return [this, keys] {
            FrameInput input;
            input.now = noon;
            input.monotonic = monotonic += 16ms;
            input.key_presses = keys;
            app->update(input);
            app->draw_windows(ui, input);
        };
    }
    bool click(std::string_view label) { return gui.click(label, frame_with()); }

    testing::HeadlessGui gui;
    testing::TempDir dir;
    std::filesystem::path path = dir / "config.toml";
    OwnerUi ui;
    int providers_built = 0;
    SteadyTime monotonic = start;
    std::unique_ptr<BoardApp> app;
};

TEST_F(BoardWindows, the_testing_controls_move_the_board_clock) {
    gui.frame(frame_with({{BoardKey::f1}}));
    app->owner_center().state().page = OwnerPage::advanced;
    ASSERT_TRUE(click("Testing (not saved)"));
    ASSERT_TRUE(click("SZK -2m"));
    EXPECT_EQ(app->clock().test_mode().time_override, 9h + 12min + 37s);
    EXPECT_EQ(app->clock().test_mode().time_override_text, "09:12:37");
    ASSERT_TRUE(click("Clear"));
    EXPECT_FALSE(app->clock().test_mode().time_override.has_value());
    ASSERT_TRUE(click("##text"));
    gui.type("7:05", frame_with());
    ASSERT_TRUE(click("Apply"));
    EXPECT_EQ(app->clock().test_mode().time_override, 7h + 5min);
    EXPECT_EQ(app->clock().test_mode().time_override_text, "7:05");
    // Closing the Owner Center leaves test mode as it is: it is the board's, not the editor's.
    gui.frame(frame_with({{BoardKey::escape}}));
    EXPECT_EQ(app->clock().test_mode().time_override, 7h + 5min);
}

TEST_F(BoardWindows, save_and_apply_hands_the_saved_configuration_to_the_board) {
    gui.frame(frame_with({{BoardKey::f1}}));
    app->owner_center().state().working.ticker_text = "Kiddush after davening";
    const int before = providers_built;
    ASSERT_TRUE(click("SAVE & APPLY"));
    EXPECT_EQ(app->config().ticker_text, "Kiddush after davening");
    EXPECT_EQ(providers_built, before + 1);
    EXPECT_EQ(load_config(path)->ticker_text, "Kiddush after davening");
    gui.frame(frame_with());
    EXPECT_EQ(app->content().data()->ticker_text, "Kiddush after davening");
}

TEST_F(BoardWindows, refresh_data_sources_applies_the_live_configuration_again) {
    gui.frame(frame_with());
    app->owner_center().handle_menu(false, true, app->config());
    gui.frame(frame_with());
    gui.frame(frame_with());
    const int before = providers_built;
    const AppConfig live = app->config();
    ASSERT_TRUE(click("Refresh data sources"));
    EXPECT_EQ(providers_built, before + 1);
    EXPECT_EQ(app->config(), live);
    EXPECT_TRUE(app->owner_center().status_open());
}

// Saved means kept: every save from the windows leaves the last-known-good copy equal to what was
// saved, through the hot reload's second load, so a later mistake in the file falls back to exactly
// that. The file's times are set by hand, so that every write is a change the hot reload sees.
class SavedSettings : public BoardWindows {
protected:
    // The board started on `config`, its file written an hour ago and loaded once (which leaves the
    // copy), as the start-up does.
    void start_on(const AppConfig& config) {
        ASSERT_TRUE(save_config(config, path).has_value());
        fs::last_write_time(path, fs::file_time_type::clock::now() - 1h);
        ASSERT_TRUE(load_config(path).has_value());
        app = std::make_unique<BoardApp>(config, path, monotonic, [this](const AppConfig&, const fs::path&) {
            return std::make_unique<ShemaProvider>(providers_built);
        });
    }
    // Board frames (update and windows) for `span` of the board's clock.
    void run_for(std::chrono::milliseconds span) {
        const SteadyTime until = monotonic + span;
        while (monotonic < until) gui.frame(frame_with());
    }
    // The owner edits the file by hand: `from` replaced by `to`, written with a later time.
    void edit_file(std::string_view from, std::string_view to) {
        std::string text = testing::read_file(path);
        const std::size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        dir.write("config.toml", text);
        fs::last_write_time(path, fs::file_time_type::clock::now() + std::chrono::seconds(++edits));
    }
    std::string last_good() const { return testing::read_file(last_good_path(path)); }

    int edits = 0;
};

AppConfig onboarded() {
    AppConfig config;
    config.onboarding_completed = true;
    return config;
}

TEST_F(SavedSettings, save_and_apply_then_a_typo_falls_back_to_what_was_saved) {
    start_on(onboarded());
    gui.frame(frame_with({{BoardKey::f1}}));
    app->owner_center().state().working.ui.theme = ThemePreset::paper_light;
    app->owner_center().state().working.ticker_text = "Kiddush after davening";
    const int before = providers_built;
    ASSERT_TRUE(click("SAVE & APPLY"));
    EXPECT_EQ(providers_built, before + 1);
    const AppConfig saved = app->config();
    EXPECT_EQ(saved.ui.theme, ThemePreset::paper_light);

    // The first check after the save loads the same configuration and applies it a second time.
    run_for(1s);
    EXPECT_EQ(providers_built, before + 2);
    EXPECT_EQ(app->config(), saved);
    EXPECT_EQ(last_good(), testing::read_file(path));
    EXPECT_FALSE(app->hot_reload().file_error().has_value());

    edit_file("theme = \"paper_light\"", "theme = \"paper-light\"");
    run_for(1s);
    EXPECT_EQ(app->config(), saved);  // not the theme from before the save
    EXPECT_EQ(app->content().data()->ticker_text, "Kiddush after davening");
    EXPECT_TRUE(app->hot_reload().file_error().has_value());
}

TEST_F(SavedSettings, finish_then_a_typo_never_brings_the_guided_setup_back) {
    start_on(AppConfig{});  // the shipped settings: onboarding not completed
    gui.frame(frame_with());
    ASSERT_TRUE(app->owner_center().state().guided_setup);
    app->owner_center().state().setup_step = SetupStep::review;
    app->owner_center().state().timezone_text = "America/New_York";
    ASSERT_TRUE(click("FINISH & START DISPLAY"));
    run_for(1s);
    EXPECT_EQ(last_good(), testing::read_file(path));

    edit_file("theme = \"heritage\"", "theme = \"paper-light\"");
    run_for(1s);
    EXPECT_TRUE(app->config().onboarding_completed);
    EXPECT_EQ(app->config().timezone, "America/New_York");
    EXPECT_FALSE(app->owner_center().is_open());
    EXPECT_FALSE(app->owner_center().state().guided_setup);
    gui.frame(frame_with({{BoardKey::f1}}));
    EXPECT_TRUE(app->owner_center().is_open());
    EXPECT_FALSE(app->owner_center().state().guided_setup);  // the Owner Center, not the setup
}

// The second load waits while the owner works in a reopened window, and changes nothing there.
TEST_F(SavedSettings, the_second_load_waits_for_a_reopened_owner_center_and_leaves_its_edits) {
    start_on(onboarded());
    gui.frame(frame_with({{BoardKey::f1}}));
    app->owner_center().state().working.ticker_text = "Saved";
    const int before = providers_built;
    ASSERT_TRUE(click("SAVE & APPLY"));
    gui.frame(frame_with({{BoardKey::f1}}));
    ASSERT_TRUE(app->owner_center().is_open());
    app->owner_center().state().working.ticker_text = "Still being typed";
    run_for(2s);
    EXPECT_TRUE(app->owner_center().is_open());
    EXPECT_EQ(app->owner_center().state().working.ticker_text, "Still being typed");
    EXPECT_EQ(providers_built, before + 1);

    gui.frame(frame_with({{BoardKey::escape}}));
    run_for(1s);
    EXPECT_EQ(providers_built, before + 2);
    EXPECT_EQ(app->config().ticker_text, "Saved");
    EXPECT_EQ(last_good(), testing::read_file(path));
    EXPECT_FALSE(app->owner_center().is_open());
}

// The owner's hand edits with one typo: the board runs on the last good settings, the Owner Center
// says so, and SAVE & APPLY keeps the file as it was before it writes those settings over it.
TEST_F(SavedSettings, save_and_apply_over_a_file_that_did_not_load_keeps_it_byte_for_byte_and_says_where) {
    start_on(onboarded());
    edit_file("ticker_text = \"\"", "ticker_text = \"Kiddush after davening\"");
    edit_file("theme = \"heritage\"", "theme = \"paper-light\"");
    const std::string broken = testing::read_file(path);
    run_for(1s);
    ASSERT_TRUE(app->hot_reload().file_error().has_value());

    gui.frame(frame_with({{BoardKey::f1}}));
    gui.frame(frame_with());
    for (const char* text : {"config.toml did not load", "FILE DID NOT LOAD"})
        EXPECT_TRUE(testing::item_log().shows(text)) << text;
    const std::string& error = *app->hot_reload().file_error();
    EXPECT_TRUE(error.starts_with("TOML parse error at line ")) << error;
    EXPECT_TRUE(testing::item_log().shows(error.substr(0, error.find('\n'))));
    EXPECT_FALSE(testing::item_log().shows("SAVED"));

    ASSERT_TRUE(click("SAVE & APPLY"));
    EXPECT_EQ(testing::read_file(did_not_load_path(path)), broken);
    struct stat info {};
    ASSERT_EQ(::stat(did_not_load_path(path).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777u, 0600u);
    // The window stays to say where the file is; the notice has gone, the settings are saved.
    gui.frame(frame_with());
    EXPECT_TRUE(app->owner_center().is_open());
    EXPECT_TRUE(testing::item_log().shows("Saved. The file that did not load is kept unchanged as " +
                                          did_not_load_path(path).string() + "."));
    EXPECT_TRUE(testing::item_log().shows("SAVED"));
    EXPECT_FALSE(testing::item_log().shows("config.toml did not load"));
    EXPECT_FALSE(app->hot_reload().file_error().has_value());

    // Closed, the file's second load finds what was saved, and the copy follows it.
    gui.frame(frame_with({{BoardKey::escape}}));
    run_for(1s);
    EXPECT_FALSE(app->hot_reload().file_error().has_value());
    EXPECT_EQ(last_good(), testing::read_file(path));
    EXPECT_EQ(testing::read_file(did_not_load_path(path)), broken);
}

// FINISH over a file that did not load keeps it the same way; the setup ends on the Owner Center,
// which says where the file is.
TEST_F(SavedSettings, finish_over_a_file_that_did_not_load_keeps_it_byte_for_byte_and_says_where) {
    start_on(AppConfig{});  // the shipped settings: onboarding not completed
    // Closed (as SET UP LATER does) for the owner's hand edit.
    gui.frame(frame_with({{BoardKey::escape}}));
    edit_file("theme = \"heritage\"", "theme = \"paper-light\"");
    const std::string broken = testing::read_file(path);
    run_for(1s);
    ASSERT_TRUE(app->hot_reload().file_error().has_value());
    ASSERT_TRUE(app->owner_center().state().guided_setup);  // the last good settings are not onboarded
    gui.frame(frame_with());
    EXPECT_TRUE(testing::item_log().shows("config.toml did not load"));

    app->owner_center().state().setup_step = SetupStep::review;
    app->owner_center().state().timezone_text = "America/New_York";
    ASSERT_TRUE(click("FINISH & START DISPLAY"));
    EXPECT_EQ(testing::read_file(did_not_load_path(path)), broken);
    gui.frame(frame_with());
    EXPECT_TRUE(app->owner_center().is_open());
    EXPECT_FALSE(app->owner_center().state().guided_setup);
    EXPECT_TRUE(testing::item_log().shows("Saved. The file that did not load is kept unchanged as " +
                                          did_not_load_path(path).string() + "."));
    EXPECT_TRUE(app->config().onboarding_completed);
}

// A file that loads is never kept apart.
TEST_F(SavedSettings, save_and_apply_over_a_file_that_loads_keeps_nothing_apart) {
    start_on(onboarded());
    edit_file("ticker_text = \"\"", "ticker_text = \"by hand\"");
    run_for(1s);
    gui.frame(frame_with({{BoardKey::f1}}));
    ASSERT_TRUE(click("SAVE & APPLY"));
    EXPECT_FALSE(app->owner_center().is_open());
    EXPECT_FALSE(fs::exists(did_not_load_path(path)));
}

TEST_F(SavedSettings, system_status_says_why_the_file_did_not_load_until_it_does) {
    start_on(onboarded());
    edit_file("theme = \"heritage\"", "theme = \"paper-light\"");
    run_for(1s);
    app->owner_center().handle_menu(false, true, app->config());
    gui.frame(frame_with());
    gui.frame(frame_with());
    ASSERT_TRUE(app->hot_reload().file_error().has_value());
    const std::string first_line =
        app->hot_reload().file_error()->substr(0, app->hot_reload().file_error()->find('\n'));
    EXPECT_TRUE(first_line.starts_with("TOML parse error at line ")) << first_line;
    for (const std::string& text : {std::string("File did not load: last good settings in use"),
                                    std::string("config.toml did not load"), first_line,
                                    std::string("The board keeps the last good settings until config.toml loads "
                                                "without an error.")})
        EXPECT_TRUE(testing::item_log().shows(text)) << text;

    edit_file("theme = \"paper-light\"", "theme = \"forest\"");
    run_for(1s);
    EXPECT_EQ(app->config().ui.theme, ThemePreset::forest);
    EXPECT_FALSE(testing::item_log().shows_part("did not load"));
    EXPECT_TRUE(testing::item_log().shows("Valid"));
}

}  // namespace
}  // namespace merovan
