// The board's windows drawn by BoardApp::draw_windows in a headless GUI context: what the Owner
// Center and the System Status window hand back reaches the board.

#include "app/board_app.hpp"
#include "config/config_file.hpp"
#include "owner_center_view/owner_style.hpp"
#include "support/headless_gui.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

namespace merovan {
namespace {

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

}  // namespace
}  // namespace merovan
